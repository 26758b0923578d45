// Keeping a pick: what "Use these teams" and parivo-teams --pick --keep do
// with the split they show, in one place.
#pragma once

#include <QString>

#include <string>

#include "pick/pick_history.h"
#include "pick/pick_types.h"

namespace parivo {

struct KeptPick {
  KeptSplit split;       // the entry as kept
  std::string trimNote;  // a trim of the history that failed (AppendPickHistory); empty if none
};

// Appends the pick to the history at `path` (KeepInPickHistory), stamped
// with the current time to the second and a keep mark drawn at random that
// gives it a game id of its own, and returns the entry as kept. Throws
// Error, keeping nothing, when the line cannot be written.
KeptPick KeepPick(const QString& path, const TeamPick& pick);

}  // namespace parivo
