#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "core/error.h"
#include "core/profile_number.h"
#include "core/profile_text.h"
#include "storage/file_permissions.h"

namespace parivo {
namespace {

std::optional<std::string> ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

[[noreturn]] void ThrowWriteFailed(const QString& path) {
  throw Error("nach " + QFileInfo(path).fileName().toStdString() +
              " kann nicht geschrieben werden");
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
  if (!QFileInfo::exists(path_)) return;
  const std::optional<std::string> bytes = ReadBytes(path_);
  if (!bytes) {
    state_ = FileState::Unreadable;
    return;
  }
  state_ = FileState::Read;
  document_ = ProfileDocument::Parse(*bytes);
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
  const QFileInfo info(path_);
  // A file we could not read would lose its other lines if replaced.
  if (state_ == FileState::Unreadable) ThrowWriteFailed(path_);
  if (info.exists() && IsReadOnlyFile(info)) ThrowWriteFailed(path_);
  ProfileDocument document = document_;
  for (const ProfileWrite& write : writes) document.Set(write.section, write.key, write.value);

  if (!QDir().mkpath(info.absolutePath())) ThrowWriteFailed(path_);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) ThrowWriteFailed(path_);
  const std::string bytes = document.Serialize();
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    ThrowWriteFailed(path_);
  }
  if (!file.commit()) ThrowWriteFailed(path_);
  document_ = std::move(document);
  state_ = FileState::Read;
}

}  // namespace parivo
