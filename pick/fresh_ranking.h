// The ranking of a pick fair in the category played (FairIn::Played), in
// this order:
//   1. Fair in the category played: the smallest gap there. A split up to
//      kFreshAllowance points less fair is taken only when every split of
//      the best gap was kept recently (it is then marked staysFresh);
//      never more.
//   2. Fresh: not among the recent kept splits; among fresh splits, the
//      teammates most mixed (teammates.h).
//   3. The other two categories, weighed against the teammates: a split's
//      preference is its teammate cost plus kOtherGapWeight times the
//      larger of the other two categories' gaps.
//   4. Head counts as the rules allow; the smaller head-count gap first
//      among splits of the same gap in the category played.
//   5. Ties in an order drawn from the pick's random number.
// So the ranking opens with the fresh splits of the best gap (or, when
// there is none, with the fresh ones kept within the allowance), the most
// mixed and balanced first; then every other split by its gap, fresh ones
// before recent ones, recent ones the one kept longest ago first.
#pragma once

#include <cstdint>

#include "pick/pick_types.h"

namespace parivo {

// How much less fair in the category played a pick may be to stay fresh:
// one step of the gap, as a gap's parity is the parity of the total.
inline constexpr int32_t kFreshAllowance = 2;
// One point of the larger other gap weighs as much as this much teammate
// cost (PairCost: a pair that met 4 times costs 8, 5 times 16). Measured
// over evenings of 10 keeps (bench/fresh_teams_bench.cpp): with 12 players
// the most repeated pair shares a team in about 7.9 of 10 games and the
// larger other gap averages about 9.8; a smaller weight mixes teammates
// more and balances the other categories less, a larger one the reverse.
inline constexpr int32_t kOtherGapWeight = 8;

// RankSplits for a request fair in the category played.
SplitRanking RankFreshSplits(const PickRequest& request, uint64_t pickNumber);

}  // namespace parivo
