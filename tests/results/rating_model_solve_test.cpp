// The model's sparse, warm-started solve against the plain one it stands
// for: at every recorded grade change the whole posterior solved densely
// from scratch with the results known then, and the same rule for a
// change. Nights with scores, late results, corrections, draws and grade changes
// of both kinds (before most games, or before every one), so that players
// start again at many places.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "results/draw_weight.h"
#include "results/rating_model.h"
#include "results/rating_posterior.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_seconds;

constexpr size_t kShooter = static_cast<size_t>(RatingCategory::Shooter);

// The reference: dense Newton from the priors, a dense inverse.
struct Dense {
  // One game. Each player is an index into priors with a sign, +1 for Team Alpha and -1 for Team
  // Beta; score is 1, 0.5 or 0 as alpha won, drew or lost, and -1 while no result is known.
  struct Term {
    std::vector<std::pair<size_t, double>> players;
    std::string id;
    double score = -1;
    std::optional<GameScore> count;  // with a score: the empirical logit's normal
  };
  std::vector<double> priors;
  std::vector<Term> terms;
  double nu = 0;  // Davidson's draw weight

  // Returns the posterior means and, if asked, the inverse of the curvature there, which serves as
  // their covariance. It starts from the priors each time, so no earlier solve can colour the
  // answer.
  std::vector<double> Solve(std::vector<std::vector<double>>* inverse) const {
    const size_t n = priors.size();
    const double s = 4, v = 2.5 * 2.5;
    std::vector<double> x = priors;
    std::vector<std::vector<double>> h;
    for (int iteration = 0; iteration < 200; ++iteration) {
      std::vector<double> g(n);
      h.assign(n, std::vector<double>(n));
      for (size_t e = 0; e < n; ++e) {
        g[e] = -(x[e] - priors[e]) / v;
        // The prior's share on the diagonal keeps h positive definite even for an era without any
        // result.
        h[e][e] = 1 / v;
      }
      for (const Term& t : terms) {
        if (t.score < 0) continue;
        double d = 0;
        for (const auto& [e, sign] : t.players) d += sign * x[e];
        // Without a draw weight the outcome is logistic in the gap d. At d = 0 a win has p = 0.5,
        // slope 0.5 / 4 = 0.125 and weight 0.25 / 16.
        const double p = 1 / (1 + std::exp(-d / s));
        double slope = (t.score - p) / s, weight = p * (1 - p) / (s * s);
        if (nu > 0) {
          // Alpha, draw and beta have weights ea, nu and eb. The outcome o is 1, 0 or -1, the
          // slope is o less its expected value, and the weight is its variance, both scaled to d.
          // With nu = 0 this would equal the logistic case above.
          const double ea = std::exp(d / (2 * s)), eb = std::exp(-d / (2 * s)), z = ea + eb + nu;
          const double o = t.score == 1 ? 1 : t.score == 0 ? -1 : 0, mean = (ea - eb) / z;
          slope = (o - mean) / (2 * s);
          weight = ((ea + eb) / z - mean * mean) / (4 * s * s);
        }
        // A round count replaces the outcome's slope and weight instead of adding to them. For
        // 3:2, m is log(3.5 / 2.5), about 0.34, with variance 0.25 + 1/3.5 + 1/2.5, about 0.94.
        // The added halves keep the logarithm finite when a side has no rounds.
        if (t.count) {
          const double a = t.count->alpha + 0.5, b = t.count->beta + 0.5;
          const double m = std::log(a / b), variance = 0.25 + 1 / a + 1 / b;
          slope = (m - d / 9) / (9 * variance);
          weight = 1 / (81 * variance);
        }
        for (const auto& [e, sign] : t.players) {
          g[e] += sign * slope;
          for (const auto& [f, other] : t.players) h[e][f] += sign * other * weight;
        }
      }
      // Gauss-Jordan: the step and, at the end, the inverse.
      std::vector<std::vector<double>> a = h, inv(n, std::vector<double>(n));
      for (size_t e = 0; e < n; ++e) inv[e][e] = 1;
      for (size_t c = 0; c < n; ++c) {
        // No row exchange is needed: h is positive definite, so the pivots stay above zero.
        const double pivot = a[c][c];
        for (size_t k = 0; k < n; ++k) {
          a[c][k] /= pivot;
          inv[c][k] /= pivot;
        }
        for (size_t r = 0; r < n; ++r) {
          if (r == c || a[r][c] == 0) continue;
          const double f = a[r][c];
          for (size_t k = 0; k < n; ++k) {
            a[r][k] -= f * a[c][k];
            inv[r][k] -= f * inv[c][k];
          }
        }
      }
      double largest = 0;
      for (size_t e = 0; e < n; ++e) {
        double step = 0;
        for (size_t f = 0; f < n; ++f) step += inv[e][f] * g[f];
        x[e] += step;
        largest = std::max(largest, std::abs(step));
      }
      // This inverse was taken before the step just made; at convergence that step is below 1e-12,
      // so the difference does not matter to the comparisons.
      if (inverse) *inverse = inv;
      if (largest < 1e-12) break;
    }
    return x;
  }
};

