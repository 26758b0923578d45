// Pick Teams: the one fair split a game night plays. Every split of the
// active players into two teams is considered once (a split and its mirror
// image are the same teams), those that break a rule are dropped, and the
// rest are ranked: by fairness in the category played, then fresh teams
// and mixed teammates, then the other two categories (FairIn::Played,
// fresh_ranking.h); or by fairness across all three categories in turn,
// then fresh teams among equals (FairIn::All, all_categories_ranking.h).
#pragma once

#include <cstdint>

#include "pick/pick_types.h"

namespace parivo {

// Ranks every split that keeps the rules, as request.rules.fairIn asks.
// The same request and pick number always give the same ranking. Throws Error, naming the rule,
// when fewer than two players are active, when rules contradict each other (a pair both together
// and apart, keep-apart pairs that two teams cannot hold) or when no split can meet them (all
// players kept together; teams of equal size impossible); a ranking is never empty.
SplitRanking RankSplits(const PickRequest& request, uint64_t pickNumber);

// The pick: the first split of the ranking.
TeamPick PickTeams(const PickRequest& request, uint64_t pickNumber);

}  // namespace parivo
