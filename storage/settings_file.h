// The settings store of one pass: the file is read once when the store is
// made, every key is answered from that reading, and all writes go to the
// file in one replacement.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile_document.h"

namespace parivo {

struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

class SettingsFile {
 public:
  // Reads the file at path, if there is one. Never fails: a file that cannot
  // be read answers every key with its default.
  explicit SettingsFile(QString path);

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

  // All the writes, in order, applied to the file's content as read and
  // stored in one replacement (never half-written), creating the file and
  // its folder as needed: all of them or, on failure, none. Throws Error
  // "nach <file name> kann nicht geschrieben werden", leaving the file as it
  // was, when it cannot be written, and when a file is there that could not
  // be read (replacing it would lose its other lines).
  void WriteAll(const std::vector<ProfileWrite>& writes);

 private:
  enum class FileState { Missing, Read, Unreadable };

  QString path_;
  FileState state_ = FileState::Missing;
  ProfileDocument document_;
};

}  // namespace parivo
