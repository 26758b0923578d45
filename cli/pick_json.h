// A team pick as one JSON document, for chat bots and scripts.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

#include "pick/pick_types.h"
#include "results/rating_posterior.h"

namespace parivo {

struct PickReport {
  const SplitRanking* ranking = nullptr;
  std::vector<TeamPick> picks;  // the pick, or the best N
  uint64_t pickNumber = 0;
  bool kept = false;
  // With results: each pick's chances by the learned ratings, and whether
  // the category's games were ever drawn (then the draw's chance is given).
  std::vector<OutcomeChances> chances;
  bool draws = false;
};

// {"category": "shooter", "fairIn": "played", "seed": 7, "splits": 35, "kept": false,
//  "picks": [{"rank": 1, "equallyFair": 3, "standing": "1 of 3 equally fair splits",
//             "recent": false, "gapAboveBest": 0, "lessFairToStayFresh": false,
//             "chances": {"alpha": 0.52, "beta": 0.48},
//             "teams": [{"name": "Team Alpha", "headCount": 5,
//                        "totals": {"other": 0, "shooter": 34, "strategy": 28},
//                        "players": [{"slot": 7, "name": "Zed", "rating": 15,
//                                     "grade": "1+"}, ...]},
//                       {"name": "Team Beta", ...}]}]}
//
// "splits" counts every split that keeps the rules, "rank" is 1 for the
// first of the ranking, and a player's rating and grade are those of the
// chosen category. "gapAboveBest" is how many points the chosen category's
// gap is above the fairest split's, "lessFairToStayFresh" whether the pick
// took that to avoid the recent teams. "chances" is there once results are
// recorded, with "draw" between "alpha" and "beta" where games of the
// category were drawn. When the learned ratings chose the first split,
// "decidedBy" says what decided: "results" (the closest by them) or
// "teammates" (the most mixed and balanced of those they find about as
// close). Indented, ending in a line break.
QByteArray PickJson(const PickReport& report);

}  // namespace parivo
