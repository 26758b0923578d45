#include "results/rating_model.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "results/kept_games.h"
#include "results_fixtures.h"

namespace parivo {
namespace {

using namespace testing;

// The hand-worked cases of the Bradley-Terry posterior with s = 4 and a
// prior standard deviation of 2, two players of rating 8 playing one game.
// A win moves each by d with d / 4 = (1 - p) / 4, p = 1 / (1 + exp(-2d / 4)):
// d = 0.44465, and the variance is (4 + 1 / (2 p (1 - p) / 16 + 1/4)) / 2.
// One drawn game: the draw leaves both means, and the negative Hessian is
//   [[w + 1/4, -w], [-w, w + 1/4]],  w = (P(Alpha) + P(Beta)) / (4 s^2)
// = (2 / (2 + nu)) / 64 at a gap of 0. Davidson's nu (draw_weight.h) starts
// at 12/25 from the share drawn with the prior's, 6 / 31, the game's gap
// then has variance 2 / (1/4 + 2 w) = 7.267399 there, and nu makes the
// prior's 30 even games' chances, 30 nu / (2 + nu), and the game's over
// its gap's uncertainty add up to the draw and the prior's 5:
// nu = 0.480798, worked out apart by the trapezoid rule on a fine grid.
// The inverse's diagonal, (w + 1/4) / (1/4 (2 w + 1/4)), is then 1.953690^2.
TEST(RatingModel, MatchesHandWorkedOneGameCases) {
  const ModelConstants constants{4.0, 2.0, 0.8, 1.0};
  const KeptSplit game = Game(0, {{"Kim", 8}}, {{"Rex", 8}});
  struct Case {
    GameOutcome outcome;
    double kim, rex, sd;
  } cases[] = {
      {GameOutcome::Draw, 8, 8, 1.953690},
      {GameOutcome::AlphaWon, 8.44465, 7.55535, 1.94427},
      {GameOutcome::BetaWon, 7.55535, 8.44465, 1.94427},
  };
  for (const Case& c : cases) {
    const CategoryRatings model(RatingCategory::Shooter, {game}, {Result(game, c.outcome)},
                                constants);
    const RatingEstimate kim = model.Estimate("Kim", 8), rex = model.Estimate("Rex", 8);
    EXPECT_NEAR(kim.mean, c.kim, 1e-4) << OutcomeWord(c.outcome);
    EXPECT_NEAR(rex.mean, c.rex, 1e-4) << OutcomeWord(c.outcome);
    EXPECT_NEAR(kim.sd, c.sd, 1e-4) << OutcomeWord(c.outcome);
    EXPECT_NEAR(rex.sd, c.sd, 1e-4) << OutcomeWord(c.outcome);
    EXPECT_EQ(kim.games, 1);
    EXPECT_EQ(kim.won + kim.lost + kim.drawn, 1);
  }
  // The gap of the two: its variance comes from the whole posterior,
  // a' H^-1 a with a = (1, -1), and H a = (1/4 + 2 w) a.
  // It is smaller than the two variances added, which would treat a game
  // between them as telling nothing about how they compare.
  const CategoryRatings draw(RatingCategory::Shooter, {game}, {Result(game, GameOutcome::Draw)},
                             constants);
  const CategoryRatings::GapEstimate gap = draw.Gap({{"Kim", 8}}, {{"Rex", 8}});
  EXPECT_NEAR(gap.mean, 0, 1e-9);
  EXPECT_NEAR(gap.variance, 7.267613, 1e-6);  // 2 / (1/4 + 2 w) at the fitted nu
  // One drawn game states a draw chance near the prior's one in six for the
  // next game between the two: Davidson's chance at nu = 0.480798 averaged
  // over the gap's normal uncertainty, worked out apart by the trapezoid
  // rule: 0.185766, against 0.193808 at the gap's mean.
  const OutcomeChances again = draw.Chances({{"Kim", 8}}, {{"Rex", 8}});
  EXPECT_NEAR(again.draw, 0.18576593, 1e-7);
  EXPECT_NEAR(again.alpha, 0.40711703, 1e-7);
  EXPECT_NEAR(again.beta, again.alpha, 1e-12);
  // A player the results never saw adds the prior's variance.
  const CategoryRatings::GapEstimate withNew = draw.Gap({{"Kim", 8}}, {{"Nel", 5}});
  EXPECT_NEAR(withNew.mean, 3, 1e-9);
  EXPECT_NEAR(withNew.variance, 1.953690 * 1.953690 + 4, 1e-5);

  // Davidson's model with a win and a draw between the two: Kim's move k
  // maximises, given nu,
  //   u - 2 log(e^u + e^-u + nu) - k^2 / 4,  u = 2 k / (2 s) = k / 4,
  // so (1 - 2 m) / 4 = k / 2 with m = (e^u - e^-u) / Z. Each game weighs
  // W = var(o) / 64, var(o) = (e^u + e^-u) / Z - m^2, and the gap of either
  // game has variance 2 / (1/4 + 4 W). nu starts at 6/13 (the share drawn
  // with the prior's, 6 / 32), where k = 0.415766 and that variance is
  // 6.658033; then nu, given k, makes the draw chances of both games over
  // that variance and the prior's 30 even games' add up to the draw and the
  // prior's 5:
  //   2 E[nu / (e^u + e^-u + nu)] + 30 nu / (2 + nu) = 6,
  // in turn with k. Together (worked apart by the trapezoid rule):
  // nu = 0.463042, k = 0.415808. Kim's variance is A / (A^2 - B^2),
  // A = 2 W + 1/4, B = 2 W: 1.914335^2.
  const KeptSplit second = Game(1, {{"Kim", 8}}, {{"Rex", 8}});
  const CategoryRatings both(
      RatingCategory::Shooter, {game, second},
      {Result(game, GameOutcome::AlphaWon), Result(second, GameOutcome::Draw)}, constants);
  EXPECT_NEAR(both.Estimate("Kim", 8).mean, 8.415808, 1e-6);
  EXPECT_NEAR(both.Estimate("Rex", 8).mean, 7.584192, 1e-6);
  EXPECT_NEAR(both.Estimate("Kim", 8).sd, 1.914335, 1e-6);
  EXPECT_NEAR(both.Gap({{"Kim", 8}}, {{"Rex", 8}}).variance, 6.658707, 1e-6);
  // The three chances add up to 1; a draw is likelier between equal sides.
  const OutcomeChances even = both.Chances({{"Ann", 5}}, {{"Bo", 5}}),
                       uneven = both.Chances({{"Ann", 12}}, {{"Bo", 2}});
  EXPECT_NEAR(even.alpha + even.draw + even.beta, 1, 1e-12);
  EXPECT_NEAR(even.alpha, even.beta, 1e-12);
  // nu / (2 + nu) = 0.1880 at an even gap, a little less over the gap's
  // uncertainty (two unknown players: variance 8).
  EXPECT_LT(even.draw, 0.463042 / 2.463042);
  EXPECT_GT(even.draw, 0.15);
  EXPECT_GT(even.draw, uneven.draw);
  EXPECT_GT(uneven.alpha, 0.7);

  // Other categories know nothing of it.
  EXPECT_EQ(CategoryRatings(RatingCategory::Strategy, {game}, {Result(game, GameOutcome::AlphaWon)})
                .GamesWithResults(),
            0);
}

// A score counts instead of who won: its empirical logit m = log((a + 1/2)
// / (b + 1/2)) is normal about the gap over roundScale (9), with variance
// v = luck^2 + 1 / (a + 1/2) + 1 / (b + 1/2), luck 0.5. Two players of
// rating 8, prior standard deviation 2, one game: the log posterior in
// Kim's and Rex's moves k and r is
//   -(m - (k - r) / 9)^2 / (2 v) - (k^2 + r^2) / 8,
// a normal, so with c = 1 / (81 v) the negative Hessian is
// [[c + 1/4, -c], [-c, c + 1/4]], Kim moves by k = (m / (9 v)) / (2 c + 1/4)
// and Rex by -k, and each has variance (c + 1/4) / ((c + 1/4)^2 - c^2).
// A logit past that of 12:0, log 25, counts as 12:0: m = +-log 25 and
// v = 0.25 + 1 / 12.5 + 1 / 0.5 = 2.33, so 30:0, 100:0 and 999999:0 all
// move Kim by (log 25 / 20.97) / (2 / 188.73 + 1/4) = 0.58903.
TEST(RatingModel, MatchesHandWorkedScoreCases) {
  const ModelConstants constants{4.0, 2.0, 0.8, 1.0, 9.0, 0.5};
  const KeptSplit game = Game(0, {{"Kim", 8}}, {{"Rex", 8}});
  struct Case {
    GameOutcome outcome;
    int alpha, beta;
  } cases[] = {
      {GameOutcome::AlphaWon, 3, 1},      {GameOutcome::AlphaWon, 30, 0},
      {GameOutcome::BetaWon, 2, 7},       {GameOutcome::Draw, 9, 9},
      {GameOutcome::Draw, 0, 0},          {GameOutcome::AlphaWon, 3000, 1000},
      {GameOutcome::AlphaWon, 12, 0},     {GameOutcome::AlphaWon, 100, 0},
      {GameOutcome::AlphaWon, 999999, 0}, {GameOutcome::BetaWon, 0, 100},
  };
  double lastSd = 0;
  for (const Case& c : cases) {
    GameResult result = Result(game, c.outcome);
    result.score = GameScore{c.alpha, c.beta};
    const CategoryRatings model(RatingCategory::Shooter, {game}, {result}, constants);
    double m = std::log((c.alpha + 0.5) / (c.beta + 0.5)),
           v = 0.25 + 1 / (c.alpha + 0.5) + 1 / (c.beta + 0.5);
    if (std::abs(m) > std::log(25.0)) {
      m = std::copysign(std::log(25.0), m);
      v = 2.33;
    }
    const double k = 1 / (81 * v);
    const double move = (m / (9 * v)) / (2 * k + 0.25);
    const double variance = (k + 0.25) / ((k + 0.25) * (k + 0.25) - k * k);
    const RatingEstimate kim = model.Estimate("Kim", 8), rex = model.Estimate("Rex", 8);
    const std::string label = std::to_string(c.alpha) + ":" + std::to_string(c.beta);
    EXPECT_NEAR(kim.mean, 8 + move, 1e-9) << label;
    EXPECT_NEAR(rex.mean, 8 - move, 1e-9) << label;
    EXPECT_NEAR(kim.sd, std::sqrt(variance), 1e-9) << label;
    EXPECT_NEAR(rex.sd, std::sqrt(variance), 1e-9) << label;
    EXPECT_EQ(kim.won + kim.lost + kim.drawn, 1) << label;
    if (c.beta == 0 && c.alpha >= 30) {
      EXPECT_NEAR(kim.mean, 8.58903, 1e-5) << label;
    }
    if (c.alpha == 3000) lastSd = kim.sd;
  }
  // The luck term: however many rounds, one game cannot make the estimate
  // surer than a game with luck alone allows (v at least 0.25).
  const double floorK = 1 / (81 * 0.25);
  EXPECT_GT(
      lastSd,
      std::sqrt((floorK + 0.25) / ((floorK + 0.25) * (floorK + 0.25) - floorK * floorK)) - 1e-12);

  // A score says more than the winner alone, and a larger one more still;
  // without a score, the winner counts as before (MatchesHandWorkedOneGameCases).
  const auto kimAfter = [&](std::optional<GameScore> score) {
    GameResult result = Result(game, GameOutcome::AlphaWon);
    result.score = score;
    return CategoryRatings(RatingCategory::Shooter, {game}, {result}, constants)
        .Estimate("Kim", 8)
        .mean;
  };
  EXPECT_NEAR(kimAfter(std::nullopt), 8.44465, 1e-4);
  EXPECT_LT(kimAfter(GameScore{7, 6}), kimAfter(GameScore{12, 0}));
  EXPECT_LT(kimAfter(GameScore{3, 0}), kimAfter(GameScore{30, 0}));
}

// One mistyped score in a game of four a side: 100:0 (meant 10:0) moves
// no rating further than 12:0 would, so it suggests nothing 12:0 does not.
TEST(RatingModel, ATypedScoreSuggestsNoMoreThanTwelveToNothing) {
  const KeptSplit game = Game(0, {{"Kim", 8}, {"Ann", 7}, {"Bo", 9}, {"Cy", 6}},
                              {{"Rex", 8}, {"Dee", 7}, {"Eve", 9}, {"Fay", 6}});
  const auto estimates = [&](GameScore score) {
    GameResult result = Result(game, GameOutcome::AlphaWon);
    result.score = score;
    const CategoryRatings model(RatingCategory::Shooter, {game}, {result});
    std::vector<double> means;
    for (const char* name : {"Kim", "Ann", "Bo", "Cy", "Rex", "Dee", "Eve", "Fay"})
      means.push_back(model.Estimate(name, 8).mean);
    return means;
  };
  const std::vector<double> twelve = estimates({12, 0});
  for (const GameScore typo : {GameScore{100, 0}, GameScore{999999, 0}, GameScore{37, 0}}) {
    const std::vector<double> typed = estimates(typo);
    for (size_t i = 0; i < typed.size(); ++i) EXPECT_NEAR(typed[i], twelve[i], 1e-12);
  }
  // Below the cap a bigger score still says more.
  EXPECT_LT(estimates({10, 0})[0], twelve[0]);
}

// A grade set by hand far from the estimate is the user's new belief: the
// player's estimate starts again from it, with only the games after it.
TEST(RatingModel, AHandChangedGradeStartsAFreshEstimate) {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (int night = 0; night < 6; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
  }
  const CategoryRatings before(RatingCategory::Shooter, history, results);
  const RatingEstimate learned = before.Estimate("Kim", 8);
  EXPECT_GT(learned.mean, 8.5);
  EXPECT_EQ(learned.games, 6);
  // Set by hand to 3, not yet played: the grade itself, no games behind it.
  const RatingEstimate hand = before.Estimate("Kim", 3);
  EXPECT_EQ(hand.mean, 3);
  EXPECT_EQ(hand.games, 0);
  // A grade within a point of the estimate follows it: still the learned one.
  EXPECT_EQ(before.Estimate("Kim", 9).games, 6);

  // Kept with 3 and played twice: two games behind a mean near 3, while
  // Rex, who never changed, keeps all eight.
  for (int night = 6; night < 8; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 3}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}));
    results.push_back(Result(history.back(), GameOutcome::Draw));
  }
  const CategoryRatings after(RatingCategory::Shooter, history, results);
  const RatingEstimate fresh = after.Estimate("Kim", 3);
  EXPECT_EQ(fresh.games, 2);
  EXPECT_NEAR(fresh.mean, 3, 1.0);
  EXPECT_EQ(after.Estimate("Rex", 8).games, 8);
}

