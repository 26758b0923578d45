// Keeping a pick: what "Use these teams" and parivo-teams --pick --keep do
// with the split they show, in one place.
#pragma once

#include <QString>

#include "pick/pick_history.h"
#include "pick/split_picker.h"

namespace parivo {

// Appends the pick to the history at `path` (AppendPickHistory), stamped
// with the current time to the second and a keep mark drawn at random, and
// returns the entry as kept.
// Throws Error, keeping nothing, when the line cannot be written.
KeptSplit KeepPick(const QString& path, const TeamPick& pick);

}  // namespace parivo
