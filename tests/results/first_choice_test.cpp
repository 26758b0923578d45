#include "results/first_choice.h"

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

// What keeping Kim and Rex together again costs: a pair that shared a team
// in most of the last games (PairCost), beside splits that cost nothing.
constexpr int32_t kTogetherCost = 24;

// Four players at the same grade and their three splits, all equally fair
// and fresh, in the ranking's order: Kim with Ann, Kim with Bo (both cost
// nothing), then Kim with Rex (kTogetherCost).
struct FourPlayers {
  SplitRanking ranking;

  FourPlayers() {
    const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo"};
    for (int slot = 1; slot <= 4; ++slot) {
      PickPlayer player{slot, names[slot - 1], {}};
      player.ratings[kShooter] = 8;
      ranking.players.push_back(player);
    }
    ranking.category = RatingCategory::Shooter;
    ranking.fairIn = FairIn::Played;
    const auto split = [](uint16_t alpha, int32_t preference) {
      RankedSplit s;
      s.alphaSlots = alpha;
      s.betaSlots = static_cast<uint16_t>(0b1111 & ~alpha);
      s.equallyFair = 3;
      s.preference = preference;
      return s;
    };
    ranking.splits = {split(0b0101, 0), split(0b1001, 0), split(0b0011, kTogetherCost)};
  }
};

// Kim won with Ann and with Bo against Rex: by the results Kim is strong
// and Rex weak, so Kim with Rex is the closest split, the one that keeps
// the least mixed teammates together.
std::vector<std::pair<KeptSplit, GameOutcome>> KimBeatsRex() {
  return {{Game(0, {{"Kim", 8}, {"Ann", 8}}, {{"Rex", 8}, {"Bo", 8}}), GameOutcome::AlphaWon},
          {Game(24, {{"Kim", 8}, {"Bo", 8}}, {{"Rex", 8}, {"Ann", 8}}), GameOutcome::AlphaWon}};
}

CategoryRatings ModelOf(const std::vector<std::pair<KeptSplit, GameOutcome>>& games) {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (const auto& [game, outcome] : games) {
    history.push_back(game);
    results.push_back(Result(game, outcome));
  }
  return CategoryRatings(RatingCategory::Shooter, history, results);
}

// A split's expected true gap as the choice weighs it: its own estimated
// gap with the uncertainty of the ranking's first split.
double ExpectedGap(const SplitRanking& ranking, size_t index, const CategoryRatings& model) {
  const auto sides = [&](const RankedSplit& split) {
    std::pair<CategoryRatings::Side, CategoryRatings::Side> s;
    for (const PickPlayer& p : ranking.players) {
      const uint16_t bit = static_cast<uint16_t>(1u << (p.slot - 1));
      (split.alphaSlots & bit ? s.first : s.second).emplace_back(p.name, 8);
    }
    return s;
  };
  const auto [firstAlpha, firstBeta] = sides(ranking.splits.front());
  const auto [alpha, beta] = sides(ranking.splits[index]);
  return ExpectedAbsoluteGap(model.Gap(alpha, beta).mean,
                             model.Gap(firstAlpha, firstBeta).variance);
}

// Two games say little: the teammates keep Kim and Rex apart. Results
// that leave no doubt take the closest split. The trade turns exactly
// where a point of expected gap outweighs the teammates' cost.
TEST(FirstChoice, TheLearnedGapIsWeighedAgainstTheTeammates) {
  const FourPlayers four;
  const CategoryRatings model = ModelOf(KimBeatsRex());
  const double closeGap = ExpectedGap(four.ranking, 2, model);
  const double mixedGap = ExpectedGap(four.ranking, 0, model);
  ASSERT_LT(closeGap, mixedGap) << "Kim with Rex is the closest by the results";
  ASSERT_NEAR(mixedGap, ExpectedGap(four.ranking, 1, model), 1e-9);

  PickSession::ChosenFirst chosen = ChooseByModel(four.ranking, model);
  EXPECT_EQ(chosen.index, 0u);
  EXPECT_EQ(chosen.by, FirstChosenBy::MostMixed);

  // The weight at which the teammates' cost and the gap balance.
  const double turn = kTogetherCost / (mixedGap - closeGap);
  chosen = ChooseByModel(four.ranking, model, turn * (1 - 1e-6));
  EXPECT_EQ(chosen.index, 0u);
  EXPECT_EQ(chosen.by, FirstChosenBy::MostMixed);
  chosen = ChooseByModel(four.ranking, model, turn * (1 + 1e-6));
  EXPECT_EQ(chosen.index, 2u);
  EXPECT_EQ(chosen.by, FirstChosenBy::Closest);

  // Forty games of the same kind: the model is sure, and decides.
  std::vector<std::pair<KeptSplit, GameOutcome>> many;
  for (int night = 0; night < 20; ++night)
    for (const auto& [game, outcome] : KimBeatsRex())
      many.emplace_back(Game(night * 48 + static_cast<int>(many.size() % 2) * 24,
                             {{game.sides[0][0], 8}, {game.sides[0][1], 8}},
                             {{game.sides[1][0], 8}, {game.sides[1][1], 8}}),
                        outcome);
  chosen = ChooseByModel(four.ranking, ModelOf(many));
  EXPECT_EQ(chosen.index, 2u);
  EXPECT_EQ(chosen.by, FirstChosenBy::Closest);
}

