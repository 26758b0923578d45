/*
 * Checks how a model's chances for a pick become whole percents and one line of text. Made-up
 * histories and results feed a CategoryRatings model, and ChanceText then words a TeamPick built
 * from the same names and grades, compared with percents recomputed from the model. WholePercents
 * is tried on fixed chances first, then on those the model gives two equal sides.
 */
#include "results/pick_chances.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pick/pick_text.h"
#include "results/rating_model.h"
#include "results_fixtures.h"

namespace parivo {
namespace {

using namespace testing;

// The chance line reads the pick's players with their grades in the
// model's category, adds up to 100, and is empty without results or for
// another category.
TEST(PickChances, ChanceTextOfAPick) {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  // The same four players meet on ten nights and Team Alpha wins each time. Both sides have grades
  // 8 and 7, so a chance above 60 % can come only from the results.
  for (int night = 0; night < 10; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
  }
  const auto team = [](const std::vector<Player>& players) {
    PickedTeam out;
    for (const Player& p : players) {
      PickedPlayer picked;
      picked.name = p.name;
      picked.ratings[kShooter] = p.rating;
      out.players.push_back(picked);
    }
    return out;
  };
  TeamPick pick;
  pick.category = RatingCategory::Shooter;
  pick.alpha = team({{"Kim", 8}, {"Ann", 7}});
  pick.beta = team({{"Rex", 8}, {"Bo", 7}});
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  // Beta's percent is 100 minus the rounded alpha, not rounded by itself: 62.5 and 37.5 would both
  // round up, to 63 and 38, and make 101.
  const long alpha =
      std::lround(100 * model.ChanceAlphaWins({{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}));
  EXPECT_EQ(ChanceText(model, pick), "Team Alpha " + std::to_string(alpha) + " %, Team Beta " +
                                         std::to_string(100 - alpha) + " %");
  EXPECT_GT(alpha, 60);

  // Where games were drawn, three chances, adding up to 100.
  std::vector<GameResult> withDraws = results;
  withDraws[3].outcome = withDraws[6].outcome = GameOutcome::Draw;
  const CategoryRatings drawn(RatingCategory::Shooter, history, withDraws);
  const OutcomeChances c = drawn.Chances({{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}});
  const long a = std::lround(100 * c.alpha), d = std::lround(100 * c.draw);
  EXPECT_EQ(ChanceText(drawn, pick), "Team Alpha " + std::to_string(a) + " %, draw " +
                                         std::to_string(d) + " %, Team Beta " +
                                         std::to_string(100 - a - d) + " %");
  EXPECT_GT(d, 5);

  pick.category = RatingCategory::Strategy;
  EXPECT_EQ(ChanceText(model, pick), "");
  const CategoryRatings none(RatingCategory::Shooter, history, {});
  pick.category = RatingCategory::Shooter;
  EXPECT_EQ(ChanceText(none, pick), "");
}

// Whole percents add up to 100, and an even game stays even whatever the
// rounding of the draw.
TEST(PickChances, WholePercentsOfEvenAndUnevenGames) {
  // Rounding each chance alone can miss 100. 41.6, 16.8 and 41.6 would give 42, 17 and 42, one too
  // many, so the draw drops to 16; 41.4, 17.2 and 41.4 would give 99, so the draw rises to 18.
  // Without draws beta takes the rest: 67.5 becomes 68 and leaves 32.
  const struct {
    OutcomeChances chances;
    bool withDraw;
    ChancePercents expected;
  } cases[] = {
      {{0.416, 0.168, 0.416}, true, {42, 16, 42}}, {{0.414, 0.172, 0.414}, true, {41, 18, 41}},
      {{0.5, 0, 0.5}, false, {50, 0, 50}},         {{0.416, 0.170, 0.414}, true, {42, 17, 41}},
      {{0.675, 0, 0.325}, false, {68, 0, 32}},
  };
  for (const auto& c : cases) {
    const ChancePercents got = WholePercents(c.chances, c.withDraw);
    EXPECT_EQ(got.alpha, c.expected.alpha) << c.chances.alpha;
    EXPECT_EQ(got.draw, c.expected.draw) << c.chances.alpha;
    EXPECT_EQ(got.beta, c.expected.beta) << c.chances.alpha;
    EXPECT_EQ(got.alpha + got.draw + got.beta, 100);
  }
  // From the model: equal sides after drawn games read the same for both.
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (int night = 0; night < 6; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 8}}, {{"Rex", 8}}));
    results.push_back(Result(history.back(), night % 3 == 0   ? GameOutcome::Draw
                                             : night % 3 == 1 ? GameOutcome::AlphaWon
                                                              : GameOutcome::BetaWon));
  }
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  ASSERT_TRUE(model.HasDraws());
  // Ann and Bo are not in this history, so the model has only their equal grade 7 to go by.
  const OutcomeChances even = model.Chances({{"Ann", 7}}, {{"Bo", 7}});
  const ChancePercents percents = WholePercents(even, true);
  EXPECT_EQ(percents.alpha, percents.beta);
  EXPECT_EQ(percents.alpha + percents.draw + percents.beta, 100);
}

}  // namespace
}  // namespace parivo
