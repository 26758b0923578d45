// Putting a whole new content into a file so that a failure, a full disk
// included, never leaves a part of it: the file keeps its old bytes.
#pragma once

#include <QString>
#include <string_view>

namespace parivo {

enum class SaveOutcome {
  Saved,
  CannotCreate,  // the file (or the temporary file beside it) cannot be opened
  WriteFailed,   // the bytes did not all reach the file
};

// Writes bytes to a temporary file beside path and renames it over path once
// every write, the flush and the sync to disk have succeeded. On failure the
// file at path is as it was. After a save, temporary files of earlier saves
// of the same name left by a crash are removed (RemoveStaleSaveFiles).
SaveOutcome ReplaceFile(const QString& path, std::string_view bytes);

// For a regular file in a folder where no temporary file can be made: writes
// newBytes over the file in place, cuts it to their length, syncs and reads
// it back. On any failure it writes oldBytes back the same way, so the file
// keeps its old content. WriteFailed without writing when the file no
// longer holds oldBytes. Not safe against the process being killed midway.
SaveOutcome WriteFileInPlace(const QString& path, std::string_view oldBytes,
                             std::string_view newBytes);

// Writes bytes straight into a FIFO or a device (such as /dev/stdout), which
// a rename would replace instead. CannotCreate at once when a FIFO has no
// reader.
SaveOutcome WriteSpecialFile(const QString& path, std::string_view bytes);

}  // namespace parivo
