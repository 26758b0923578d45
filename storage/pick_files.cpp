#include "storage/pick_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>

#include "core/error.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"
#include "storage/regular_file.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace parivo {
namespace {

std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

#ifndef Q_OS_WIN
// An XDG base folder: the variable's value when it is an absolute path,
// otherwise (unset, empty or relative, which the XDG rules say to ignore)
// the given folder under the home folder.
QString XdgFolder(const char* variable, const char* underHome) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
  return QDir::homePath() + "/" + underHome;
}
#endif

#ifdef Q_OS_UNIX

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

// One write(2) of the whole line with O_APPEND: the kernel places it at the
// end as one piece, so lines of programs keeping picks at once never mix.
void AppendLine(const QString& path, const std::string& line) {
  const auto fail = [&](const std::string& reason) {
    throw Error("Cannot write the pick history " + Shown(path) + ": " + reason);
  };
  const QByteArray name = QFile::encodeName(path);
  FileDescriptor fd(::open(name.constData(),
                           O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
  if (fd.get() < 0) fail(Reason(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(Reason(errno));
  if (!S_ISREG(info.st_mode)) fail("not a regular file");
  // A file whose last line has no line break (edited by hand, or cut by a
  // full disk) gets one first, so the new line is not glued to it.
  std::string bytes = line;
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') {
    bytes.insert(bytes.begin(), '\n');
  }
  ssize_t written;
  do {
    written = ::write(fd.get(), bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) fail(Reason(errno));
  if (static_cast<size_t>(written) != bytes.size()) {
    // A full disk took only the start of the line. Cut it off again unless
    // another program appended after it, so the next line starts clean.
    const off_t end = ::lseek(fd.get(), 0, SEEK_CUR);
    struct stat now {};
    const bool cut = end >= written && ::fstat(fd.get(), &now) == 0 && now.st_size == end &&
                     ::ftruncate(fd.get(), end - written) == 0;
    fail(std::string("only part of the line could be written (is the disk full?)") +
         (cut ? "" : "; the piece left is skipped when the history is read"));
  }
  if (!fd.Close()) fail(Reason(errno));
}

#else

// Windows opens a file for appending with FILE_APPEND_DATA, under which one
// WriteFile call lands at the end as one piece.
void AppendLine(const QString& path, const std::string& line) {
  QFile file(path);
  const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                  file.write(line.data(), static_cast<qint64>(line.size())) ==
                      static_cast<qint64>(line.size()) &&
                  file.flush();
  if (!ok) {
    throw Error("Cannot write the pick history " + Shown(path) + ": " +
                file.errorString().toStdString());
  }
}

#endif

// Why a replacement of a file failed, for the message.
std::string SaveProblem(SaveOutcome outcome) {
  return outcome == SaveOutcome::CannotCreate
             ? "the file cannot be created"
             : "not all of it could be written (is the disk full?)";
}

}  // namespace

QString PickHistoryPath() {
#ifdef Q_OS_WIN
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/parivo";
#else
  const QString folder = XdgFolder("XDG_STATE_HOME", ".local/state") + "/parivo";
#endif
  return folder + "/" + QString::fromUtf8(kPickHistoryFileName);
}

QString PickRulesPath() {
#ifdef Q_OS_WIN
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/parivo";
#else
  const QString folder = XdgFolder("XDG_CONFIG_HOME", ".config") + "/parivo";
#endif
  return folder + "/" + QString::fromUtf8(kPickRulesFileName);
}

PickFileText ReadPickFile(const QString& path, size_t maxBytes) {
  const FileReading reading = ReadRegularFile(path, static_cast<qint64>(maxBytes));
  switch (reading.status) {
    case FileReading::Status::Read:
      return {PickFileState::Read, reading.bytes, {}};
    case FileReading::Status::Missing:
      return {PickFileState::Missing, {}, {}};
    case FileReading::Status::TooLarge:
      return {PickFileState::Unreadable, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
    case FileReading::Status::NotRegularFile:
      return {PickFileState::Unreadable, {}, "not a regular file"};
    case FileReading::Status::Unreadable:
      break;
  }
  return {PickFileState::Unreadable, {}, "it cannot be opened or read"};
}

LoadedHistory LoadPickHistory(const QString& path) {
  const PickFileText file = ReadPickFile(path);
  LoadedHistory loaded;
  if (file.state == PickFileState::Unreadable) {
    loaded.note =
        "The pick history " + Shown(path) + " cannot be read (" + file.problem + "); ignored";
    return loaded;
  }
  HistoryText history = ParseHistory(file.text);
  loaded.entries = std::move(history.entries);
  loaded.note = DamagedHistoryNote(history.damagedLines);
  return loaded;
}

void AppendPickHistory(const QString& path, const KeptSplit& split) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    throw Error("Cannot write the pick history " + Shown(path) + ": its folder cannot be created");
  }
  AppendLine(path, HistoryLine(split));
  // The line is kept; trimming the oldest lines is housekeeping that the
  // next keep tries again if it fails now.
  const PickFileText file = ReadPickFile(path);
  if (file.state != PickFileState::Read) return;
  if (const auto capped = CapHistory(file.text)) (void)ReplaceFile(path, *capped);
}

LoadedRules LoadPickRules(const QString& path) {
  const PickFileText file = ReadPickFile(path);
  LoadedRules loaded;
  if (file.state == PickFileState::Unreadable) {
    loaded.note = "The pick rules file " + Shown(path) + " cannot be read (" + file.problem +
                  "); no saved rules apply";
    return loaded;
  }
  RulesText rules = ParseRules(file.text);
  loaded.rules = std::move(rules.rules);
  loaded.note = DamagedRulesNote(rules.damagedLines);
  return loaded;
}

void SavePickRules(const QString& path, const NamedRules& rules) {
  const auto fail = [&](const std::string& reason) {
    throw Error("Cannot save the pick rules to " + Shown(path) + ": " + reason);
  };
  const QFileInfo target(path);
  // Replacing a FIFO or a device by a renamed temporary file would destroy it.
  if (target.exists() && !target.isFile()) fail("not a regular file");
  if (IsReadOnlyFile(target)) fail("the file is read-only");
  if (!QDir().mkpath(target.absolutePath())) fail("its folder cannot be created");
  const SaveOutcome outcome = ReplaceFile(path, RulesFileText(rules));
  if (outcome != SaveOutcome::Saved) fail(SaveProblem(outcome));
}

}  // namespace parivo
