#include "results/first_choice.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace parivo {

size_t ClosestSplitByModel(const SplitRanking& ranking, const CategoryRatings& model) {
  if (ranking.splits.empty() || model.GamesWithResults() == 0) return 0;
  const size_t index = static_cast<size_t>(ranking.category);
  std::vector<std::pair<int, std::string>> now;
  for (const PickPlayer& p : ranking.players) now.emplace_back(p.slot, p.name);
  const std::vector<PlayerMatch> matches = model.Identities().MatchPlayers(now);
  std::vector<double> means;
  for (size_t i = 0; i < ranking.players.size(); ++i)
    means.push_back(model.Estimate(matches[i].key, ranking.players[i].ratings[index]).mean);
  const auto gap = [&](const RankedSplit& split) {
    double total = 0;
    for (size_t i = 0; i < ranking.players.size(); ++i) {
      const uint16_t bit = static_cast<uint16_t>(1u << (ranking.players[i].slot - 1));
      if (split.alphaSlots & bit) total += means[i];
      if (split.betaSlots & bit) total -= means[i];
    }
    return std::abs(total);
  };
  size_t best = 0;
  double bestGap = gap(ranking.splits.front());
  for (size_t i = 1; CanComeFirst(ranking, i); ++i) {
    if (const double g = gap(ranking.splits[i]); g < bestGap) {
      best = i;
      bestGap = g;
    }
  }
  return best;
}

PickSession::FirstChoice ClosestByModelChoice(std::shared_ptr<CategoryModels> models) {
  if (!models || !models->HasResults()) return {};
  return [models = std::move(models)](const SplitRanking& ranking) {
    return ClosestSplitByModel(ranking, models->Of(ranking.category));
  };
}

}  // namespace parivo
