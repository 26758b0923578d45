#include "play/pick_keeping.h"

#include <chrono>
#include <random>

#include "storage/pick_files.h"

namespace parivo {

KeptPick KeepPick(const QString& path, const TeamPick& pick) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // A mark drawn for every keep: two keeps of the same teams in one second
  // (a script, a bot) are two games with ids of their own.
  std::random_device device;
  KeptPick kept{KeptSplitOf(pick, now, KeepMarkOf(device())), {}};
  kept.trimNote = AppendPickHistory(path, kept.split.line);
  return kept;
}

}  // namespace parivo
