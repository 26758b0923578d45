// Reading and opening files that must be regular files, without ever
// blocking: a FIFO or a device in their place is refused, not opened for a
// wait that never ends.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace parivo {

struct FileReading {
  enum class Status {
    Read,            // bytes holds the whole file
    Missing,         // nothing at the path
    TooLarge,        // more than the limit, or a file whose reads never end
    NotRegularFile,  // a folder, a FIFO, a device, a socket
    Unreadable,      // there, but it cannot be opened or read
  };
  Status status = Status::Missing;
  std::string bytes;
};

// The whole file, read with at most maxBytes + 1 bytes held, so that a huge
// or endless file costs no more than that. A symlink to a regular file is
// read through.
FileReading ReadRegularFile(const QString& path, qint64 maxBytes);

struct FileTail {
  FileReading::Status status = FileReading::Status::Missing;  // never TooLarge
  std::string bytes;   // Read: whole lines, the newest of the file
  bool whole = false;  // Read: bytes is the whole file
  // Read: the last maxBytes began inside a line, whose part in them was
  // left out (a line longer than maxBytes leaves nothing at all).
  bool cutLine = false;
};

// The end of the file: the whole file when it holds at most maxBytes,
// otherwise its last maxBytes from the first line that starts within them
// (nothing when a single line fills them; cutLine tells). Refuses what ReadRegularFile
// refuses, without blocking.
FileTail ReadRegularFileTail(const QString& path, qint64 maxBytes);

// Opens the regular file at path (or what a symlink there points to) with
// mode (unbuffered). False, without blocking, when the file is missing, is
// no regular file or cannot be opened so.
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

// Opens a FIFO or a device for writing without waiting for a reader: false
// at once when a FIFO has none (or the path cannot be opened).
bool OpenSpecialFileForWriting(QFile& file, const QString& path);

}  // namespace parivo
