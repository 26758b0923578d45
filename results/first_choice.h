// The model's choice among the splits the grades find equally fair: a
// pick's first choice when results are known.
#pragma once

#include <cstddef>
#include <memory>

#include "pick/pick_session.h"
#include "pick/pick_types.h"
#include "results/rating_model.h"

namespace parivo {

// For a pick: among the splits of the ranking exactly as fair as its first
// and, like it, recent or not, the index of the one whose teams the model
// finds closest (the smallest difference of the estimated team strengths;
// the first such in the ranking's order). The grades cannot tell these
// splits apart; the estimates, which are not rounded, can. 0 when the
// model knows nothing of the ranking's category.
size_t ClosestSplitByModel(const SplitRanking& ranking, const CategoryRatings& model);

// A pick session's first choice by the results: ClosestSplitByModel with
// the model of the ranking's category. Nothing to choose without results.
PickSession::FirstChoice ClosestByModelChoice(std::shared_ptr<CategoryModels> models);

}  // namespace parivo
