#include "storage/in_place_save.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/user_folders.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

// The record: this first line, the file's path, the new text's size and
// SHA-256, the old text's size, an empty line, then the old text.
constexpr std::string_view kRecordHeading = "Parivo in-place save 1\n";
// Far above any settings file Parivo reads, and a bound on what is read.
constexpr qint64 kRecordByteCap = qint64{64} * 1024 * 1024;

std::string HashHex(std::string_view bytes) {
  return QCryptographicHash::hash(
             QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
             QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// The file that is written, through any symlinks: a link and its target
// share one record.
std::string AbsolutePath(const QString& path) {
  return QFileInfo(ThroughSymlinks(path)).absoluteFilePath().toStdString();
}

struct Record {
  std::string path;
  size_t newSize = 0;
  std::string newHash;
  std::string oldBytes;
};

std::string RecordBytes(const QString& path, std::string_view oldBytes, std::string_view newBytes) {
  std::string record(kRecordHeading);
  record += AbsolutePath(path) + "\n";
  record += std::to_string(newBytes.size()) + " " + HashHex(newBytes) + "\n";
  record += std::to_string(oldBytes.size()) + "\n\n";
  record += oldBytes;
  return record;
}

// Takes the next line of text (without its line break) off rest.
std::optional<std::string_view> NextLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return line;
}

std::optional<size_t> ParseSize(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value;
}

// The record for path, if there is a whole one: a record is stored by a
// rename, so one that does not parse is not Parivo's and is left alone.
std::optional<Record> ReadRecord(const QString& path) {
  const FileReading reading = ReadRegularFile(InPlaceSaveRecordPath(path), kRecordByteCap);
  if (reading.status != FileReading::Status::Read) return std::nullopt;
  std::string_view rest = reading.bytes;
  if (!rest.starts_with(kRecordHeading)) return std::nullopt;
  rest.remove_prefix(kRecordHeading.size());
  Record record;
  const auto recordedPath = NextLine(rest);
  const auto newLine = NextLine(rest);
  const auto oldLine = NextLine(rest);
  const auto empty = NextLine(rest);
  if (!recordedPath || !newLine || !oldLine || !empty || !empty->empty()) return std::nullopt;
  record.path = std::string(*recordedPath);
  if (record.path != AbsolutePath(path)) return std::nullopt;
  const size_t blank = newLine->find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto newSize = ParseSize(newLine->substr(0, blank));
  const auto oldSize = ParseSize(*oldLine);
  if (!newSize || !oldSize || *oldSize != rest.size()) return std::nullopt;
  record.newSize = *newSize;
  record.newHash = std::string(newLine->substr(blank + 1));
  record.oldBytes = std::string(rest);
  return record;
}

// A rename into a folder is only on the disk once the folder is.
void SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
#else
  (void)folder;
#endif
}

// The file from its start holds exactly bytes: written over, cut to their
// length, synced and read back.
bool Overwrite(QFile& file, std::string_view bytes) {
  if (!file.seek(0) || !WriteWhole(file, bytes)) return false;
  if (!file.resize(static_cast<qint64>(bytes.size())) || !SyncToDisk(file)) return false;
  if (!file.seek(0)) return false;
  const QByteArray readBack = file.read(static_cast<qint64>(bytes.size()) + 1);
  return std::string_view(readBack.constData(), static_cast<size_t>(readBack.size())) == bytes;
}

}  // namespace

QString InPlaceSaveRecordPath(const QString& path) {
  const std::string name = "in-place-save-" + HashHex(AbsolutePath(path)).substr(0, 16);
  return UserStateFolder() + "/" + QString::fromStdString(name);
}

bool StoreInPlaceSaveRecord(const QString& path, std::string_view oldBytes,
                            std::string_view newBytes) {
  const QString record = InPlaceSaveRecordPath(path);
  const QString folder = QFileInfo(record).absolutePath();
  if (!QDir().mkpath(folder) ||
      ReplaceFile(record, RecordBytes(path, oldBytes, newBytes)) != SaveOutcome::Saved) {
    return false;
  }
  SyncFolder(folder);
  return true;
}

SaveOutcome WriteFileInPlace(const QString& path, std::string_view oldBytes,
                             std::string_view newBytes) {
  QFile file;
  if (!OpenRegularFile(file, path, QIODevice::ReadWrite)) return SaveOutcome::CannotCreate;
  // Putting "the old content" back is only right if it is still the content.
  const QByteArray current = file.read(static_cast<qint64>(oldBytes.size()) + 1);
  if (std::string_view(current.constData(), static_cast<size_t>(current.size())) != oldBytes) {
    return SaveOutcome::WriteFailed;
  }
  // From the moment the file is touched until the record goes, a kill
  // leaves the old text on the disk, in the record.
  if (!StoreInPlaceSaveRecord(path, oldBytes, newBytes)) return SaveOutcome::CannotCreate;
  if (Overwrite(file, newBytes)) {
    RemoveInPlaceSaveRecord(path);
    return SaveOutcome::Saved;
  }
  // The old text fits in the room it took before, so on most file systems
  // this works even on a full disk; if not, the next start tries again.
  if (Overwrite(file, oldBytes)) RemoveInPlaceSaveRecord(path);
  return SaveOutcome::WriteFailed;
}

std::optional<std::string> TextBeforeInterruptedSave(const QString& path,
                                                     const FileReading& reading) {
  if (!QFileInfo::exists(InPlaceSaveRecordPath(path))) return std::nullopt;
  // Only a regular file can be in the middle of a save; what else stands
  // at the path now is not Parivo's to judge.
  if (reading.status != FileReading::Status::Read &&
      reading.status != FileReading::Status::TooLarge) {
    return std::nullopt;
  }
  std::optional<Record> record = ReadRecord(path);
  if (!record) return std::nullopt;
  const bool whole =
      reading.status == FileReading::Status::Read &&
      (reading.bytes == record->oldBytes ||
       (reading.bytes.size() == record->newSize && HashHex(reading.bytes) == record->newHash));
  if (whole) {
    RemoveInPlaceSaveRecord(path);
    return std::nullopt;
  }
  return std::move(record->oldBytes);
}

SaveRecovery RestoreInterruptedSave(const QString& path, qint64 maxBytes) {
  if (!QFileInfo::exists(InPlaceSaveRecordPath(path))) return {};
  const std::optional<std::string> old =
      TextBeforeInterruptedSave(path, ReadRegularFile(path, maxBytes));
  if (!old) return {};
  QFile file;
  if (!OpenRegularFile(file, path, QIODevice::ReadWrite))
    return {SaveRecovery::Outcome::Failed, "the file cannot be opened for writing"};
  if (!Overwrite(file, *old))
    return {SaveRecovery::Outcome::Failed,
            "writing it failed (" + file.errorString().toStdString() + ")"};
  RemoveInPlaceSaveRecord(path);
  return {SaveRecovery::Outcome::PutBack, {}};
}

void RemoveInPlaceSaveRecord(const QString& path) { QFile::remove(InPlaceSaveRecordPath(path)); }

}  // namespace parivo
