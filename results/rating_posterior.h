// The posterior of one category's skills given the recorded results: the
// numbers behind CategoryRatings (rating_model.h).
//
// The unknowns are player eras (a player's skill from the game it was
// first kept with a grade until a grade set by hand starts a new one), each
// with a normal prior. A game is a term: Team Alpha's eras with +1, Team
// Beta's with -1, and its result. The estimate is the most likely set of
// skills (Newton's method on the log posterior, which is concave) and its
// uncertainty the Laplace approximation, the inverse of the negative
// Hessian there.
//
// The history is read in time order, and at every recorded grade change
// the model is asked where the player's estimate stood then. Each question
// continues from the last answer's point rather than solving afresh, and
// stops as soon as the answer is certain (see Decide), so the whole history
// costs little more than its last solve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "results/sparse_cholesky.h"

namespace parivo {

// The chances of a game's three outcomes when Team Alpha is `gap` rating
// points the stronger, by Davidson's (1970) model of ties in paired
// comparisons with strengths exp(S / scale):
//   P(Alpha) = e^u / (e^u + e^-u + nu),  P(draw) = nu / (...),
//   P(Beta) = e^-u / (...),  u = gap / (2 scale);
// with nu = 0, P(Alpha) = 1 / (1 + exp(-gap / scale)) and no draws.
struct OutcomeChances {
  double alpha = 0, draw = 0, beta = 0;
};
OutcomeChances DavidsonChances(double gap, double scale, double drawWeight);

class RatingPosterior {
 public:
  RatingPosterior(double scale, double priorSd, double roundScale)
      : scale_(scale), priorSd_(priorSd), roundScale_(roundScale) {}
  // Davidson's nu for the games without a score (0: no draws, the
  // logistic model). Set before the first question.
  void SetDrawWeight(double nu) { drawWeight_ = nu; }

  // A new era with its prior mean; returns its index.
  size_t AddEra(double prior);
  // The era has ended: no later game will name it.
  void CloseEra(size_t era);

  struct Result {
    double score = -1;  // 1 Alpha won, 0.5 draw, 0 Beta won; < 0 no result
    // With a score: its empirical logit and that logit's variance in the
    // model (> 0); otherwise 0 and the winner alone counts.
    double margin = 0, marginVariance = 0;
    bool operator==(const Result&) const = default;
  };
  struct Term : Result {
    std::vector<std::pair<size_t, double>> players;  // era and +1 for Alpha, -1 for Beta, no other
  };
  // A game of eras already added, without a result yet.
  void AddTerm(std::vector<std::pair<size_t, double>> players);
  // The result of term `term` as it stands now.
  void SetResult(size_t term, const Result& result);
  const std::vector<Term>& Terms() const { return terms_; }

  // Whether the era's estimate, with the terms' scores as they stand, is at
  // least `threshold` (`atLeast`) or at most it. The estimate x* lies
  // within priorSd^2 |g(x)| of any point x, g the gradient (the negative
  // Hessian is at least I / priorSd^2 everywhere), so steps are taken only
  // until the era's value is farther than that from the threshold.
  bool Decide(size_t era, double threshold, bool atLeast);

  // Solves to 1e-9 and keeps the factor of the negative Hessian there.
  void Solve();
  double Mean(size_t era) const { return x_[era]; }
  // w' H^-1 w: the posterior variance of w . skills (after Solve).
  double Variance(const std::vector<double>& w) const { return factor_.InverseQuadratic(w); }
  // The posterior variance of every term's gap (after Solve), 0 for a term
  // without a result: from the inverse's entries among each game's eras,
  // without a solve for each.
  std::vector<double> GapVariances() const;

 private:
  // The gradient of the log posterior at x_ into gradient_, each scored
  // term's Hessian weight into weights_; returns |gradient|.
  double Gradient();
  double Objective(const std::vector<double>& at) const;
  // Term g's gap at `at`: Team Alpha's sum less Team Beta's.
  double Gap(size_t g, const std::vector<double>& at) const;
  double LogLikelihood(const Term& t, double d) const;
  // The first derivative of a term's log likelihood by its gap d, and the
  // negative second, given the chances of the outcomes at d.
  double Slope(const Term& t, double d, const OutcomeChances& c) const;
  double Weight(const Term& t, const OutcomeChances& c) const;
  // One Newton step with a line search; refreshes the factor. Returns the
  // largest change.
  double NewtonStep();
  // A step by the last factor, with the terms it lacks added by the
  // Woodbury identity; false when that factor is too far behind.
  bool FactorStep();
  std::vector<size_t> EliminationOrder() const;

  double scale_, priorSd_, roundScale_, drawWeight_ = 0;
  std::vector<double> priors_, x_;
  std::vector<bool> closed_;
  std::vector<size_t> closedOrder_;
  std::vector<Term> terms_;
  // The terms' players' eras once more, end to end, for the passes over
  // them all: term g's Team Alpha is [termStart_[g], termBeta_[g]) of
  // termEras_, its Team Beta [termBeta_[g], termStart_[g + 1]).
  std::vector<size_t> termStart_ = {0}, termBeta_;
  std::vector<uint32_t> termEras_;
  // The terms added, or whose result changed, since the gradient was last
  // brought up to date.
  std::vector<size_t> changedTerms_;
  // For each pair of a term's players (i < j, in order): the link that
  // keeps its share of the Hessian, or kSameEra for one era twice.
  std::vector<std::vector<size_t>> pairs_;
  std::vector<std::vector<MatrixLink>> links_;
  size_t linkCount_ = 0;
  std::unordered_map<uint64_t, size_t> linkOf_;  // (a << 32 | b, a < b) to its link
  // At x_: the gradient, and each term's gap, chance of Team Alpha winning
  // and Hessian weight; the slope each term added to the gradient.
  std::vector<double> gradient_, weights_, gaps_, addedSlopes_;
  size_t gapsKnown_ = 0;  // the terms whose gaps_ and chances_ are at x_
  std::vector<OutcomeChances> chances_;
  bool gradientAtX_ = false;
  // The last factor: its eras and terms, and each term's weight in it.
  SparseCholesky factor_;
  size_t factoredEras_ = 0;
  std::vector<double> factoredWeights_;
  // A term's L^-1 a (FactorStep): zero before `first`, `values` from there.
  struct ShortColumn {
    size_t first = 0;
    std::vector<double> values;
    // Its place among the columns in the order they were made, and its
    // products with those made before it and with itself, in that order.
    size_t made = 0;
    std::vector<double> dots;
  };
  std::map<size_t, ShortColumn> solvedTerms_;
  std::vector<const ShortColumn*> madeColumns_;
  std::vector<double> columnWork_;  // zero between uses
  bool factored_ = false;
  // Counts the changes of the matrix's pattern and of the elimination
  // order; the factor's pattern is worked out again after one.
  uint64_t structure_ = 0, analysed_ = static_cast<uint64_t>(-1);
};

}  // namespace parivo
