// The balancing run exactly as the rules read: every report builds its whole
// block, every test sums all 16 slots, every step formats a new progress text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/roster.h"

namespace parivo::reference {

struct LiteralResult {
  std::vector<std::string> equal;
  std::vector<std::string> semiEqual;
  int64_t progressCalls = 0;
  std::string lastProgress;
};

LiteralResult LiteralCreateFairTeams(const Roster& roster);

}  // namespace parivo::reference
