#include "storage/file_lock.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parivo {

#ifdef Q_OS_WIN

namespace {

// The byte locked: the first, or one at 2^62 + 1, beyond any real end and
// beside the byte that appends take turns through (line_append.cpp). A lock
// may lie beyond the end of a file.
OVERLAPPED At(ExclusiveFileLock::Spot spot) {
  OVERLAPPED at{};
  if (spot == ExclusiveFileLock::Spot::BeyondTheEnd) {
    at.OffsetHigh = 0x40000000;
    at.Offset = 1;
  }
  return at;
}

}  // namespace

// LockFileEx on one byte.
ExclusiveFileLock::ExclusiveFileLock(const QString& lockPath, Spot spot) : spot_(spot) {
  const QString native = QDir::toNativeSeparators(lockPath);
  const auto open = [&](DWORD access, DWORD disposition) {
    return ::CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  handle_ = open(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  // A lock file another user made may be only readable to this one; a lock
  // is taken through a read-only handle as well.
  if (handle_ == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
    handle_ = open(GENERIC_READ, OPEN_EXISTING);
    if (handle_ == INVALID_HANDLE_VALUE) ::SetLastError(ERROR_ACCESS_DENIED);
  }
  if (handle_ == INVALID_HANDLE_VALUE) {
    problem_ = qt_error_string(static_cast<int>(::GetLastError())).toStdString();
    return;
  }
  if (::GetFileType(handle_) != FILE_TYPE_DISK) {
    problem_ = "not a regular file";
    return;
  }
  OVERLAPPED at = At(spot_);
  held_ = ::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
  if (!held_) problem_ = qt_error_string(static_cast<int>(::GetLastError())).toStdString();
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  if (held_) {
    OVERLAPPED at = At(spot_);
    ::UnlockFileEx(handle_, 0, 1, 0, &at);
  }
  ::CloseHandle(handle_);
}

#else

// flock(2): the lock belongs to this open file, so two programs, and two
// threads that each open the file, take turns. It holds off no read or
// write, so the spot does not matter.
ExclusiveFileLock::ExclusiveFileLock(const QString& lockPath, Spot /*spot*/) {
  const QByteArray name = QFile::encodeName(lockPath);
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  // A lock file another user made (one run through sudo) may be only
  // readable to this one; flock(2) takes a read-only descriptor as well.
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int refused = errno;
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) errno = refused;  // the reason that counts: why it could not be made or written
  }
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = "not a regular file";
    return;
  }
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  held_ = locked == 0;
  if (!held_) problem_ = std::strerror(errno);
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

#endif

}  // namespace parivo
