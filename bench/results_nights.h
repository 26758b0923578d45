// Game nights at the history's cap, for the rating model's benchmarks:
// 1,000 kept games of Team Shooter with a result each (one in ten a draw),
// a roster of 14 players whose three ratings all differ, 10 to 12 of them
// playing each night. Before every k-th game one player's grade in that
// category was changed: alternately an applied suggestion (a point towards
// the player's true skill) and a change by hand (three points either way),
// so that both kinds of change are decided. k = 0: no change at all.
#pragma once

#include <cstdint>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "results/game_results.h"

namespace parivo::bench {

struct ResultNights {
  Roster roster;  // the grades now, 12 players active
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
};

ResultNights MakeResultNights(int changeEvery);

// The k every rating model benchmark runs at, from no change to a change
// before every game: ->ArgsProduct({kChangeEvery}).
inline const std::vector<int64_t> kChangeEvery = {0, 20, 5, 2, 1};

}  // namespace parivo::bench
