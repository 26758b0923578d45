#include "results/first_choice.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace parivo {
namespace {

// A split's teams as the model's sides.
std::pair<CategoryRatings::Side, CategoryRatings::Side> SidesOf(
    const SplitRanking& ranking, const RankedSplit& split,
    const std::vector<PlayerMatch>& matches) {
  const size_t index = static_cast<size_t>(ranking.category);
  std::pair<CategoryRatings::Side, CategoryRatings::Side> sides;
  for (size_t p = 0; p < ranking.players.size(); ++p) {
    const uint16_t bit = static_cast<uint16_t>(1u << (ranking.players[p].slot - 1));
    const auto player = std::pair{matches[p].key, ranking.players[p].ratings[index]};
    if (split.alphaSlots & bit) sides.first.push_back(player);
    if (split.betaSlots & bit) sides.second.push_back(player);
  }
  return sides;
}

}  // namespace

double ExpectedAbsoluteGap(double mean, double variance) {
  const double m = std::abs(mean);
  if (variance <= 0) return m;
  const double sd = std::sqrt(variance);
  return sd * std::sqrt(2 / std::numbers::pi) * std::exp(-m * m / (2 * variance)) +
         m * std::erf(m / (sd * std::numbers::sqrt2));
}

PickSession::ChosenFirst ChooseByModel(const SplitRanking& ranking, const CategoryRatings& model,
                                       double weight) {
  if (model.GamesWithResults() == 0 || !CanComeFirst(ranking, 1)) return {};
  const size_t index = static_cast<size_t>(ranking.category);
  std::vector<std::pair<int, std::string>> now;
  for (const PickPlayer& p : ranking.players) now.emplace_back(p.slot, p.name);
  const std::vector<PlayerMatch> matches = model.Identities().MatchPlayers(now);
  std::vector<double> means;
  for (size_t p = 0; p < ranking.players.size(); ++p)
    means.push_back(model.Estimate(matches[p].key, ranking.players[p].ratings[index]).mean);
  // One variance for all: finding each split's own would solve against the
  // posterior once per split, and equally fair splits of the same players
  // are about as uncertain.
  const auto [alpha, beta] = SidesOf(ranking, ranking.splits.front(), matches);
  const double variance = model.Gap(alpha, beta).variance;

  PickSession::ChosenFirst chosen{0, FirstChosenBy::Closest};
  double bestScore = 0, chosenGap = 0, closestGap = 0, firstGap = 0;
  for (size_t i = 0; CanComeFirst(ranking, i); ++i) {
    double mean = 0;
    for (size_t p = 0; p < ranking.players.size(); ++p) {
      const uint16_t bit = static_cast<uint16_t>(1u << (ranking.players[p].slot - 1));
      if (ranking.splits[i].alphaSlots & bit) mean += means[p];
      if (ranking.splits[i].betaSlots & bit) mean -= means[p];
    }
    const double gap = ExpectedAbsoluteGap(mean, variance);
    const double score = ranking.splits[i].preference + weight * gap;
    if (i == 0 || score < bestScore) {
      chosen.index = i;
      bestScore = score;
      chosenGap = gap;
    }
    if (i == 0) firstGap = gap;
    if (i == 0 || gap < closestGap) closestGap = gap;
  }
  // The results decided when they put their closest split in the place of
  // one the ranking prefers; otherwise the teammates and the other
  // categories did, among splits the results find about as close (or
  // exactly as close, or the closest is the ranking's own first).
  constexpr double kSame = 1e-9;
  if (chosenGap > closestGap + kSame || firstGap <= closestGap + kSame)
    chosen.by = FirstChosenBy::MostMixed;
  return chosen;
}

PickSession::FirstChoice ByModelChoice(std::shared_ptr<CategoryModels> models, double weight) {
  if (!models || !models->HasResults()) return {};
  return [models = std::move(models), weight](const SplitRanking& ranking) {
    return ChooseByModel(ranking, models->Of(ranking.category), weight);
  };
}

}  // namespace parivo
