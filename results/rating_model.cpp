#include "results/rating_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace parivo {
namespace {

constexpr auto kNoTime = std::chrono::sys_seconds::max();

// log(1 / (1 + exp(-x))) without overflow.
double LogLogistic(double x) {
  return x >= 0 ? -std::log1p(std::exp(-x)) : x - std::log1p(std::exp(x));
}
double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// Solves A x = b for a symmetric positive definite A (n x n, row major) by
// Cholesky's factorisation; A is overwritten by its factor.
void Factor(std::vector<double>& a, size_t n) {
  for (size_t j = 0; j < n; ++j) {
    double d = a[j * n + j];
    for (size_t k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
    d = std::sqrt(std::max(d, 1e-300));
    a[j * n + j] = d;
    for (size_t i = j + 1; i < n; ++i) {
      double v = a[i * n + j];
      for (size_t k = 0; k < j; ++k) v -= a[i * n + k] * a[j * n + k];
      a[i * n + j] = v / d;
    }
  }
}

std::vector<double> SolveFactored(const std::vector<double>& l, size_t n, std::vector<double> b) {
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 0; k < i; ++k) b[i] -= l[i * n + k] * b[k];
    b[i] /= l[i * n + i];
  }
  for (size_t i = n; i-- > 0;) {
    for (size_t k = i + 1; k < n; ++k) b[i] -= l[k * n + i] * b[k];
    b[i] /= l[i * n + i];
  }
  return b;
}

double Score(GameOutcome outcome) {
  switch (outcome) {
    case GameOutcome::AlphaWon:
      return 1;
    case GameOutcome::BetaWon:
      return 0;
    case GameOutcome::Draw:
      return 0.5;
    case GameOutcome::None:
      break;
  }
  return -1;
}

int32_t Rounded(double mean) {
  return static_cast<int32_t>(std::clamp(std::lround(mean), long{kMinRating}, long{kMaxRating}));
}

// The standard normal distribution function.
double Phi(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

}  // namespace

CategoryRatings::CategoryRatings(RatingCategory category, const std::vector<KeptSplit>& history,
                                 const std::vector<GameResult>& results,
                                 const ModelConstants& constants)
    : category_(category), constants_(constants) {
  std::vector<const KeptSplit*> games;
  for (const KeptSplit& split : history)
    if (split.category == category) games.push_back(&split);
  std::stable_sort(games.begin(), games.end(),
                   [](const KeptSplit* a, const KeptSplit* b) { return a->when < b->when; });
  // The result of a game as it stood at a time: its last line recorded by then.
  std::map<std::string_view, std::vector<const GameResult*>> resultsOf;
  for (const GameResult& result : results) resultsOf[result.gameId].push_back(&result);
  const auto scoreAt = [&](const std::string& id, std::chrono::sys_seconds time) {
    const auto it = resultsOf.find(id);
    if (it == resultsOf.end()) return -1.0;
    double score = -1;
    for (const GameResult* result : it->second)
      if (result->recorded <= time) score = Score(result->outcome);
    return score;
  };

  const size_t index = static_cast<size_t>(category);
  std::vector<Term> terms;
  std::vector<double> means;
  std::set<std::string_view> seenIds;
  for (const KeptSplit* game : games) {
    if (!seenIds.insert(game->gameId).second) continue;  // the same line twice
    // The estimates as they stood when this game was kept, worked out only
    // when a player's rating changed since the last game.
    bool solved = false;
    Term term;
    term.gameId = &game->gameId;
    for (size_t side = 0; side < 2; ++side) {
      for (size_t i = 0; i < game->sides[side].size(); ++i) {
        const std::string& name = game->sides[side][i];
        const int32_t rating = game->ratings[side][i][index];
        auto era = currentEra_.find(name);
        bool fresh = era == currentEra_.end();
        if (!fresh && lastRecorded_[name] != rating) {
          if (!solved) {
            for (Term& t : terms) t.score = scoreAt(*t.gameId, game->when);
            Solve(terms, means, nullptr);
            solved = true;
          }
          fresh = std::abs(rating - means[era->second]) >= constants_.handChange;
        }
        if (fresh) {
          eras_.push_back({static_cast<double>(rating), 0, 0, 0, 0, 0, 0});
          means.push_back(rating);
          era = currentEra_.insert_or_assign(name, eras_.size() - 1).first;
        }
        lastRecorded_[name] = rating;
        term.players.emplace_back(era->second, side == 0 ? 1.0 : -1.0);
      }
    }
    terms.push_back(std::move(term));
  }
  for (Term& t : terms) {
    t.score = scoreAt(*t.gameId, kNoTime);
    if (t.score < 0) continue;
    ++gamesWithResults_;
    for (const auto& [era, sign] : t.players) {
      Era& e = eras_[era];
      ++e.games;
      const double own = sign > 0 ? t.score : 1 - t.score;
      (own == 1 ? e.won : own == 0 ? e.lost : e.drawn) += 1;
    }
  }
  std::vector<double> sds;
  Solve(terms, means, &sds);
  for (size_t e = 0; e < eras_.size(); ++e) {
    eras_[e].mean = means[e];
    eras_[e].sd = sds[e];
  }
}