struct Night {
  KeptSplit split;
  std::vector<GameResult> results;
};

TEST(RatingModelSolve, MatchesTheDenseSolveAtEveryChange) {
  // The last draws change a grade before every game, for longer: the
  // factor is made again many times between changes.
  for (unsigned draw = 1; draw <= 8; ++draw) {
    const bool everyGame = draw > 6;
    std::mt19937 random(draw);
    std::vector<std::string> names = {"Ann", "Bo", "Cy", "Dee", "Eli", "Fay", "Gus", "Hal", "Ivo"};
    std::map<std::string, int32_t> grade;
    for (const std::string& name : names) grade[name] = 4 + static_cast<int32_t>(random() % 8);
    std::vector<KeptSplit> history;
    std::vector<GameResult> results;
    const sys_seconds start{1700000000s};
    for (int game = 0; game < (everyGame ? 110 : 70); ++game) {
      // Before most games a grade moves: a point, or three either way.
      if (game > 0 && (everyGame || random() % 4 != 0)) {
        const std::string& name = names[random() % names.size()];
        const int32_t steps[] = {1, -1, 3, -3, 2};
        // The player whose grade moves may sit out the next game. The change shows only when they
        // next play, possibly together with further moves.
        grade[name] += steps[random() % 5];
      }
      std::shuffle(names.begin(), names.end(), random);
      KeptSplit split;
      split.when = start + std::chrono::hours{24 * game};
      split.category = RatingCategory::Shooter;
      const size_t playing = 6 + random() % 3;
      for (size_t i = 0; i < playing; ++i) {
        split.sides[i % 2].push_back(names[i]);
        std::array<int32_t, kCategoryCount> ratings = {static_cast<int32_t>(random() % 16), 0,
                                                       static_cast<int32_t>(random() % 16)};
        // Only this entry carries the grade. The random values written before it would pull the
        // model away from the reference if it read another category.
        ratings[kShooter] = grade[names[i]];
        split.ratings[i % 2].push_back(ratings);
      }
      split.gameId = "20231114T000000Z-" + std::to_string(100000 + game);
      history.push_back(split);
      // Most results the same night; some only days later, some corrected.
      const GameOutcome outcomes[] = {GameOutcome::AlphaWon, GameOutcome::BetaWon,
                                      GameOutcome::Draw};
      // Half of them with a score that agrees with the winner.
      const auto scored = [&](GameOutcome outcome) -> std::optional<GameScore> {
        if (random() % 2) return std::nullopt;
        // low is 0 to 7 and high is 1 to 9 more, so a decisive score cannot come out level.
        const int low = static_cast<int>(random() % 8),
                  high = low + 1 + static_cast<int>(random() % 9);
        if (outcome == GameOutcome::Draw) return GameScore{low, low};
        return outcome == GameOutcome::AlphaWon ? GameScore{high, low} : GameScore{low, high};
      };
      // A late result comes after 73 hours, just past the third following night, so grade changes
      // on those nights must be judged without it. The usual 2 hours is well before the next game.
      const int late = random() % 5 == 0 ? 24 * 3 + 1 : 2;
      GameOutcome outcome = outcomes[random() % 3];
      results.push_back(
          {split.when + std::chrono::hours{late}, split.gameId, outcome, scored(outcome)});
      if (random() % 10 == 0) {
        outcome = outcomes[random() % 3];
        results.push_back(
            {split.when + std::chrono::hours{30}, split.gameId, outcome, scored(outcome)});
      }
    }

    // The reference, step by step.
    Dense dense;
    // era maps a name to the index of its current prior, last to the grade it was last seen with.
    // A restart moves the index on, while older terms keep pointing at the old era.
    std::map<std::string, size_t> era;
    std::map<std::string, int32_t> last;
    const auto resultAt = [&](Dense::Term& t, sys_seconds time) {
      t.score = -1;
      t.count.reset();
      // The last matching line in list order wins, not the latest time: a correction at 30 hours
      // still stands when the first result arrives at 73. It replaces the score as well, even with
      // none.
      for (const GameResult& r : results) {
        if (r.gameId != t.id || r.recorded > time) continue;
        t.score = r.outcome == GameOutcome::AlphaWon ? 1 : r.outcome == GameOutcome::Draw ? 0.5 : 0;
        t.count = r.score;
      }
    };
    // A changed grade keeps the era if the estimate had already come within a point of it or gone
    // beyond. With a mean of 8.2, a rise from 8 to 9 goes on, but a rise to 11 starts again
    // because 8.2 is below 10.
    const auto follows = [](int32_t previous, int32_t now, double mean) {
      return now > previous ? mean >= now - 1.0 : mean <= now + 1.0;
    };
    int drawn = 0, decided = 0;
    for (const KeptSplit& split : history) {
      const GameResult* last = nullptr;
      for (const GameResult& r : results)
        if (r.gameId == split.gameId) last = &r;
      if (!last || !Played(last->outcome)) continue;
      ++decided;
      drawn += last->outcome == GameOutcome::Draw;
    }
    const double rate =
        (drawn + static_cast<double>(kDrawPriorDraws)) / (decided + kDrawPriorGames);
    // For equal sides the draw chance is nu / (2 + nu), and this solves it for nu: a rate of 0.2
    // gives 0.5, and 0.5 / 2.5 is 0.2 again. Without draws nu stays 0 and the logistic form is
    // used.
    dense.nu = drawn ? 2 * rate / (1 - rate) : 0;
    int restarts = 0;
    for (const KeptSplit& split : history) {
      Dense::Term term;
      term.id = split.gameId;
      for (size_t side = 0; side < 2; ++side) {
        for (size_t i = 0; i < split.sides[side].size(); ++i) {
          const std::string& name = split.sides[side][i];
          const int32_t rating = split.ratings[side][i][kShooter];
          bool fresh = !era.count(name);
          if (!fresh && last[name] != rating) {
            // Results are set back to what was recorded by this game's start. The game itself is
            // not among the terms yet, so it has no say in whether its players start again.
            for (Dense::Term& t : dense.terms) resultAt(t, split.when);
            fresh = !follows(last[name], rating, dense.Solve(nullptr)[era[name]]);
            restarts += fresh;
          }
          if (fresh) {
            era[name] = dense.priors.size();
            dense.priors.push_back(rating);
          }
          last[name] = rating;
          term.players.emplace_back(era[name], side == 0 ? 1.0 : -1.0);
        }
      }
      dense.terms.push_back(term);
    }
    for (Dense::Term& t : dense.terms) resultAt(t, sys_seconds::max());
    // Once the history is read, nu and the skills are fitted together, each
    // game's gap with its variance at the first solve.
    std::vector<std::vector<double>> first;
    if (dense.nu > 0) dense.Solve(&first);
    // Takes turns: skills for the current nu, then nu from the gaps those skills give, until nu
    // moves by less than 1e-13. The covariance in first is left as it was throughout.
    for (int round = 0; round < 100 && dense.nu > 0; ++round) {
      const std::vector<double> x = dense.Solve(nullptr);
      std::vector<DrawGame> games;
      int drawnNow = 0;
      for (const Dense::Term& t : dense.terms) {
        if (t.score < 0) continue;
        DrawGame game;
        for (const auto& [e, sign] : t.players) {
          game.gap += sign * x[e];
          for (const auto& [f, other] : t.players) game.variance += sign * first[e][f] * other;
        }
        games.push_back(game);
        drawnNow += t.score == 0.5;
      }
      const double nu = FitDrawWeight(games, drawnNow, 4);
      const bool settled = std::abs(nu - dense.nu) < 1e-13;
      dense.nu = nu;
      if (settled) break;
    }
    std::vector<std::vector<double>> inverse;
    const std::vector<double> means = dense.Solve(&inverse);
    // Makes sure the random nights really caused restarts; without them the comparison below would
    // pass over the hardest part.
    EXPECT_GT(restarts, 3) << "draw " << draw;

    const CategoryRatings model(RatingCategory::Shooter, history, results);
    CategoryRatings::Side alpha, beta;
    std::vector<double> weights(means.size());
    double gap = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      const RatingEstimate estimate = model.Estimate(name, last[name]);
      const size_t e = era[name];
      EXPECT_NEAR(estimate.mean, means[e], 1e-6) << name << ", draw " << draw;
      EXPECT_NEAR(estimate.sd, std::sqrt(inverse[e][e]), 1e-6) << name << ", draw " << draw;
      (i % 2 ? beta : alpha).emplace_back(name, last[name]);
      // Eras that have ended keep weight 0, so only each player's current era enters the gap.
      weights[e] = i % 2 ? -1 : 1;
      gap += weights[e] * means[e];
    }
    double variance = 0;
    // The full double sum is needed because players who met have correlated estimates: for two
    // opponents it is both variances less twice their covariance.
    for (size_t e = 0; e < means.size(); ++e)
      for (size_t f = 0; f < means.size(); ++f) variance += weights[e] * inverse[e][f] * weights[f];
    const CategoryRatings::GapEstimate estimate = model.Gap(alpha, beta);
    EXPECT_NEAR(estimate.mean, gap, 1e-6) << "draw " << draw;
    EXPECT_NEAR(estimate.variance, variance, 1e-6) << "draw " << draw;
  }
}

