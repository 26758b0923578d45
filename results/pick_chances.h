// Each team's chance to win a pick by the model, as numbers and as the
// text the windows and the tool show.
#pragma once

#include <optional>
#include <string>

#include "pick/pick_history.h"
#include "results/rating_model.h"
#include "results/rating_posterior.h"

namespace parivo {

// "Team Alpha 52 %, Team Beta 48 %", or where games were drawn "Team Alpha
// 41 %, draw 22 %, Team Beta 37 %": each team's chance to win the pick by
// the model of its category, the players taken with their grades in the
// pick. Empty when the model holds no result yet, or is of another category.
std::string ChanceText(const CategoryRatings& model, const TeamPick& pick);
// The chances in whole percents as ChanceText shows them: adding up to 100
// (Team Beta's the rest), and, when the teams' chances are the same, the
// same for both (the draw's the rest then). Without a draw, its is 0.
struct ChancePercents {
  long alpha = 0, draw = 0, beta = 0;
};
ChancePercents WholePercents(const OutcomeChances& chances, bool withDraw);

// The same chances as numbers; none when ChanceText is empty.
std::optional<OutcomeChances> PickChances(const CategoryRatings& model, const TeamPick& pick);

}  // namespace parivo
