#include "storage/regular_file.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

#include "formats/fresh_buffer.h"

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

#ifdef Q_OS_UNIX
// The descriptor of the path opened with flags plus O_NONBLOCK, so that
// opening a FIFO returns at once, or -1 with errno set.
int OpenNonBlocking(const QString& path, int flags) {
  int fd;
  do {
    fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool IsRegular(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Hands the descriptor to file, which closes it.
bool Adopt(QFile& file, int fd, QIODevice::OpenMode mode) {
  if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

int UnixFlags(QIODevice::OpenMode mode) {
  if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite) return O_RDWR;
  return (mode & QIODevice::WriteOnly) ? O_WRONLY : O_RDONLY;
}
#endif

}  // namespace

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
#ifdef Q_OS_UNIX
  const int fd = OpenNonBlocking(path, UnixFlags(mode));
  if (fd < 0) return false;
  if (!IsRegular(fd)) {
    ::close(fd);
    return false;
  }
  // On a regular file O_NONBLOCK changes nothing; it only kept the open
  // itself from waiting.
  return Adopt(file, fd, mode);
#else
  if (!QFileInfo(path).isFile()) return false;
  file.setFileName(path);
  return file.open(mode | QIODevice::Unbuffered);
#endif
}

bool OpenSpecialFileForWriting(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
  const int fd = OpenNonBlocking(path, O_WRONLY | O_NOCTTY);
  if (fd < 0) return false;  // ENXIO: a FIFO nobody reads
  // From here on writes may wait for a slow reader, as any output does.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return false;
  }
  return Adopt(file, fd, QIODevice::WriteOnly);
#else
  file.setFileName(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
}

namespace {

// Opens the regular file at path for reading into file; the status says
// why not.
FileReading::Status OpenForReading(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
  const int fd = OpenNonBlocking(path, O_RDONLY);
  if (fd < 0) {
    return (errno == ENOENT || errno == ENOTDIR) ? FileReading::Status::Missing
                                                 : FileReading::Status::Unreadable;
  }
  if (!IsRegular(fd)) {
    ::close(fd);
    return FileReading::Status::NotRegularFile;
  }
  if (!Adopt(file, fd, QIODevice::ReadOnly)) return FileReading::Status::Unreadable;
#else
  const QFileInfo info(path);
  if (!info.exists()) return FileReading::Status::Missing;
  if (!info.isFile()) return FileReading::Status::NotRegularFile;
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return FileReading::Status::Unreadable;
  }
#endif
  return FileReading::Status::Read;
}

// Reads from the file's position on, in pieces, until its end or until
// bytes holds more than maxBytes. False when a read fails.
bool ReadUpTo(QFile& file, qint64 maxBytes, std::string& bytes) {
  std::array<char, size_t{64} * 1024> buffer;
  for (;;) {
    const qint64 wanted = std::min<qint64>(static_cast<qint64>(buffer.size()),
                                           maxBytes + 1 - static_cast<qint64>(bytes.size()));
    if (wanted <= 0) return true;
    const qint64 got = file.read(buffer.data(), wanted);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer.data(), static_cast<size_t>(got));
  }
}

}  // namespace

FileReading ReadRegularFile(const QString& path, qint64 maxBytes) {
  FileReading reading;
  QFile file;
  reading.status = OpenForReading(file, path);
  if (reading.status != FileReading::Status::Read) return reading;
  // Read up to one byte past the limit: the size a file claims says nothing
  // about where its reads end. It is a good guess, though, for the room to
  // take at once: a large file is then held once, not grown through copies
  // of itself.
  reading.bytes.reserve(static_cast<size_t>(std::clamp<qint64>(file.size(), 0, maxBytes)) + 1);
  ReadyFreshBuffer(reading.bytes.data(), reading.bytes.capacity());
  if (!ReadUpTo(file, maxBytes, reading.bytes)) {
    reading.bytes = std::string();
    reading.status = FileReading::Status::Unreadable;
  } else if (static_cast<qint64>(reading.bytes.size()) > maxBytes) {
    reading.bytes = std::string();
    reading.status = FileReading::Status::TooLarge;
  }
  return reading;
}

FileTail ReadRegularFileTail(const QString& path, qint64 maxBytes) {
  FileTail tail;
  QFile file;
  tail.status = OpenForReading(file, path);
  if (tail.status != FileReading::Status::Read) return tail;
  // The reading starts one byte before the last maxBytes, so that it can
  // tell whether the first of them starts a line.
  const qint64 size = file.size();
  const qint64 start = size > maxBytes ? size - maxBytes - 1 : 0;
  if (start > 0 && !file.seek(start)) {
    tail.status = FileReading::Status::Unreadable;
    return tail;
  }
  if (!ReadUpTo(file, maxBytes, tail.bytes)) {
    tail.bytes = std::string();
    tail.status = FileReading::Status::Unreadable;
    return tail;
  }
  tail.whole = start == 0 && static_cast<qint64>(tail.bytes.size()) <= maxBytes;
  if (!tail.whole) {
    // A file that grew while it was read keeps its first maxBytes + 1
    // bytes here; the cut-off line before them goes.
    const size_t lineEnd = tail.bytes.find('\n');
    tail.cutLine = lineEnd != 0;
    tail.bytes.erase(0, lineEnd == std::string::npos ? tail.bytes.size() : lineEnd + 1);
  }
  return tail;
}

}  // namespace parivo
