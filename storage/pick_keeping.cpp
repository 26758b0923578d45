/*
 * Stamps a pick with the current time, appends it to the history and returns the entry with the
 * append's note.
 */
#include "storage/pick_keeping.h"

#include <chrono>

#include "storage/pick_files.h"

namespace parivo {

KeptPick KeepPick(const QString& path, const TeamPick& pick) {
  // Rounds down to whole seconds: 12:00:05.9 becomes 12:00:05.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  KeptPick kept{KeptSplitOf(pick, now), {}};
  kept.trimNote = AppendPickHistory(path, kept.split);
  return kept;
}

}  // namespace parivo