// Nothing to choose: no results, or one split that can come first. When
// the ranking's own first is also the closest, the teammates decided.
TEST(FirstChoice, ChoosesOnlyWhereThereIsAChoice) {
  FourPlayers four;
  EXPECT_EQ(ChooseByModel(four.ranking, ModelOf({})).by, FirstChosenBy::Ranking);
  EXPECT_FALSE(ByModelChoice(
      std::make_shared<CategoryModels>(std::vector<KeptSplit>{}, std::vector<GameResult>{})));
  const CategoryRatings model = ModelOf(KimBeatsRex());
  SplitRanking recentRest = four.ranking;
  recentRest.splits[1].recent = recentRest.splits[2].recent = true;
  EXPECT_EQ(ChooseByModel(recentRest, model).by, FirstChosenBy::Ranking);

  std::swap(four.ranking.splits[0], four.ranking.splits[2]);
  const PickSession::ChosenFirst chosen = ChooseByModel(four.ranking, model, 1e6);
  EXPECT_EQ(chosen.index, 0u);
  EXPECT_EQ(chosen.by, FirstChosenBy::MostMixed);
}

// Through a Pick Teams session: the choice comes first whatever number
// orders the splits, says who decided, and "Another" still shows every
// equally fair split once before a less fair one, without the words.
TEST(FirstChoice, ThePickSessionShowsTheChoiceFirstAndSaysWhoDecided) {
  Roster roster;
  const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo"};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot <= 4);
    for (RatingCategory c : kAllCategories) roster.SetRating(slot, c, 0);
  }
  for (int slot = 1; slot <= 4; ++slot) {
    roster.SetName(slot, names[slot - 1]);
    roster.SetRating(slot, RatingCategory::Shooter, 8);
  }
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (int night = 0; night < 20; ++night) {
    for (const auto& [game, outcome] : KimBeatsRex()) {
      history.push_back(Game(static_cast<int>(history.size()) * 24,
                             {{game.sides[0][0], 8}, {game.sides[0][1], 8}},
                             {{game.sides[1][0], 8}, {game.sides[1][1], 8}}));
      results.push_back(Result(history.back(), outcome));
    }
  }
  std::set<std::string> firsts;
  for (uint64_t number = 1; number <= 6; ++number) {
    // No recent splits: every split can come first.
    PickSession session(roster, RatingCategory::Shooter, PickRules{}, {}, number);
    session.SetFirstChoice(ByModelChoice(std::make_shared<CategoryModels>(history, results)));
    const TeamPick first = session.Current();
    ASSERT_EQ(first.equallyFair, 3);
    firsts.insert(PickText(first).substr(0, PickText(first).find("Team Beta")));
    EXPECT_EQ(first.alpha.players[1].name, "Rex") << PickText(first);
    EXPECT_TRUE(session.Standing() == "1 of 3 equally fair splits; the closest by the results" ||
                session.Standing() ==
                    "1 of 3 equally fair splits; the most mixed and balanced of those the "
                    "results find about as close")
        << session.Standing();
    std::set<std::string> shown;
    for (int step = 0; step < first.equallyFair; ++step) {
      shown.insert(PickText(session.Current()));
      if (step > 0) {
        EXPECT_EQ(session.Current().chosenBy, FirstChosenBy::Ranking);
      }
      session.Another();
    }
    EXPECT_EQ(shown.size(), 3u);
  }
  EXPECT_EQ(firsts.size(), 1u) << "the results, not the number, decide";
}

}  // namespace
}  // namespace parivo
