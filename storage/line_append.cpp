#include "storage/line_append.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

constexpr const char* kCutShort = "only part of the line could be written (is the disk full?)";

#ifdef Q_OS_WIN

// Closes the handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// An exclusive lock on the byte at 2^62, released when it goes out of
// scope. Waits while another writer holds it.
class WriterTurn {
 public:
  explicit WriterTurn(HANDLE file) : file_(file) {
    taken_ = ::LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, At()) != 0;
  }
  ~WriterTurn() {
    if (taken_) ::UnlockFileEx(file_, 0, 1, 0, At());
  }
  WriterTurn(const WriterTurn&) = delete;
  WriterTurn& operator=(const WriterTurn&) = delete;

  bool Taken() const { return taken_; }

 private:
  OVERLAPPED* At() {
    at_ = OVERLAPPED{};
    at_.OffsetHigh = 0x40000000;
    return &at_;
  }

  HANDLE file_;
  OVERLAPPED at_{};
  bool taken_ = false;
};

std::string LastError() {
  return qt_error_string(static_cast<int>(::GetLastError())).toStdString();
}

// The last byte of the file, or a line break for an empty file.
char LastByte(HANDLE file, LONGLONG size) {
  char last = '\n';
  if (size <= 0) return last;
  OVERLAPPED at{};
  const auto offset = static_cast<ULONGLONG>(size - 1);
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  if (!::ReadFile(file, &last, 1, &read, &at) || read != 1) return '\n';
  return last;
}

#else

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Reason(int error) { return std::strerror(error); }

#endif

}  // namespace

#ifdef Q_OS_WIN

// A handle with FILE_APPEND_DATA and without FILE_WRITE_DATA: Windows puts
// every WriteFile at the end. (QFile's Append mode seeks to the end and then
// writes, which two programs can interleave.)
std::optional<std::string> AppendLineAtEnd(const QString& path, const std::string& line) {
  const QString native = QDir::toNativeSeparators(path);
  FileHandle file(::CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()),
                                FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return LastError();
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return "not a regular file";
  // Writers take turns through a lock on one byte far beyond any real end
  // (reads of the file are not held up): the last byte looked at below is
  // still the last when the line goes in, and the append stays whole where
  // a system only emulates FILE_APPEND_DATA (Wine).
  WriterTurn turn(file.get());
  if (!turn.Taken()) return LastError();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return LastError();
  std::string bytes = line;
  if (LastByte(file.get(), size.QuadPart) != '\n') bytes.insert(bytes.begin(), '\n');
  DWORD written = 0;
  if (!::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    return LastError();
  }
  if (written != bytes.size()) return kCutShort;
  return std::nullopt;
}

#else

// One write(2) of the whole line with O_APPEND: the kernel places it at the
// end as one piece.
std::optional<std::string> AppendLineAtEnd(const QString& path, const std::string& line) {
  const QByteArray name = QFile::encodeName(path);
  FileDescriptor fd(::open(name.constData(),
                           O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
  if (fd.get() < 0) return Reason(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Reason(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  std::string bytes = line;
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
    bytes.insert(bytes.begin(), '\n');
  }
  ssize_t written;
  do {
    written = ::write(fd.get(), bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return Reason(errno);
  if (static_cast<size_t>(written) != bytes.size()) {
    // A full disk took only the start of the line. Cut it off again unless
    // another program appended after it, so the next line starts clean.
    const off_t end = ::lseek(fd.get(), 0, SEEK_CUR);
    struct stat now {};
    const bool cut = end >= written && ::fstat(fd.get(), &now) == 0 && now.st_size == end &&
                     ::ftruncate(fd.get(), end - written) == 0;
    return std::string(kCutShort) +
           (cut ? "" : "; the piece left is skipped when the history is read");
  }
  if (!fd.Close()) return Reason(errno);
  return std::nullopt;
}

#endif

}  // namespace parivo
