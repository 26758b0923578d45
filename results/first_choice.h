// The learned ratings' say among the splits the grades find equally fair:
// which of them a pick shows first once results are known.
#pragma once

#include <memory>

#include "pick/fresh_ranking.h"
#include "pick/pick_session.h"
#include "pick/pick_types.h"
#include "results/rating_model.h"

namespace parivo {

// What a point of the expected true gap in the category played weighs
// against the ranking's own preference among equally fair splits (the
// teammates' cost plus kOtherGapWeight per point of the other categories'
// larger gap): four points of the other categories. Measured over simulated
// evenings with a result after every keep (bench/fresh_teams_bench.cpp,
// bench/results_simulation.cpp): the closest split by the results alone
// has the same two players on one team in 8.6 of 10 games and the other
// categories 16 points apart with 12 players (7.9 and 9.8 without
// results); at this weight 8.0 and 10.1, and the learned ratings still
// make the picked teams closer than the grades alone (a true gap of 6.6
// against 7.0). A smaller weight mixes more and learns less, a larger one
// the reverse.
inline constexpr double kLearnedGapWeight = 4 * kOtherGapWeight;

// E|X| for X normal with this mean and variance: how far apart the
// model expects two teams to truly be when it estimates their gap at
// `mean` with this uncertainty.
double ExpectedAbsoluteGap(double mean, double variance);

// For a pick: among the splits of the ranking exactly as fair as its first
// and, like it, recent or not (CanComeFirst), the one with the smallest
// preference plus kLearnedGapWeight times the expected true gap by the
// model; the first such in the ranking's order. The expected gap counts
// the model's uncertainty (that of the ranking's first split, which the
// equally fair splits share closely), so while the model knows little, the
// estimates barely tell splits apart and the teammates and the other
// categories decide as without results; the surer it gets, the more it
// decides. Closest when the chosen split is the closest by the results and
// the ranking's own first is not; MostMixed otherwise. Nothing is chosen
// when the model holds no result or only one split can come first.
PickSession::ChosenFirst ChooseByModel(const SplitRanking& ranking, const CategoryRatings& model,
                                       double weight = kLearnedGapWeight);

// A pick session's first choice by the results: ChooseByModel with the
// model of the ranking's category. Nothing to choose without results.
PickSession::FirstChoice ByModelChoice(std::shared_ptr<CategoryModels> models,
                                       double weight = kLearnedGapWeight);

}  // namespace parivo
