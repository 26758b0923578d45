// The settings store of one pass: the file is read once when the store is
// made, every key is answered from that reading, and all writes go to the
// file in one replacement.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/profile_document.h"
#include "storage/regular_file.h"

namespace parivo {

// The largest settings file read: a real one holds a few kilobytes. A larger
// one, or one whose reads never end, is not read at all.
inline constexpr qint64 kMaxSettingsFileBytes = qint64{16} * 1024 * 1024;

struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;
};

class SettingsFile {
 public:
  // Reads the file at path, if there is one, without blocking on a FIFO.
  // Never fails: a file that cannot be read whole answers every key with its
  // default (Problem says why). After an in-place save that was killed
  // midway, the file's text from before that save is read instead
  // (TextBeforeInterruptedSave); the file is not changed.
  explicit SettingsFile(QString path);

  const QString& Path() const { return path_; }

  // Why a file that is there was not read: nothing when it was read or is
  // missing.
  std::optional<std::string> Problem() const;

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
  // stored at once: all of them or, on failure, none, with the file as it
  // was. Creates the file and its folder as needed. In a folder where no
  // temporary file can be made, a writable file is written in place
  // (WriteFileInPlace); for a symlink, the folder of the file it points
  // to counts, and the link stays. Throws Error "nach <file name> kann nicht
  // geschrieben werden (<path>: <why>)" when the file cannot be written, and when what is
  // there could not be read whole (a file too large, a FIFO, a device, a
  // folder): replacing it would lose what it holds; and when the new
  // content would be larger than kMaxSettingsFileBytes, which the next
  // reading would refuse.
  void WriteAll(const std::vector<ProfileWrite>& writes);

 private:
  QString path_;
  FileReading::Status status_ = FileReading::Status::Missing;
  // The document is the text from before an in-place save that was killed
  // midway, not what the file holds now.
  bool interrupted_ = false;
  ProfileDocument document_;
};

}  // namespace parivo
