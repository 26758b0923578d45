#include "results/draw_weight.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Davidson's draw chance at a known gap, scale 4.
double DrawChance(double gap, double nu) { return nu / (2 * std::cosh(gap / 8) + nu); }

// The same over the gap's normal uncertainty, by the trapezoid rule on a
// fine grid: apart from the quadrature the fit uses.
double DrawChance(const DrawGame& game, double nu) {
  if (game.variance == 0) return DrawChance(game.gap, nu);
  const double sd = std::sqrt(game.variance);
  double total = 0, weights = 0;
  for (int i = -4000; i <= 4000; ++i) {
    const double z = i / 400.0, weight = std::exp(-z * z / 2);
    total += weight * DrawChance(game.gap + sd * z, nu);
    weights += weight;
  }
  return total / weights;
}

// Worked by hand with scale 4. A game's draw chance is nu / (A + nu),
// A = e^u + e^-u, u = gap / 8; the prior's 30 even games (A = 2), 5 of
// them drawn, are counted too, and the fitted nu makes the chances add up
// to the draws.
TEST(DrawWeight, MatchesHandWorkedFits) {
  // Gap 8 ln 2: A = 2 + 1/2, whichever side is ahead.
  const double uneven = 8 * std::log(2.0);
  struct Case {
    const char* what;
    std::vector<DrawGame> games;
    int drawn;
    double nu;
  } cases[] = {
      // 34 nu / (2 + nu) = 7: an even game's draw chance is the share
      // drawn with the prior's, r = 7 / 34, and nu = 2 r / (1 - r).
      {"four even games, two drawn", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 2, 14.0 / 27},
      // 31 nu / (2 + nu) = 6: one drawn game makes an even game's draw
      // chance 6 / 31, near the prior's one in six, not one half.
      {"one game drawn", {{0, 0}}, 1, 12.0 / 25},
      // 2 nu / (2.5 + nu) + 30 nu / (2 + nu) = 6, so 13 nu^2 + 26 nu - 15 = 0:
      // more than the 0.4615 that even games drawn as often would give.
      {"two uneven games, one drawn",
       {{uneven, 0}, {-uneven, 0}},
       1,
       (std::sqrt(1456.0) - 26) / 26},
      {"none drawn", {{0, 0}, {uneven, 4}, {3, 0}}, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FitDrawWeight(c.games, c.drawn, 4), c.nu, 1e-9 * (1 + c.nu)) << c.what;
}

// The chances at the fitted nu, each over its gap's uncertainty, add up to
// the draws with the prior's, however uneven or unsure the games, even when
// every game was drawn. An unsure gap lowers a game's draw chance, so the
// nu that matches the draws is larger than the one fitted at the gaps'
// means alone.
TEST(DrawWeight, ChancesOverTheGapsAddUpToTheDraws) {
  const std::vector<DrawGame> games = {{0.5, 6}, {-3, 0}, {7, 2.5},  {12, 30},
                                       {-40, 9}, {2, 0},  {0, 14.2}, {900, 1}};
  std::vector<DrawGame> known = games;
  for (DrawGame& game : known) game.variance = 0;
  for (int drawn = 1; drawn <= static_cast<int>(games.size()); ++drawn) {
    const double nu = FitDrawWeight(games, drawn, 4);
    ASSERT_TRUE(std::isfinite(nu)) << drawn;
    double total = kDrawPriorGames * DrawChance(0, nu);
    for (const DrawGame& game : games) total += DrawChance(game, nu);
    // To the fit's quadrature's accuracy, which falls off only for gaps
    // far less sure than a game's.
    EXPECT_NEAR(total, drawn + kDrawPriorDraws, 1e-6) << drawn;
    EXPECT_GT(nu, FitDrawWeight(known, drawn, 4)) << drawn;
  }
}

}  // namespace
}  // namespace parivo
