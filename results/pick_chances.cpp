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
  size_t next = 0;
  const auto sideOf = [&](const PickedTeam& team) {
    CategoryRatings::Side side;
    for (const PickedPlayer& player : team.players)
      side.emplace_back(matches[next++].key, player.ratings[index]);
    return side;
  };
  CategoryRatings::Side alpha = sideOf(pick.alpha);
  return model.Chances(alpha, sideOf(pick.beta));
}

std::string ChanceText(const CategoryRatings& model, const TeamPick& pick) {
  const std::optional<OutcomeChances> chances = PickChances(model, pick);
  if (!chances) return {};
  // Rounded so that they always add up to 100.
  const long alphaPercent = std::lround(chances->alpha * 100);
  if (!model.HasDraws())
    return "Team Alpha " + std::to_string(alphaPercent) + " %, Team Beta " +
           std::to_string(100 - alphaPercent) + " %";
  const long drawPercent = std::lround(chances->draw * 100);
  return "Team Alpha " + std::to_string(alphaPercent) + " %, draw " + std::to_string(drawPercent) +
         " %, Team Beta " + std::to_string(100 - alphaPercent - drawPercent) + " %";
}

}  // namespace parivo