// Every game's gap variance at once, from the inverse's entries among its
// eras, against a solve for each: eras that ended and went on, a name on
// both sides, a game without a result, draws and scores.
TEST(RatingModelSolve, GapVariancesMatchASolveForEachGame) {
  std::mt19937 random(7);
  RatingPosterior posterior(4, 2.5, 9);
  posterior.SetDrawWeight(0.4);
  std::vector<size_t> open;
  for (int p = 0; p < 9; ++p) open.push_back(posterior.AddEra(4 + random() % 8));
  size_t eras = open.size();
  for (int game = 0; game < 60; ++game) {
    // Happens at games 3, 10 and so on to 59, nine times, so the nine players end with 18 eras in
    // all.
    if (game % 7 == 3) {  // a player starts again
      const size_t p = random() % open.size();
      posterior.CloseEra(open[p]);
      open[p] = posterior.AddEra(4 + random() % 8);
      ++eras;
    }
    std::vector<size_t> players = open;
    std::shuffle(players.begin(), players.end(), random);
    std::vector<std::pair<size_t, double>> term;
    for (size_t i = 0; i < 6; ++i) term.emplace_back(players[i], i % 2 ? -1.0 : 1.0);
    // The first player already stands in this term with +1, so the extra -1 cancels them out of
    // the gap.
    if (game == 11) term.emplace_back(players[0], -1.0);
    posterior.AddTerm(term);
    RatingPosterior::Result result;
    result.score = game == 20 ? -1 : (random() % 3) / 2.0;
    if (random() % 2 && result.score >= 0) {
      // The margin's sign agrees with the winner, and it is 0 for a draw.
      result.margin = result.score == 0.5 ? 0 : result.score == 1 ? 0.7 : -0.7;
      result.marginVariance = 0.6;
    }
    posterior.SetResult(static_cast<size_t>(game), result);
  }
  posterior.Solve();
  const std::vector<double> variances = posterior.GapVariances();
  ASSERT_EQ(variances.size(), posterior.Terms().size());
  for (size_t g = 0; g < variances.size(); ++g) {
    const RatingPosterior::Term& t = posterior.Terms()[g];
    if (t.score < 0) {
      EXPECT_EQ(variances[g], 0) << g;
      continue;
    }
    std::vector<double> w(eras, 0);
    // Signs are added, not assigned, so the player on both sides of game 11 ends at 0.
    for (const auto& [era, sign] : t.players) w[era] += sign;
    EXPECT_NEAR(variances[g], posterior.Variance(w), 1e-10 * (1 + variances[g])) << g;
  }
}

}  // namespace
}  // namespace parivo
