#include "play/pick_keeping.h"

#include "storage/pick_files.h"

namespace parivo {

KeptPick KeepPick(const QString& path, const TeamPick& pick) {
  // Stamped with the time and its keep mark once it is this program's turn.
  KeptPick kept{KeptSplitOf(pick, {}, {}), {}};
  kept.trimNote = KeepInPickHistory(path, kept.split);
  return kept;
}

}  // namespace parivo