// Newton's method on the log posterior
//   sum over games of  y log p + (1 - y) log(1 - p),  p = logistic((a . x) / s)
//   - sum over players of (x - prior)^2 / (2 priorSd^2)
// where a is +1 for Team Alpha's players and -1 for Team Beta's. Its
// gradient is sum (y - p) / s a - (x - prior) / priorSd^2 and its negative
// Hessian sum p (1 - p) / s^2 a a' + I / priorSd^2, positive definite, so
// each step solves one linear system. `means` holds the starting point (the
// last estimates, new players at their priors) and gets the estimates;
// `sds`, when asked for, the uncertainties.
void CategoryRatings::Solve(std::vector<Term>& terms, std::vector<double>& means,
                            std::vector<double>* sds) {
  const size_t n = eras_.size();
  const double s = constants_.scale, priorPrecision = 1 / (constants_.priorSd * constants_.priorSd);
  std::vector<double> x = means, hessian(n * n);
  const auto objective = [&](const std::vector<double>& at) {
    double value = 0;
    for (const Term& t : terms) {
      if (t.score < 0) continue;
      double d = 0;
      for (const auto& [e, sign] : t.players) d += sign * at[e];
      value += t.score * LogLogistic(d / s) + (1 - t.score) * LogLogistic(-d / s);
    }
    for (size_t e = 0; e < n; ++e)
      value -= (at[e] - eras_[e].prior) * (at[e] - eras_[e].prior) * priorPrecision / 2;
    return value;
  };
  // Skills lie within the rating scale. Newton's steps are projected onto
  // it: a skill held at an end by a gradient pointing out of the scale is
  // left out of the step (projected Newton, Bertsekas 1982).
  const auto project = [](double v) {
    return std::clamp(v, double{kMinRating}, double{kMaxRating});
  };
  for (double& v : x) v = project(v);
  for (int iteration = 0; iteration < 100; ++iteration) {
    std::vector<double> gradient(n);
    std::fill(hessian.begin(), hessian.end(), 0.0);
    for (size_t e = 0; e < n; ++e) {
      gradient[e] = -(x[e] - eras_[e].prior) * priorPrecision;
      hessian[e * n + e] = priorPrecision;
    }
    for (const Term& t : terms) {
      if (t.score < 0) continue;
      double d = 0;
      for (const auto& [e, sign] : t.players) d += sign * x[e];
      const double p = Logistic(d / s), step = (t.score - p) / s, weight = p * (1 - p) / (s * s);
      for (const auto& [e, sign] : t.players) {
        gradient[e] += sign * step;
        for (const auto& [f, otherSign] : t.players)
          hessian[e * n + f] += weight * sign * otherSign;
      }
    }
    std::vector<double> system = hessian, freeGradient = gradient;
    for (size_t e = 0; e < n; ++e) {
      const bool held =
          (x[e] <= kMinRating && gradient[e] < 0) || (x[e] >= kMaxRating && gradient[e] > 0);
      if (!held) continue;
      for (size_t f = 0; f < n; ++f) system[e * n + f] = system[f * n + e] = 0;
      system[e * n + e] = 1;
      freeGradient[e] = 0;
    }
    Factor(system, n);
    std::vector<double> delta = SolveFactored(system, n, freeGradient);
    // A full step nearly always gains; halve it when it does not.
    const double before = objective(x);
    std::vector<double> next(n);
    for (int halving = 0; halving < 30; ++halving) {
      for (size_t e = 0; e < n; ++e) next[e] = project(x[e] + delta[e]);
      if (objective(next) >= before - 1e-12) break;
      for (double& v : delta) v /= 2;
    }
    double largest = 0;
    for (size_t e = 0; e < n; ++e) largest = std::max(largest, std::abs(next[e] - x[e]));
    x = next;
    if (largest < 1e-9) break;
  }
  means = x;
  if (!sds) return;
  // The hessian is the last step's, at (within 1e-9 of) the estimates.
  Factor(hessian, n);
  sds->assign(n, 0);
  for (size_t e = 0; e < n; ++e) {
    std::vector<double> unit(n);
    unit[e] = 1;
    (*sds)[e] = std::sqrt(SolveFactored(hessian, n, unit)[e]);
  }
  precisionFactor_ = std::move(hessian);
}

