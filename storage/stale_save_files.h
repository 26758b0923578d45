// Cleaning up after a save that was killed midway.
#pragma once

#include <QString>
#include <chrono>

namespace parivo {

// How old a temporary file must be before it counts as left behind: a save
// takes milliseconds, so one this old belongs to no save still running (a
// second window saving the same file, say).
inline constexpr std::chrono::minutes kStaleSaveFileAge{5};

// Removes the temporary files an atomic save of path leaves when it is
// killed between writing and renaming: regular files beside it named
// "<file name>.XXXXXX" (six letters or digits) and older than
// kStaleSaveFileAge. Nothing else is touched; failures are ignored.
void RemoveStaleSaveFiles(const QString& path);

}  // namespace parivo
