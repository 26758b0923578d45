#include "storage/pick_keeping.h"

#include <chrono>

#include "storage/pick_files.h"

namespace parivo {

KeptSplit KeepPick(const QString& path, const TeamPick& pick) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  KeptSplit kept = KeptSplitOf(pick, now);
  AppendPickHistory(path, kept);
  return kept;
}

}  // namespace parivo
