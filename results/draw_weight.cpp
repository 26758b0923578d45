#include "results/draw_weight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace parivo {
namespace {

constexpr int kNodes = 10;

// Gauss-Hermite nodes and weights for the mean over a standard normal:
// E f(Z) = sum w_k f(z_k). The physicists' nodes are found by Newton's
// method on the orthonormal Hermite polynomials, each weight 2 / p_n'(x)^2
// there; the nodes are then scaled by sqrt 2, the weights by 1 / sqrt pi.
// Ten nodes take a draw chance over a gap's uncertainty to about 1e-7 for
// the gaps' spreads the games have, far better than the fit needs, at a
// twelfth of the cost of the stated chances' rule.
struct Hermite {
  std::array<double, kNodes> z{}, w{};
  Hermite() {
    const double quarterPi = std::pow(std::numbers::pi, -0.25);
    double x = 0;
    for (int i = 0; i < (kNodes + 1) / 2; ++i) {
      // The usual first guesses, largest root first.
      if (i == 0)
        x = std::sqrt(2.0 * kNodes + 1) - 1.85575 * std::pow(2.0 * kNodes + 1, -1.0 / 6);
      else if (i == 1)
        x -= 1.14 * std::pow(static_cast<double>(kNodes), 0.426) / x;
      else if (i == 2)
        x = 1.86 * x - 0.86 * z[0];
      else if (i == 3)
        x = 1.91 * x - 0.91 * z[1];
      else
        x = 2 * x - z[i - 2];
      double derivative = 0;
      for (int step = 0; step < 100; ++step) {
        double p1 = quarterPi, p2 = 0;
        for (int j = 1; j <= kNodes; ++j) {
          const double p3 = p2;
          p2 = p1;
          p1 = x * std::sqrt(2.0 / j) * p2 - std::sqrt((j - 1.0) / j) * p3;
        }
        derivative = std::sqrt(2.0 * kNodes) * p2;
        const double previous = x;
        x = previous - p1 / derivative;
        if (std::abs(x - previous) <= 1e-15) break;
      }
      z[i] = x;  // kept unscaled until every root is found (the guesses use them)
      w[i] = 2 / (derivative * derivative);
    }
    for (int i = 0; i < (kNodes + 1) / 2; ++i) {
      const double node = z[i] * std::numbers::sqrt2, weight = w[i] / std::sqrt(std::numbers::pi);
      z[i] = node;
      w[i] = weight;
      z[kNodes - 1 - i] = -node;
      w[kNodes - 1 - i] = weight;
    }
  }
};

const Hermite& Nodes() {
  static const Hermite hermite;
  return hermite;
}

// log(e^u + e^-u) for u = |gap| / (2 scale).
double LogA(double gap, double scale) {
  const double u = std::abs(gap) / (2 * scale);
  return u + std::log1p(std::exp(-2 * u));
}

}  // namespace

double FitDrawWeight(const std::vector<DrawGame>& games, int drawn, double scale, double guess) {
  if (drawn <= 0) return 0;
  // A game's draw chance at a gap is nu / (A + nu), A = e^u + e^-u, u =
  // gap / (2 scale): the logistic of t - log A at t = log nu. Over the gap's
  // normal uncertainty it is a weighted sum of such logistics, one at each
  // node. The sum over the games and the prior's rises with t from 0 to
  // their number, so the root is found by Newton's method inside a bracket
  // that every step narrows, halving where a step would leave it.
  const Hermite& hermite = Nodes();
  std::vector<std::pair<double, double>> terms;  // log A and its weight
  terms.reserve(games.size() * kNodes + 1);
  for (const DrawGame& game : games) {
    if (game.variance <= 0) {
      terms.emplace_back(LogA(game.gap, scale), 1.0);
      continue;
    }
    const double sd = std::sqrt(game.variance);
    for (int k = 0; k < kNodes; ++k)
      terms.emplace_back(LogA(game.gap + sd * hermite.z[k], scale), hermite.w[k]);
  }
  terms.emplace_back(std::log(2.0), kDrawPriorGames);  // the prior's even games
  const double target = drawn + kDrawPriorDraws;
  const double total = static_cast<double>(games.size() + kDrawPriorGames);
  // At t = low every chance is below e^(low - log 2), so their sum is below
  // target; at t = high each is above 1 - e^(largest log A - high), so
  // their sum is above target, which falls short of total by at least the
  // prior's undrawn games.
  double largest = 0;
  for (const auto& [a, weight] : terms) largest = std::max(largest, a);
  const double room = total - target;
  double low = std::log(target / total), high = largest + std::log(total / room) + 1;
  double t = guess > 0 ? std::log(guess) : std::log(2 * target / room);  // every game even
  if (!(t > low && t < high)) t = (low + high) / 2;
  for (int step = 0; step < 200; ++step) {
    double excess = -target, slope = 0;
    for (const auto& [a, weight] : terms) {
      const double chance = 1 / (1 + std::exp(a - t));
      excess += weight * chance;
      slope += weight * chance * (1 - chance);
    }
    (excess < 0 ? low : high) = t;
    const double tolerance = 1e-13 * std::max(1.0, std::abs(t));
    if (excess == 0 || high - low <= tolerance) break;
    double next = slope > 0 ? t - excess / slope : (low + high) / 2;
    if (!(next > low && next < high)) next = (low + high) / 2;
    const bool converged = std::abs(next - t) <= tolerance;
    t = next;
    if (converged) break;
  }
  return std::exp(t);
}

}  // namespace parivo
