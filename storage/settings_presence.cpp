#include "storage/settings_presence.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

// The tool holds its exclusive lock only for the moment of its test: a
// window that meets it tries again shortly, and never waits longer.
constexpr int kAttempts = 5;
constexpr std::chrono::milliseconds kPause{10};

}  // namespace

QString SettingsPresencePath(const QString& settingsPath) {
  return settingsPath + QStringLiteral(".lock");
}

#ifdef Q_OS_WIN

namespace {

void* OpenLockFile(const QString& path, bool create) {
  const QString native = QDir::toNativeSeparators(path);
  const auto* name = reinterpret_cast<const wchar_t*>(native.utf16());
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  if (create) {
    HANDLE handle = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_ACCESS_DENIED) return handle;
  }
  // A lock needs no more than reading.
  return ::CreateFileW(name, GENERIC_READ, kShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// LockFileEx on the first byte (a lock may lie beyond the end of a file),
// never waiting; only on a file on a disk.
bool TryLock(HANDLE handle, DWORD flags) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return false;
  OVERLAPPED at{};
  return ::LockFileEx(handle, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void Unlock(HANDLE handle) {
  OVERLAPPED at{};
  ::UnlockFileEx(handle, 0, 1, 0, &at);
}

}  // namespace

SettingsPresence::SettingsPresence(const QString& settingsPath)
    : handle_(OpenLockFile(SettingsPresencePath(settingsPath), true)) {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  for (int attempt = 0; attempt < kAttempts && !held_; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kPause);
    held_ = TryLock(handle_, 0);  // shared
  }
}

SettingsPresence::~SettingsPresence() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  if (held_) Unlock(handle_);
  ::CloseHandle(handle_);
}

bool SettingsOpenInWindow(const QString& settingsPath) {
  HANDLE handle = OpenLockFile(SettingsPresencePath(settingsPath), false);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool open = false;
  if (TryLock(handle, LOCKFILE_EXCLUSIVE_LOCK))
    Unlock(handle);
  else
    open = ::GetLastError() == ERROR_LOCK_VIOLATION;
  ::CloseHandle(handle);
  return open;
}

#else

namespace {

// Opens without blocking on a FIFO and refuses anything but a regular
// file; flock needs no more than a descriptor open for reading.
int OpenLockFile(const QString& path, bool create) {
  const QByteArray name = QFile::encodeName(path);
  constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = create ? ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666) : -1;
  if (fd < 0 && (!create || errno == EACCES)) fd = ::open(name.constData(), O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool TryLock(int fd, int operation) {
  int locked;
  do {
    locked = ::flock(fd, operation | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0;
}

}  // namespace

SettingsPresence::SettingsPresence(const QString& settingsPath)
    : fd_(OpenLockFile(SettingsPresencePath(settingsPath), true)) {
  if (fd_ < 0) return;
  for (int attempt = 0; attempt < kAttempts && !held_; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kPause);
    held_ = TryLock(fd_, LOCK_SH);
  }
}

SettingsPresence::~SettingsPresence() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

bool SettingsOpenInWindow(const QString& settingsPath) {
  const int fd = OpenLockFile(SettingsPresencePath(settingsPath), false);
  if (fd < 0) return false;
  const bool open = !TryLock(fd, LOCK_EX) && errno == EWOULDBLOCK;
  ::close(fd);  // releases the lock taken for the test
  return open;
}

#endif

}  // namespace parivo
