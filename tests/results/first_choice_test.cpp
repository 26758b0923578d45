#include "results/first_choice.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pick/pick_session.h"
#include "results/rating_model.h"
#include "results_fixtures.h"

namespace parivo {
namespace {

using namespace testing;

// With results, a Pick Teams session shows first the equally fair split the
// model finds closest, whatever number orders the splits, and "Another"
// still shows every equally fair split once before a less fair one.
TEST(FirstChoice, ThePickSessionShowsTheClosestSplitByTheModelFirst) {
  // Six players at the same grade: every split of three against three is
  // equally fair by the grades. Two-a-side games tell them apart.
  Roster roster;
  const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo", "Cy", "Dee"};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot <= 6);
    for (RatingCategory c : kAllCategories) roster.SetRating(slot, c, 0);
  }
  for (int slot = 1; slot <= 6; ++slot) {
    roster.SetName(slot, names[slot - 1]);
    roster.SetRating(slot, RatingCategory::Shooter, 8);
  }
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  const std::vector<std::pair<std::vector<Player>, std::vector<Player>>> games = {
      {{{"Kim", 8}, {"Rex", 8}}, {{"Ann", 8}, {"Bo", 8}}},
      {{{"Kim", 8}, {"Ann", 8}}, {{"Rex", 8}, {"Cy", 8}}},
      {{{"Kim", 8}, {"Cy", 8}}, {{"Bo", 8}, {"Dee", 8}}},
      {{{"Rex", 8}, {"Dee", 8}}, {{"Ann", 8}, {"Bo", 8}}},
  };
  for (size_t g = 0; g < games.size(); ++g) {
    history.push_back(Game(static_cast<int>(g) * 24, games[g].first, games[g].second));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
  }
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  const auto modelGap = [&](const TeamPick& pick) {
    CategoryRatings::Side alpha, beta;
    for (const PickedPlayer& p : pick.alpha.players) alpha.emplace_back(p.name, 8);
    for (const PickedPlayer& p : pick.beta.players) beta.emplace_back(p.name, 8);
    return std::abs(model.Gap(alpha, beta).mean);
  };
  std::set<std::string> firsts;
  for (uint64_t number = 1; number <= 8; ++number) {
    PickSession plain(roster, RatingCategory::Shooter, PickRules{}, history, number);
    PickSession session(roster, RatingCategory::Shooter, PickRules{}, history, number);
    session.SetFirstChoice(ByModelChoice(std::make_shared<CategoryModels>(history, results)));
    const TeamPick first = session.Current();
    firsts.insert(PickText(first));
    std::set<std::string> shown;
    for (int step = 0; step < first.equallyFair; ++step) {
      const TeamPick pick = session.Current();
      EXPECT_EQ(pick.key, first.key);
      EXPECT_LE(modelGap(first), modelGap(pick) + 1e-9);
      shown.insert(PickText(pick));
      session.Another();
    }
    EXPECT_EQ(shown.size(), static_cast<size_t>(first.equallyFair));
    EXPECT_EQ(session.Position(), first.equallyFair % session.Ranking().splits.size());
    EXPECT_EQ(plain.Ranking().splits.size(), session.Ranking().splits.size());
  }
  EXPECT_EQ(firsts.size(), 1u) << "the model's choice, not the number, decides";
  // Without results the session keeps the ranking's own order.
  EXPECT_FALSE(ByModelChoice(std::make_shared<CategoryModels>(history, std::vector<GameResult>{})));
}

}  // namespace
}  // namespace parivo
