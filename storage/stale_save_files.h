// The temporary files of a save, and cleaning up after a save that was
// killed midway.
#pragma once

#include <QString>

#include <chrono>

namespace parivo {

// How old a temporary file must be before it counts as left behind: a save
// takes milliseconds, so one this old belongs to no save still running (a
// second window saving the same file, say).
inline constexpr std::chrono::minutes kStaleSaveFileAge{5};

// A new name for the temporary file of a save of path, beside it:
// "<file name>.parivo-save-" and six random letters or digits. Only saves
// make such names, so only files of saves are ever cleaned up.
QString SaveFileName(const QString& path);

// Removes the temporary files a save of path leaves when it is killed
// between writing and renaming: regular files beside it named as
// SaveFileName names them and older than kStaleSaveFileAge. Nothing else
// is touched, the user's "pvsetup.ini.backup" or "pvsetup.ini.before" no
// more than any other file; failures are ignored.
void RemoveStaleSaveFiles(const QString& path);

}  // namespace parivo
