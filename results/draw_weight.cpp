#include "results/draw_weight.h"

#include <algorithm>
#include <cmath>

namespace parivo {

double FitDrawWeight(const std::vector<double>& gaps, int drawn, double scale) {
  if (drawn <= 0) return 0;
  // A game's draw chance is nu / (A + nu), A = e^u + e^-u, u = gap / (2
  // scale): the logistic of t - log A at t = log nu. Their sum rises with t
  // from 0 to the number of games, so the root is found by Newton's method
  // inside a bracket that every step narrows, halving where a step would
  // leave it.
  std::vector<double> logA;
  logA.reserve(gaps.size() + 1);
  for (const double gap : gaps) {
    const double u = std::abs(gap) / (2 * scale);
    logA.push_back(u + std::log1p(std::exp(-2 * u)));
  }
  logA.insert(logA.end(), kUndrawnEvenGames, std::log(2.0));  // the prior's even games
  // At t = low every chance is below e^low, so their sum is below 1 <= drawn;
  // at t = high each is above 1 - e^(max log A - high).
  const double largest = *std::max_element(logA.begin(), logA.end());
  double low = -std::log(static_cast<double>(logA.size())) - 1, high = largest + 40;
  double t = std::log(static_cast<double>(drawn)) + std::log(2.0);  // every game even
  if (!(t > low && t < high)) t = (low + high) / 2;
  for (int step = 0; step < 200; ++step) {
    double excess = -drawn, slope = 0;
    for (const double a : logA) {
      const double chance = 1 / (1 + std::exp(a - t));
      excess += chance;
      slope += chance * (1 - chance);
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
