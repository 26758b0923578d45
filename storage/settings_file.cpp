#include "storage/settings_file.h"

#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "formats/profile_number.h"
#include "formats/profile_text.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"
#include "storage/in_place_save.h"

namespace parivo {
namespace {

// The message's words are fixed; why, and the whole path, follow them.
[[noreturn]] void ThrowWriteFailed(const QString& path, const std::string& reason) {
  throw Error("nach " + QFileInfo(path).fileName().toStdString() +
              " kann nicht geschrieben werden (" + QDir::toNativeSeparators(path).toStdString() +
              ": " + reason + ")");
}

// A writable regular file in a folder that takes no new file: the one case
// the file is written in place rather than replaced. `file` is the real
// file, past any symlinks: its folder is where a new file would be made.
bool OnlyWritableInPlace(const QFileInfo& file) {
  return file.isFile() && file.isWritable() && !QFileInfo(file.absolutePath()).isWritable();
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
  FileReading reading = ReadRegularFile(path_, kMaxSettingsFileBytes);
  // An in-place save killed midway left the file cut or mixed; its old
  // text is in the record, whole.
  if (std::optional<std::string> before = TextBeforeInterruptedSave(path_, reading)) {
    reading.status = FileReading::Status::Read;
    reading.bytes = std::move(*before);
    interrupted_ = true;
  }
  status_ = reading.status;
  if (status_ == FileReading::Status::Read)
    document_ = ProfileDocument::ParseOwned(std::move(reading.bytes));
}

std::optional<std::string> SettingsFile::Problem() const {
  switch (status_) {
    case FileReading::Status::Read:
    case FileReading::Status::Missing:
      return std::nullopt;
    case FileReading::Status::TooLarge:
      return "larger than " + std::to_string(kMaxSettingsFileBytes / (qint64{1024} * 1024)) + " MB";
    case FileReading::Status::NotRegularFile:
      return "not a regular file";
    case FileReading::Status::Unreadable:
      break;
  }
  return "cannot be read";
}

std::string SettingsFile::ReadText(std::string_view section, std::string_view key,
                                   std::string_view defaultText) const {
  const std::optional<std::string> raw = document_.Find(section, key);
  if (!raw) return std::string(defaultText);
  return DecodeStoredValue(*raw);
}

int32_t SettingsFile::ReadInt(std::string_view section, std::string_view key,
                              int32_t defaultValue) const {
  return ParseProfileInt(ReadText(section, key, "")).value_or(defaultValue);
}

bool SettingsFile::ReadFlag(std::string_view section, std::string_view key,
                            bool defaultValue) const {
  return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

void SettingsFile::WriteAll(const std::vector<ProfileWrite>& writes) {
  // What could not be read whole would be lost if replaced.
  if (const auto problem = Problem())
    ThrowWriteFailed(path_, "it was not read (" + *problem + "), so it is left as it is");
  const QFileInfo info(path_);
  if (info.exists() && IsReadOnlyFile(info)) ThrowWriteFailed(path_, "the file is read-only");
  ProfileDocument document = document_;
  for (const ProfileWrite& write : writes) document.Set(write.section, write.key, write.value);
  const std::string bytes = document.Serialize();
  // The next start would refuse a larger file and start from the defaults.
  if (static_cast<qint64>(bytes.size()) > kMaxSettingsFileBytes)
    ThrowWriteFailed(path_, "it would be larger than " +
                                std::to_string(kMaxSettingsFileBytes / (1024LL * 1024)) +
                                " MB, more than is read back");

  if (!QDir().mkpath(info.absolutePath())) ThrowWriteFailed(path_, "its folder cannot be created");
  std::string problem;
  SaveOutcome outcome = ReplaceFile(path_, bytes, &problem);
  if (outcome == SaveOutcome::CannotCreate && status_ == FileReading::Status::Read &&
      OnlyWritableInPlace(QFileInfo(ThroughSymlinks(path_)))) {
    // A save cut off midway left neither text whole: the text from before
    // it goes back first, so that the file holds what was read.
    const SaveRecovery recovery =
        interrupted_ ? RestoreInterruptedSave(path_, kMaxSettingsFileBytes) : SaveRecovery{};
    if (recovery.outcome == SaveRecovery::Outcome::Failed)
      ThrowWriteFailed(path_,
                       "a save was cut off and the text from before it cannot be written "
                       "back: " +
                           recovery.problem);
    outcome = WriteFileInPlace(path_, document_.Serialize(), bytes);
    if (outcome == SaveOutcome::CannotCreate)
      problem += "; nor can it be written in place: the copy of its old text cannot be stored in " +
                 QDir::toNativeSeparators(QFileInfo(InPlaceSaveRecordPath(path_)).absolutePath())
                     .toStdString();
    else if (outcome == SaveOutcome::WriteFailed)
      problem +=
          "; writing it in place failed (a full disk, or the file changed since it was read), "
          "and the text before is kept";
  }
  if (outcome != SaveOutcome::Saved) ThrowWriteFailed(path_, problem);
  // The file now holds the new text whole: an old record must not put back
  // the text from before.
  if (interrupted_) RemoveInPlaceSaveRecord(path_);
  interrupted_ = false;
  document_ = std::move(document);
  status_ = FileReading::Status::Read;
}

}  // namespace parivo
