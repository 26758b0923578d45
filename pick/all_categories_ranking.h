// The ranking of a pick fair in all three categories (FairIn::All), for a
// group that keeps its teams for games of every category: fairest in the
// category played, then in the larger and the sum of the other two
// categories' gaps, then by head counts; among equally fair splits, those
// not kept recently first (in an order drawn from the pick's random
// number), then the recent ones, the one kept longest ago first.
#pragma once

#include <cstdint>

#include "pick/pick_types.h"

namespace parivo {

// RankSplits for a request fair in all three categories.
SplitRanking RankAllCategorySplits(const PickRequest& request, uint64_t pickNumber);

}  // namespace parivo