std::optional<size_t> CategoryRatings::EraNow(std::string_view name, int32_t gradeNow) const {
  const auto era = currentEra_.find(name);
  if (era == currentEra_.end()) return std::nullopt;
  if (gradeNow != lastRecorded_.find(name)->second &&
      std::abs(gradeNow - eras_[era->second].mean) >= constants_.handChange)
    return std::nullopt;
  return era->second;
}

RatingEstimate CategoryRatings::Estimate(std::string_view name, int32_t gradeNow) const {
  const std::optional<size_t> era = EraNow(name, gradeNow);
  if (!era) return {static_cast<double>(gradeNow), constants_.priorSd, 0, 0, 0, 0};
  const Era& e = eras_[*era];
  return {e.mean, e.sd, e.games, e.won, e.lost, e.drawn};
}

CategoryRatings::GapEstimate CategoryRatings::Gap(const Side& alpha, const Side& beta) const {
  GapEstimate gap;
  const size_t n = eras_.size();
  std::vector<double> weights(n);
  bool anyEra = false;
  for (const auto& [side, sign] : {std::pair{&alpha, 1.0}, std::pair{&beta, -1.0}}) {
    for (const auto& [name, grade] : *side) {
      if (const std::optional<size_t> era = EraNow(name, grade)) {
        gap.mean += sign * eras_[*era].mean;
        weights[*era] += sign;
        anyEra = true;
      } else {
        gap.mean += sign * grade;
        gap.variance += constants_.priorSd * constants_.priorSd;
      }
    }
  }
  if (anyEra) {
    const std::vector<double> covariance = SolveFactored(precisionFactor_, n, weights);
    for (size_t e = 0; e < n; ++e) gap.variance += weights[e] * covariance[e];
  }
  return gap;
}

double CategoryRatings::ChanceAlphaWins(const Side& alpha, const Side& beta) const {
  const GapEstimate gap = Gap(alpha, beta);
  const double s = constants_.scale;
  return Logistic(gap.mean / s / std::sqrt(1 + std::numbers::pi * gap.variance / (8 * s * s)));
}

