// Putting a whole new content into a file so that a failure, a full disk
// included, never leaves a part of it: the file keeps its old bytes.
#pragma once

#include <QFileDevice>
#include <QString>

#include <string>
#include <string_view>

namespace parivo {

enum class SaveOutcome {
  Saved,
  CannotCreate,  // the file (or the temporary file beside it) cannot be opened
  WriteFailed,   // the bytes did not all reach the file
};

// Writes bytes to a temporary file beside path (named by SaveFileName) and
// renames it over path once every write, the flush and the sync to disk
// have succeeded; the new file takes the old one's permissions. A symlink at
// path stays and its target is replaced. On failure the file at path is as
// it was, and problem, where given, says why it failed ("Read-only file
// system"). After a save, temporary files of earlier saves of the same name
// left by a crash are removed (RemoveStaleSaveFiles).
SaveOutcome ReplaceFile(const QString& path, std::string_view bytes,
                        std::string* problem = nullptr);

// The file a save of path writes: the end of a chain of symlinks, so that
// the link stays a link; path itself when the chain has no end.
QString ThroughSymlinks(const QString& path);

// Every byte, checking each write, then a flush: false on a short write or
// an error (ENOSPC, EIO).
bool WriteWhole(QFileDevice& file, std::string_view bytes);

// Asks the system to put the file's data on the disk; a delayed write error
// (a full disk on a network file system, an I/O error) shows up here.
bool SyncToDisk(QFileDevice& file);

// Writes bytes straight into a FIFO or a device (such as /dev/stdout), which
// a rename would replace instead. CannotCreate at once when a FIFO has no
// reader.
SaveOutcome WriteSpecialFile(const QString& path, std::string_view bytes);

}  // namespace parivo