// A changed grade is the organiser's own, and starts the player again,
// only when it went more than a point past the estimate; a move towards
// the estimate keeps the player's games however short of it it stops. The
// same rule for a grade recorded with a later game and for the grade now.
TEST(RatingModel, HandChangesTable) {
  const auto nights = [](GameOutcome outcome, int count) {
    std::pair<std::vector<KeptSplit>, std::vector<GameResult>> played;
    for (int night = 0; night < count; ++night) {
      played.first.push_back(Game(night * 24, {{"Kim", 8}}, {{"Rex", 8}}));
      played.second.push_back(Result(played.first.back(), outcome));
    }
    return played;
  };
  // Draws leave Kim's estimate at exactly 8; wins lift it to 10.something.
  const auto [drawn, drawResults] = nights(GameOutcome::Draw, 4);
  const auto [won, winResults] = nights(GameOutcome::AlphaWon, 7);
  const double lifted =
      CategoryRatings(RatingCategory::Shooter, won, winResults).Estimate("Kim", 8).mean;
  ASSERT_GT(lifted, 10.05);
  ASSERT_LT(lifted, 10.95);
  struct Case {
    bool wins;
    int32_t grade;
    bool keepsGames;
  } cases[] = {
      {false, 9, true},                      // exactly a point above the estimate
      {false, 7, true},                      // exactly a point below
      {false, 10, false},                    // two points
      {false, 6, false},  {true, 9, true},   // towards the estimate, short of it
      {true, 10, true},   {true, 11, true},  // past it by less than a point
      {true, 12, false},                     // past it by more
      {true, 7, false},                      // away from it
      {true, 8, true},                       // unchanged
  };
  for (const Case& c : cases) {
    std::vector<KeptSplit> history = c.wins ? won : drawn;
    std::vector<GameResult> results = c.wins ? winResults : drawResults;
    const int played = static_cast<int>(history.size());
    const CategoryRatings now(RatingCategory::Shooter, history, results);
    EXPECT_EQ(now.Estimate("Kim", c.grade).games, c.keepsGames ? played : 0)
        << "grade now " << c.grade << (c.wins ? " after wins" : " after draws");
    // Kept and played once more with the new grade.
    history.push_back(Game(played * 24, {{"Kim", c.grade}}, {{"Rex", 8}}));
    results.push_back(Result(history.back(), GameOutcome::Draw));
    const CategoryRatings kept(RatingCategory::Shooter, history, results);
    EXPECT_EQ(kept.Estimate("Kim", c.grade).games, c.keepsGames ? played + 1 : 1)
        << "kept with " << c.grade << (c.wins ? " after wins" : " after draws");
    EXPECT_EQ(kept.Estimate("Rex", 8).games, played + 1);
  }
}

