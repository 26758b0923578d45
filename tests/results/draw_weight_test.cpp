#include "results/draw_weight.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Worked by hand with scale 4. A game's draw chance is nu / (A + nu),
// A = e^u + e^-u, u = gap / 8; the prior's four even games not drawn
// (A = 2) are counted too, and the fitted nu makes the chances add up to the
// draws.
TEST(DrawWeight, MatchesHandWorkedFits) {
  // Gap 8 ln 2: A = 2 + 1/2, whichever side is ahead.
  const double uneven = 8 * std::log(2.0);
  struct Case {
    const char* what;
    std::vector<double> gaps;
    int drawn;
    double nu;
  } cases[] = {
      // 8 nu / (2 + nu) = 2: the share drawn 2 / 8 at even games, 2 r / (1 - r).
      {"four even games, two drawn", {0, 0, 0, 0}, 2, 2.0 / 3},
      // 2 nu / (2.5 + nu) + 4 nu / (2 + nu) = 1, so 10 nu^2 + 19 nu - 10 = 0:
      // more than the 0.4 that even games drawn as often would give.
      {"two uneven games, one drawn", {uneven, -uneven}, 1, (std::sqrt(761.0) - 19) / 20},
      // 5 nu / (2 + nu) = 1: one drawn game makes an even game's draw
      // chance 1 / 5, not 1 / 2.
      {"one game drawn", {0}, 1, 0.5},
      {"none drawn", {0, uneven, 3}, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FitDrawWeight(c.gaps, c.drawn, 4), c.nu, 1e-9 * (1 + c.nu)) << c.what;
}

// The chances at the fitted nu add up to the draws, however uneven the
// games, even when every game was drawn.
TEST(DrawWeight, ChancesAddUpToTheDraws) {
  const std::vector<double> gaps = {0.5, -3, 7, 12, -40, 2, 0, 900};
  for (int drawn = 1; drawn <= static_cast<int>(gaps.size()); ++drawn) {
    const double nu = FitDrawWeight(gaps, drawn, 4);
    ASSERT_TRUE(std::isfinite(nu)) << drawn;
    double total = 4 * nu / (2 + nu);
    for (const double gap : gaps) total += nu / (2 * std::cosh(gap / 8) + nu);
    EXPECT_NEAR(total, drawn, 1e-9) << drawn;
  }
}

}  // namespace
}  // namespace parivo
