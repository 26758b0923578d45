#include "results/rating_posterior.h"

#include <algorithm>
#include <cmath>

namespace parivo {
namespace {

constexpr size_t kSameEra = static_cast<size_t>(-1);  // a name on both sides of a game
// The most terms the last factor may lack before it is made again.
constexpr size_t kMostMissingTerms = 24;

// log(1 / (1 + exp(-x))) without overflow.
double LogLogistic(double x) {
  return x >= 0 ? -std::log1p(std::exp(-x)) : x - std::log1p(std::exp(x));
}
double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// Solves the small dense system a x = b (m x m, row major) in place by
// Gaussian elimination; a is symmetric positive definite.
void SolveSmall(std::vector<double>& a, std::vector<double>& b, size_t m) {
  for (size_t c = 0; c < m; ++c) {
    for (size_t r = c + 1; r < m; ++r) {
      const double f = a[r * m + c] / a[c * m + c];
      for (size_t k = c; k < m; ++k) a[r * m + k] -= f * a[c * m + k];
      b[r] -= f * b[c];
    }
  }
  for (size_t c = m; c-- > 0;) {
    for (size_t k = c + 1; k < m; ++k) b[c] -= a[c * m + k] * b[k];
    b[c] /= a[c * m + c];
  }
}

}  // namespace

OutcomeChances DavidsonChances(double gap, double scale, double drawWeight) {
  // Divided through by the larger of e^u and e^-u, so nothing overflows.
  const double m = std::abs(gap) / (2 * scale), half = std::exp(-m), small = half * half,
               tie = drawWeight * half, total = 1 + small + tie;
  const double big = 1 / total, other = small / total;
  return gap >= 0 ? OutcomeChances{big, tie / total, other}
                  : OutcomeChances{other, tie / total, big};
}

size_t RatingPosterior::AddEra(double prior) {
  priors_.push_back(prior);
  x_.push_back(prior);
  closed_.push_back(false);
  links_.emplace_back();
  ++structure_;
  return priors_.size() - 1;
}

void RatingPosterior::CloseEra(size_t era) {
  closed_[era] = true;
  closedOrder_.push_back(era);
  ++structure_;
}

void RatingPosterior::AddTerm(std::vector<std::pair<size_t, double>> players) {
  std::vector<size_t> pairs;
  for (size_t i = 0; i < players.size(); ++i) {
    for (size_t j = i + 1; j < players.size(); ++j) {
      const size_t a = std::min(players[i].first, players[j].first),
                   b = std::max(players[i].first, players[j].first);
      if (a == b) {
        pairs.push_back(kSameEra);
        continue;
      }
      const auto [link, added] = linkOf_.try_emplace((uint64_t{a} << 32) | b, linkCount_);
      if (added) {
        links_[a].push_back({b, linkCount_});
        links_[b].push_back({a, linkCount_});
        ++linkCount_;
        ++structure_;
      }
      pairs.push_back(link->second);
    }
  }
  for (const auto& [era, sign] : players)
    if (sign > 0) termEras_.push_back(static_cast<uint32_t>(era));
  termBeta_.push_back(termEras_.size());
  for (const auto& [era, sign] : players)
    if (sign < 0) termEras_.push_back(static_cast<uint32_t>(era));
  termStart_.push_back(termEras_.size());
  changedTerms_.push_back(terms_.size());
  terms_.emplace_back();
  terms_.back().players = std::move(players);
  pairs_.push_back(std::move(pairs));
}

void RatingPosterior::SetResult(size_t term, const Result& result) {
  Result& now = terms_[term];
  if (now == result) return;
  now = result;
  changedTerms_.push_back(term);
}

// The log posterior is the sum over the games of each one's log
// likelihood (below) less the sum over the eras of
// (x - prior)^2 / (2 priorSd^2). A game's likelihood depends on the skills
// through its gap d = a . x only, a being +1 for Team Alpha's players and
// -1 for Team Beta's, so its gradient is slope(d) a and its negative
// Hessian weight(d) a a': H = sum weight a a' + I / priorSd^2, positive
// definite and as sparse as the games.
//
// Who won: y log p + (1 - y) log(1 - p), p = logistic(d / s), y = 1 or 0;
// where draws occur, log of Davidson's chance of the outcome instead. With the score: the score's
// empirical logit is normal about d / roundScale (see rating_model.h), log N(margin; d / r, v).
double RatingPosterior::LogLikelihood(const Term& t, double d) const {
  if (t.marginVariance > 0) {
    const double miss = t.margin - d / roundScale_;
    return -miss * miss / (2 * t.marginVariance);
  }
  if (drawWeight_ > 0) {
    const OutcomeChances c = DavidsonChances(d, scale_, drawWeight_);
    return std::log(t.score == 1 ? c.alpha : t.score == 0 ? c.beta : c.draw);
  }
  // A win or a loss needs only its own side's term.
  if (t.score == 1) return LogLogistic(d / scale_);
  if (t.score == 0) return LogLogistic(-d / scale_);
  return t.score * LogLogistic(d / scale_) + (1 - t.score) * LogLogistic(-d / scale_);
}

double RatingPosterior::Slope(const Term& t, double d, const OutcomeChances& c) const {
  if (t.score < 0) return 0;
  if (t.marginVariance > 0) return (t.margin - d / roundScale_) / (t.marginVariance * roundScale_);
  // d/du of log P is o - (P(Alpha) - P(Beta)), o = +1, 0, -1.
  if (drawWeight_ > 0) return (2 * t.score - 1 - (c.alpha - c.beta)) / (2 * scale_);
  return (t.score - c.alpha) / scale_;
}

double RatingPosterior::Weight(const Term& t, const OutcomeChances& c) const {
  if (t.marginVariance > 0) return 1 / (t.marginVariance * roundScale_ * roundScale_);
  if (drawWeight_ > 0) {
    // -d2/du2 of log P: the variance of o, whatever the outcome.
    const double mean = c.alpha - c.beta;
    return (c.alpha + c.beta - mean * mean) / (4 * scale_ * scale_);
  }
  return c.alpha * (1 - c.alpha) / (scale_ * scale_);
}

double RatingPosterior::Gap(size_t g, const std::vector<double>& at) const {
  double alpha = 0, beta = 0;
  for (size_t i = termStart_[g]; i < termBeta_[g]; ++i) alpha += at[termEras_[i]];
  for (size_t i = termBeta_[g]; i < termStart_[g + 1]; ++i) beta += at[termEras_[i]];
  return alpha - beta;
}

double RatingPosterior::Objective(const std::vector<double>& at) const {
  // At x_ after Gradient, the terms' gaps are known, summed in the same
  // order as here.
  const bool atX = &at == &x_ && gradientAtX_;
  const double variance = priorSd_ * priorSd_;
  double value = 0;
  for (size_t g = 0; g < terms_.size(); ++g) {
    const Term& t = terms_[g];
    if (t.score < 0) continue;
    value += LogLikelihood(t, atX ? gaps_[g] : Gap(g, at));
  }
  for (size_t e = 0; e < at.size(); ++e)
    value -= (at[e] - priors_[e]) * (at[e] - priors_[e]) / (2 * variance);
  return value;
}

double RatingPosterior::Gradient() {
  const size_t n = priors_.size(), count = terms_.size();
  const double variance = priorSd_ * priorSd_;
  gradient_.resize(n, 0);
  weights_.resize(count);
  gaps_.resize(count);
  chances_.resize(count);
  addedSlopes_.resize(count);
  // The gap of term g at x_ and the chances of its outcomes there.
  const auto atX = [&](size_t g) {
    const double d = Gap(g, x_);
    gaps_[g] = d;
    if (drawWeight_ > 0) {
      chances_[g] = DavidsonChances(d, scale_, drawWeight_);
    } else {
      const double p = Logistic(d / scale_);
      chances_[g] = {p, 0, 1 - p};
    }
  };
  // Term g's share of the gradient brought up to its result now.
  const auto add = [&](size_t g) {
    const Term& t = terms_[g];
    weights_[g] = Weight(t, chances_[g]);
    const double slope = Slope(t, gaps_[g], chances_[g]);
    const double change = slope - addedSlopes_[g];
    addedSlopes_[g] = slope;
    if (change == 0) return;
    for (size_t i = termStart_[g]; i < termBeta_[g]; ++i) gradient_[termEras_[i]] += change;
    for (size_t i = termBeta_[g]; i < termStart_[g + 1]; ++i) gradient_[termEras_[i]] -= change;
  };
  if (!gradientAtX_) {
    for (size_t e = 0; e < n; ++e) gradient_[e] = -(x_[e] - priors_[e]) / variance;
    std::fill(addedSlopes_.begin(), addedSlopes_.end(), 0.0);
    for (size_t g = 0; g < count; ++g) {
      atX(g);
      add(g);
    }
  } else {
    // x has not moved since the last time: only new terms, terms whose
    // result changed and new eras (at their priors, so adding nothing) are
    // added, in the terms' order.
    std::sort(changedTerms_.begin(), changedTerms_.end());
    changedTerms_.erase(std::unique(changedTerms_.begin(), changedTerms_.end()),
                        changedTerms_.end());
    for (size_t g : changedTerms_) {
      if (g >= gapsKnown_) atX(g);
      add(g);
    }
  }
  changedTerms_.clear();
  gapsKnown_ = count;
  gradientAtX_ = true;
  double squared = 0;
  for (double v : gradient_) squared += v * v;
  return std::sqrt(squared);
}

double RatingPosterior::NewtonStep() {
  const size_t n = priors_.size();
  std::vector<double> diagonal(n, 1 / (priorSd_ * priorSd_)), offDiagonal(linkCount_, 0);
  for (size_t g = 0; g < terms_.size(); ++g) {
    const Term& t = terms_[g];
    if (t.score < 0) continue;
    const double w = weights_[g];  // at x, as the gradient
    const std::vector<size_t>& pairs = pairs_[g];
    size_t pair = 0;
    for (size_t i = 0; i < t.players.size(); ++i) {
      diagonal[t.players[i].first] += w;
      for (size_t j = i + 1; j < t.players.size(); ++j, ++pair) {
        const double v = w * t.players[i].second * t.players[j].second;
        if (pairs[pair] == kSameEra)
          diagonal[t.players[i].first] += 2 * v;
        else
          offDiagonal[pairs[pair]] += v;
      }
    }
  }
  if (analysed_ != structure_) {
    factor_.Analyse(links_, EliminationOrder());
    analysed_ = structure_;
  }
  factor_.Factor(links_, diagonal, offDiagonal);
  factored_ = true;
  factoredEras_ = n;
  factoredWeights_ = weights_;
  for (size_t g = 0; g < terms_.size(); ++g)
    if (terms_[g].score < 0) factoredWeights_[g] = 0;
  solvedTerms_.clear();
  madeColumns_.clear();
  std::vector<double> delta = factor_.Solve(gradient_);
  // A full step nearly always gains; halve it when it does not.
  const double before = Objective(x_);
  std::vector<double> next(n);
  for (int halving = 0; halving < 30; ++halving) {
    for (size_t e = 0; e < n; ++e) next[e] = x_[e] + delta[e];
    if (Objective(next) >= before - 1e-12) break;
    for (double& v : delta) v /= 2;
  }
  double largest = 0;
  for (size_t e = 0; e < n; ++e) largest = std::max(largest, std::abs(next[e] - x_[e]));
  x_ = std::move(next);
  gradientAtX_ = false;
  return largest;
}

// The last factor's matrix M0, with the eras added since at their prior's
// precision (they had no games then), is L L' with L = diag(L0, I / priorSd),
// those eras last. The negative Hessian now is M0 plus, for each term scored
// since (or not scored then), w a a': M = M0 + U U' with U's columns
// sqrt(w) a. By the Woodbury identity
//   M^-1 g = L'^-1 (L^-1 g - V z),  V = L^-1 U,  (I + V'V) z = V' L^-1 g,
// one forward and one backward solve, as V's columns are short: a new
// game's eras are open ones, last in L0's order, or new ones. The weights
// of the other terms have moved a little since; the step is then not quite
// Newton's, which costs no exactness, as Decide checks the gradient after it.
bool RatingPosterior::FactorStep() {
  if (!factored_) return false;
  const size_t n = priors_.size(), factored = factor_.Size();
  std::vector<size_t> missing;
  for (size_t g = 0; g < terms_.size(); ++g)
    if (terms_[g].score >= 0 && (g >= factoredWeights_.size() || factoredWeights_[g] == 0))
      missing.push_back(g);
  if (missing.size() > kMostMissingTerms) return false;
  const double sd = priorSd_;
  const auto position = [&](size_t era) { return era < factored ? factor_.Position(era) : era; };
  // y := L^-1 y on positions, y zero before `first`.
  const auto forward = [&](std::vector<double>& y, size_t first) {
    factor_.Forward(y, std::min(first, factored));
    for (size_t p = factored; p < n; ++p) y[p] *= sd;
  };
  const size_t m = missing.size();
  std::vector<double> roots(m);
  std::vector<const ShortColumn*> columns(m);
  // u . v over where both are nonzero: positions past a column (eras added
  // since it was made) are zero in it.
  const auto overlap = [](const ShortColumn& u, const ShortColumn& v) {
    const size_t from = std::max(u.first, v.first),
                 to = std::min(u.first + u.values.size(), v.first + v.values.size());
    double total = 0;
    for (size_t p = from; p < to; ++p) total += u.values[p - u.first] * v.values[p - v.first];
    return total;
  };
  for (size_t c = 0; c < m; ++c) {
    ShortColumn& column = solvedTerms_[missing[c]];
    if (column.values.empty()) {
      std::vector<double>& y = columnWork_;
      y.resize(n, 0);
      size_t first = n;
      for (const auto& [e, sign] : terms_[missing[c]].players) {
        y[position(e)] += sign;
        first = std::min(first, position(e));
      }
      forward(y, first);
      column.first = first;
      column.values.assign(y.begin() + static_cast<std::ptrdiff_t>(first), y.end());
      std::fill(y.begin() + static_cast<std::ptrdiff_t>(first), y.end(), 0.0);
      // Its products with the columns made before it, and its own, kept:
      // they stay until the next factor, and only the weights change.
      column.made = madeColumns_.size();
      madeColumns_.push_back(&column);
      for (const ShortColumn* other : madeColumns_) column.dots.push_back(overlap(*other, column));
    }
    columns[c] = &column;
    roots[c] = std::sqrt(weights_[missing[c]]);
  }
  const auto product = [](const ShortColumn& u, const ShortColumn& v) {
    return u.made < v.made ? v.dots[u.made] : u.dots[v.made];
  };
  // v . y over the column's length.
  const auto dot = [](const ShortColumn& v, const std::vector<double>& y) {
    double total = 0;
    for (size_t t = 0; t < v.values.size(); ++t) total += v.values[t] * y[v.first + t];
    return total;
  };
  std::vector<double> y(n);
  for (size_t e = 0; e < n; ++e) y[position(e)] = gradient_[e];
  forward(y, 0);
  if (m > 0) {
    std::vector<double> small(m * m, 0), z(m, 0);
    for (size_t r = 0; r < m; ++r) {
      small[r * m + r] = 1;
      z[r] = roots[r] * dot(*columns[r], y);
      for (size_t c = 0; c < m; ++c)
        small[r * m + c] += roots[r] * roots[c] * product(*columns[c], *columns[r]);
    }
    SolveSmall(small, z, m);
    for (size_t c = 0; c < m; ++c)
      for (size_t t = 0; t < columns[c]->values.size(); ++t)
        y[columns[c]->first + t] -= roots[c] * z[c] * columns[c]->values[t];
  }
  for (size_t p = factored; p < n; ++p) y[p] *= sd;
  factor_.Backward(y);
  for (size_t e = 0; e < n; ++e) x_[e] += y[position(e)];
  gradientAtX_ = false;
  return true;
}

bool RatingPosterior::Decide(size_t era, double threshold, bool atLeast) {
  const double variance = priorSd_ * priorSd_;
  for (int step = 0; step < 100; ++step) {
    const double size = Gradient();
    if (std::abs(x_[era] - threshold) > variance * size) break;
    // Two quick steps by the last factor, then Newton's until certain.
    if (step < 2 && FactorStep()) continue;
    if (NewtonStep() < 1e-9) {
      Gradient();
      break;
    }
  }
  return atLeast ? x_[era] >= threshold : x_[era] <= threshold;
}

void RatingPosterior::Solve() {
  for (int iteration = 0; iteration < 100; ++iteration) {
    Gradient();
    if (NewtonStep() < 1e-9) break;
  }
}

std::vector<double> RatingPosterior::GapVariances() const {
  const SparseCholesky::PatternInverse inverse = factor_.InverseOnPattern();
  std::vector<double> variances(terms_.size(), 0);
  for (size_t g = 0; g < terms_.size(); ++g) {
    const Term& t = terms_[g];
    if (t.score < 0) continue;
    // Two eras of a game are joined in the Hessian, so their entry is kept.
    variances[g] = factor_.InverseQuadratic(inverse, t.players);
  }
  return variances;
}

// The eras that ended, in the order they did, then the open ones: see
// SparseCholesky.
std::vector<size_t> RatingPosterior::EliminationOrder() const {
  std::vector<size_t> order = closedOrder_;
  for (size_t e = 0; e < priors_.size(); ++e)
    if (!closed_[e]) order.push_back(e);
  return order;
}

}  // namespace parivo