// A line the history holds twice (two keeps of the same teams in one
// second, before keeps were marked) is one game: for the estimates, the
// draw rate and the list of games alike.
TEST(RatingModel, ARepeatedLineIsOneGame) {
  const KeptSplit drawn = Game(1, {{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}});
  const KeptSplit won = Game(2, {{"Kim", 8}, {"Bo", 7}}, {{"Rex", 8}, {"Ann", 7}});
  const std::vector<GameResult> results = {Result(drawn, GameOutcome::Draw),
                                           Result(won, GameOutcome::AlphaWon)};
  const CategoryRatings once(RatingCategory::Shooter, {drawn, won}, results);
  const CategoryRatings twice(RatingCategory::Shooter, {drawn, won, drawn}, results);
  EXPECT_EQ(twice.GamesWithResults(), 2);
  for (const auto& [name, grade] : std::vector<std::pair<std::string, int32_t>>{
           {"Kim", 8}, {"Ann", 7}, {"Rex", 8}, {"Bo", 7}}) {
    EXPECT_DOUBLE_EQ(twice.Estimate(name, grade).mean, once.Estimate(name, grade).mean) << name;
    EXPECT_EQ(twice.Estimate(name, grade).games, 2) << name;
  }
  const CategoryRatings::Side alpha = {{"Kim", 8}, {"Ann", 7}}, beta = {{"Rex", 8}, {"Bo", 7}};
  EXPECT_DOUBLE_EQ(twice.Chances(alpha, beta).draw, once.Chances(alpha, beta).draw);
  EXPECT_GT(once.Chances(alpha, beta).draw, 0);
  EXPECT_EQ(ListGames({drawn, won, drawn}, results).size(), 2u);
}

TEST(RatingModel, ChanceFollowsTheEstimates) {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (int night = 0; night < 10; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
  }
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  EXPECT_GT(model.ChanceAlphaWins({{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}}), 0.6);
  const OutcomeChances c = model.Chances({{"Kim", 8}, {"Ann", 7}}, {{"Rex", 8}, {"Bo", 7}});
  EXPECT_EQ(c.draw, 0) << "no game was drawn";
  EXPECT_NEAR(c.alpha + c.beta, 1, 1e-12);
  // Unknown players at equal grades: an even game.
  EXPECT_NEAR(model.ChanceAlphaWins({{"X", 5}}, {{"Y", 5}}), 0.5, 1e-12);
}

}  // namespace
}  // namespace parivo
