#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "core/error.h"
#include "storage/file_permissions.h"
#include "core/profile_document.h"
#include "core/profile_number.h"
#include "core/profile_text.h"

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

std::string SettingsFile::ReadText(std::string_view section, std::string_view key,
                                   std::string_view defaultText) const {
  const std::optional<std::string> bytes = ReadBytes(path_);
  if (!bytes) return std::string(defaultText);
  const std::optional<std::string> raw = ProfileDocument::Parse(*bytes).Find(section, key);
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

void SettingsFile::WriteText(std::string_view section, std::string_view key,
                             std::string_view text) {
  WriteAll({{std::string(section), std::string(key), std::string(text)}});
}

void SettingsFile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  WriteText(section, key, std::to_string(value));
}

void SettingsFile::WriteFlag(std::string_view section, std::string_view key, bool value) {
  WriteText(section, key, value ? "1" : "0");
}

void SettingsFile::WriteAll(const std::vector<ProfileWrite>& writes) {
  const QFileInfo info(path_);
  ProfileDocument document;
  if (info.exists()) {
    if (IsReadOnlyFile(info)) ThrowWriteFailed(path_);
    // A file we cannot read would lose its other lines if replaced.
    const std::optional<std::string> bytes = ReadBytes(path_);
    if (!bytes) ThrowWriteFailed(path_);
    document = ProfileDocument::Parse(*bytes);
  }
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
}

}  // namespace parivo