size_t ClosestSplitByModel(const SplitRanking& ranking, const CategoryRatings& model) {
  if (ranking.splits.empty() || model.GamesWithResults() == 0) return 0;
  const size_t index = static_cast<size_t>(ranking.category);
  std::vector<double> means;
  for (const PickPlayer& p : ranking.players)
    means.push_back(model.Estimate(p.name, p.ratings[index]).mean);
  const auto gap = [&](const RankedSplit& split) {
    double total = 0;
    for (size_t i = 0; i < ranking.players.size(); ++i) {
      const uint16_t bit = static_cast<uint16_t>(1u << (ranking.players[i].slot - 1));
      if (split.alphaSlots & bit) total += means[i];
      if (split.betaSlots & bit) total -= means[i];
    }
    return std::abs(total);
  };
  size_t best = 0;
  double bestGap = gap(ranking.splits.front());
  for (size_t i = 1; CanComeFirst(ranking, i); ++i) {
    if (const double g = gap(ranking.splits[i]); g < bestGap) {
      best = i;
      bestGap = g;
    }
  }
  return best;
}

CategoryModels::CategoryModels(std::vector<KeptSplit> history, std::vector<GameResult> results,
                               const ModelConstants& constants)
    : history_(std::move(history)), results_(std::move(results)), constants_(constants) {}

const CategoryRatings& CategoryModels::Of(RatingCategory category) {
  std::optional<CategoryRatings>& model = models_[static_cast<size_t>(category)];
  if (!model) model.emplace(category, history_, results_, constants_);
  return *model;
}

PickSession::FirstChoice ClosestByModelChoice(std::shared_ptr<CategoryModels> models) {
  if (!models || !models->HasResults()) return {};
  return [models = std::move(models)](const SplitRanking& ranking) {
    return ClosestSplitByModel(ranking, models->Of(ranking.category));
  };
}

std::vector<RatingReview> ReviewRatings(const Roster& roster, const std::vector<KeptSplit>& history,
                                        const std::vector<GameResult>& results,
                                        const ModelConstants& constants) {
  std::vector<RatingReview> reviews;
  for (RatingCategory category : kAllCategories) {
    const CategoryRatings model(category, history, results, constants);
    if (model.GamesWithResults() == 0) continue;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (!roster.Active(slot)) continue;
      RatingReview review;
      review.slot = slot;
      review.name = roster.Name(slot);
      review.category = category;
      review.grade = roster.Rating(slot, category);
      review.estimate = model.Estimate(review.name, review.grade);
      if (review.estimate.games == 0) continue;
      review.suggested = Rounded(review.estimate.mean);
      if (review.suggested != review.grade) {
        // Nearer the suggested grade than the grade now: beyond their middle.
        const double middle = (review.suggested + review.grade) / 2.0;
        const double z = (review.estimate.mean - middle) / review.estimate.sd;
        review.sure = Phi(review.suggested > review.grade ? z : -z);
        review.suggest = review.sure >= constants.sureChance;
      }
      reviews.push_back(std::move(review));
    }
  }
  return reviews;
}

std::vector<RatingReview> SuggestedRatings(const std::vector<RatingReview>& reviews) {
  std::vector<RatingReview> suggested;
  for (const RatingReview& review : reviews)
    if (review.suggest) suggested.push_back(review);
  return suggested;
}

std::string ChanceText(const CategoryRatings& model, const TeamPick& pick) {
  if (model.GamesWithResults() == 0 || pick.category != model.Category()) return {};
  const size_t index = static_cast<size_t>(model.Category());
  const auto sideOf = [index](const PickedTeam& team) {
    std::vector<std::pair<std::string, int32_t>> side;
    for (const PickedPlayer& player : team.players)
      side.emplace_back(player.name, player.ratings[index]);
    return side;
  };
  const double alpha = model.ChanceAlphaWins(sideOf(pick.alpha), sideOf(pick.beta));
  // Rounded so that the two always add up to 100.
  const long alphaPercent = std::lround(alpha * 100);
  return "Team Alpha " + std::to_string(alphaPercent) + " %, Team Beta " +
         std::to_string(100 - alphaPercent) + " %";
}

void ApplySuggestion(Roster& roster, const RatingReview& review) {
  roster.SetRating(review.slot, review.category, review.suggested);
}

}  // namespace parivo
