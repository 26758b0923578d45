/*
 * Sends a request to one of two rankings by its rules' fairIn, any value but Played going to the
 * all-category one, and picks the ranking's place 0.
 */
#include "pick/split_picker.h"

#include "pick/all_categories_ranking.h"
#include "pick/fresh_ranking.h"

namespace parivo {

SplitRanking RankSplits(const PickRequest& request, uint64_t pickNumber) {
  return request.rules.fairIn == FairIn::Played ? RankFreshSplits(request, pickNumber)
                                                : RankAllCategorySplits(request, pickNumber);
}

TeamPick PickTeams(const PickRequest& request, uint64_t pickNumber) {
  return PickAt(RankSplits(request, pickNumber), 0);
}

}  // namespace parivo
