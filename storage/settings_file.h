// The settings store: reads and writes single keys of a profile file, each
// read and each write opening the file anew.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parivo {

struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

class SettingsFile {
 public:
  explicit SettingsFile(QString path) : path_(std::move(path)) {}

  const QString& Path() const { return path_; }

  // The stored value (UTF-8, at most 1023 characters), or defaultText when
  // the file, the section or the key is missing or the file cannot be read.
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultText) const;
  // The stored value as a number (ParseProfileInt), or defaultValue when it
  // is absent or not a number.
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
  // ReadInt with 1 or 0 as default; true when the result is not 0.
  bool ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const;

  // Each write replaces the file at once (never half-written), creating the
  // file and its folder as needed. Throws Error "nach <file name> kann nicht
  // geschrieben werden", leaving the file as it was, when it cannot be
  // written.
  void WriteText(std::string_view section, std::string_view key, std::string_view text);
  void WriteInt(std::string_view section, std::string_view key, int32_t value);
  void WriteFlag(std::string_view section, std::string_view key, bool value);
  // All the writes, in order, applied to the file's current content and
  // stored in one replacement: all of them or, on failure, none.
  void WriteAll(const std::vector<ProfileWrite>& writes);

 private:
  QString path_;
};

}  // namespace parivo
