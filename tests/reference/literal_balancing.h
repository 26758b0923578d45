// The balancing run exactly as the rules read: every report builds its whole
// block, every test sums all 16 slots, every step formats a new progress text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"

namespace parivo::reference {

struct LiteralResult {
  std::vector<std::string> equal;
  std::vector<std::string> semiEqual;
  int64_t progressCalls = 0;
  std::string lastProgress;
};

// Whether a pane (0 EQUAL, 1 SEMI-EQUAL) that holds these lines takes one
// more. A refused line cuts its block short.
using PaneAccepts =
    std::function<bool(int pane, const std::vector<std::string>& lines, std::string_view line)>;

// Panes without a limit unless told otherwise; the opening lines always go in.
LiteralResult LiteralCreateFairTeams(const Roster& roster, const PaneAccepts& accepts = {});

}  // namespace parivo::reference
