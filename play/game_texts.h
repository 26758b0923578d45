// Texts of kept games that the Results window and parivo-teams --results
// both show, so that the two read alike.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "pick/pick_history.h"

namespace parivo {

// A team's players as shown: "Kim, Lee, \"\"" (an empty name quoted).
std::string TeamNames(const std::vector<std::string>& names);

// One side of a kept game as shown, TeamNames with each name that stands
// more than once in the game told apart by its slot where the game
// recorded slots: "Ann (#3), Kim" against "Ann (#7), Rex".
std::string SideNames(const KeptSplit& split, size_t side);

// When a game was kept, in the user's local time: "2025-03-14 20:30".
std::string KeptTimeText(std::chrono::sys_seconds when);

// A chance in whole percent: "91 %".
std::string PercentText(double chance);

}  // namespace parivo
