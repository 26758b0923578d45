// A pick as a screen reader hears it: one short line for both teams.
#pragma once

#include <QString>

#include "pick/pick_types.h"

namespace parivo {

// "Team Alpha: Kim, Rex; Team Beta: Zed, Juno; even in Team Shooter": the
// players by name only, strongest first, and the gap in the chosen
// category.
QString SpokenSplit(const TeamPick& pick);

}  // namespace parivo
