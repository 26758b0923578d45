/*
 * Asks the rating model for a pick's chances and turns them into percents and text. PickChances
 * matches the players to the model's identities and builds the two sides, WholePercents rounds,
 * and ChanceText words the outcome. A pick the model cannot judge gives no chances, and so an
 * empty text.
 */
#include "results/pick_chances.h"

#include <cmath>
#include <utility>
#include <vector>

namespace parivo {

std::optional<OutcomeChances> PickChances(const CategoryRatings& model, const TeamPick& pick) {
  if (model.GamesWithResults() == 0 || pick.category != model.Category()) return std::nullopt;
  const size_t index = static_cast<size_t>(model.Category());
  std::vector<std::pair<int, std::string>> now;
  for (const PickedTeam* team : {&pick.alpha, &pick.beta})
    for (const PickedPlayer& player : team->players) now.emplace_back(player.slot, player.name);
  const std::vector<PlayerMatch> matches = model.Identities().MatchPlayers(now);
  // Runs through `matches` across both calls of sideOf, so the teams must be built in the order
  // their players were added to `now`.
  size_t next = 0;
  const auto sideOf = [&](const PickedTeam& team) {
    CategoryRatings::Side side;
    for (const PickedPlayer& player : team.players)
      side.emplace_back(matches[next++].key, player.ratings[index]);
    return side;
  };
  // Built in a statement of its own: the order in which arguments are evaluated is unspecified,
  // and Team Beta could otherwise take Team Alpha's matches.
  CategoryRatings::Side alpha = sideOf(pick.alpha);
  return model.Chances(alpha, sideOf(pick.beta));
}

// Rounding each share alone could miss 100. Chances of 0.396, 0.208 and 0.396 would give 40, 21
// and a rest of 39; the even case gives 40, 20 and 40.
ChancePercents WholePercents(const OutcomeChances& chances, bool withDraw) {
  const long alpha = std::lround(chances.alpha * 100);
  if (!withDraw) return {alpha, 0, 100 - alpha};
  // An even game reads even: both teams rounded alike, the draw the rest.
  if (std::abs(chances.alpha - chances.beta) < 1e-9) return {alpha, 100 - 2 * alpha, alpha};
  const long draw = std::lround(chances.draw * 100);
  return {alpha, draw, 100 - alpha - draw};
}

std::string ChanceText(const CategoryRatings& model, const TeamPick& pick) {
  const std::optional<OutcomeChances> chances = PickChances(model, pick);
  if (!chances) return {};
  const ChancePercents percents = WholePercents(*chances, model.HasDraws());
  if (!model.HasDraws())
    return "Team Alpha " + std::to_string(percents.alpha) + " %, Team Beta " +
           std::to_string(percents.beta) + " %";
  return "Team Alpha " + std::to_string(percents.alpha) + " %, draw " +
         std::to_string(percents.draw) + " %, Team Beta " + std::to_string(percents.beta) + " %";
}

}  // namespace parivo
