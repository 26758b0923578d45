// Writing a file over itself, for the one case where no new file can be
// made beside it, so that a kill at any moment loses nothing: the old text
// is first put in a record in Parivo's state folder, and the next start
// puts it back when the file then holds neither the old text nor the new
// one whole.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "storage/file_replacement.h"
#include "storage/regular_file.h"

namespace parivo {

// Where the record of an in-place save of path is kept: in
// UserStateFolder(), under a name made from path's absolute form.
QString InPlaceSaveRecordPath(const QString& path);

// Stores the record of an in-place save of path from oldBytes to newBytes
// and syncs it to the disk: the first step of WriteFileInPlace.
bool StoreInPlaceSaveRecord(const QString& path, std::string_view oldBytes,
                            std::string_view newBytes);

// For a regular file in a folder where no temporary file can be made:
// first stores the record (oldBytes whole, the size and hash of newBytes)
// and syncs it to disk, then writes newBytes over the file, cuts it to
// their length, syncs and reads it back, and removes the record. On a
// failure it writes oldBytes back the same way. Without writing anything:
// CannotCreate when the record cannot be stored, WriteFailed when the file
// no longer holds oldBytes.
SaveOutcome WriteFileInPlace(const QString& path, std::string_view oldBytes,
                             std::string_view newBytes);

// The file's text before an in-place save that was killed midway: there is
// a record for path and the file, read as reading, holds neither the old
// text nor the new one. A record the file shows to be finished with (it
// holds either text whole) is removed. Nothing when there is no such save.
std::optional<std::string> TextBeforeInterruptedSave(const QString& path,
                                                     const FileReading& reading);

struct SaveRecovery {
  enum class Outcome {
    NotNeeded,  // no in-place save of the file was cut off
    PutBack,    // one was, and the text from before it is back in the file
    Failed,     // one was, and its text could not be put back: problem says why
  };
  Outcome outcome = Outcome::NotNeeded;
  std::string problem;
};

// Puts the text before an interrupted in-place save back into the file
// and removes the record. When that fails the record stays for the next
// try.
SaveRecovery RestoreInterruptedSave(const QString& path, qint64 maxBytes);

// Forgets the record of path, after a save that wrote the file whole.
void RemoveInPlaceSaveRecord(const QString& path);

}  // namespace parivo
