#include "results/rating_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "results/draw_weight.h"

namespace parivo {
namespace {

double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

double Score(GameOutcome outcome) {
  switch (outcome) {
    case GameOutcome::AlphaWon:
      return 1;
    case GameOutcome::BetaWon:
      return 0;
    case GameOutcome::Draw:
      return 0.5;
    case GameOutcome::TakenBack:
    case GameOutcome::NotPlayed:
      break;
  }
  return -1;
}

}  // namespace

CategoryRatings::CategoryRatings(RatingCategory category, const std::vector<KeptSplit>& history,
                                 const std::vector<GameResult>& results,
                                 const ModelConstants& constants)
    : CategoryRatings(category, JoinResults(history, results),
                      std::make_shared<const PlayerIdentities>(history), constants) {}

CategoryRatings::CategoryRatings(RatingCategory category,
                                 const std::vector<GameWithResults>& joined,
                                 std::shared_ptr<const PlayerIdentities> identities,
                                 const ModelConstants& constants)
    : category_(category), constants_(constants), identities_(std::move(identities)) {
  // This category's games, oldest first, each once with its result lines.
  std::vector<GameWithResults> games;
  for (const GameWithResults& game : joined)
    if (game.split->category == category) games.push_back(game);
  std::stable_sort(games.begin(), games.end(),
                   [](const GameWithResults& a, const GameWithResults& b) {
                     return a.split->when < b.split->when;
                   });
  const auto shared =
      std::make_shared<RatingPosterior>(constants.scale, constants.priorSd, constants.roundScale);
  RatingPosterior& posterior = *shared;
  const auto lineOf = [&](const GameResult& result) {
    RatingPosterior::Result line;
    line.score = Score(result.outcome);
    if (result.score && line.score >= 0) {
      // The empirical logit of the rounds won and its sampling variance
      // (Cox and Snell), with the game's own luck added.
      const double a = result.score->alpha + 0.5, b = result.score->beta + 0.5;
      const double luck = constants_.scoreLuck * constants_.scoreLuck;
      line.margin = std::log(a / b);
      line.marginVariance = luck + 1 / a + 1 / b;
      // Past the cap a score counts as capRounds:0, its own way round.
      const double capA = constants_.capRounds + 0.5, capB = 0.5;
      if (std::abs(line.margin) > std::log(capA / capB)) {
        line.margin = std::copysign(std::log(capA / capB), line.margin);
        line.marginVariance = luck + 1 / capA + 1 / capB;
      }
    }
    return line;
  };

  // Davidson's nu, at first from how often this category's games were
  // drawn (at equal teams P(draw) = nu / (2 + nu)), for the questions asked
  // along the history; fitted to the games' gaps once it is read (below).
  // None drawn, none: the logistic.
  int drawn = 0, decided = 0;
  for (const GameWithResults& game : games) {
    if (game.results.empty() || !Played(game.results.back()->outcome)) continue;
    ++decided;
    drawn += game.results.back()->outcome == GameOutcome::Draw;
  }
  if (drawn > 0) {
    const double rate = (drawn + static_cast<double>(kDrawPriorDraws)) /
                        (decided + static_cast<double>(kDrawPriorGames));
    drawWeight_ = 2 * rate / (1 - rate);
    posterior.SetDrawWeight(drawWeight_);
  }

  // Each game's result lines, in the file's order.
  std::vector<std::vector<RatingPosterior::Result>> lines(games.size());
  // Every line by the time it was recorded (its game and its place there),
  // so that the results as they stood at a time are brought up to it as
  // the time goes on.
  struct Recorded {
    std::chrono::sys_seconds when;
    size_t game = 0, line = 0;
  };
  std::vector<Recorded> byTime;
  for (size_t g = 0; g < games.size(); ++g) {
    for (const GameResult* result : games[g].results) {
      byTime.push_back({result->recorded, g, lines[g].size()});
      lines[g].push_back(lineOf(*result));
    }
  }
  std::stable_sort(byTime.begin(), byTime.end(),
                   [](const Recorded& a, const Recorded& b) { return a.when < b.when; });
  // The result of a game as it stands at a time is its last line recorded
  // by then; `latest` is that line's place plus one, 0 for none yet.
  std::vector<size_t> latest(games.size(), 0);
  std::vector<size_t> changed;  // games whose latest moved since the posterior was told
  size_t shown = 0;
  const auto resultsAt = [&](std::chrono::sys_seconds time) {
    for (; shown < byTime.size() && byTime[shown].when <= time; ++shown) {
      const Recorded& r = byTime[shown];
      if (r.line + 1 > latest[r.game]) {
        latest[r.game] = r.line + 1;
        changed.push_back(r.game);
      }
    }
    // A game not in the posterior yet is told when it is.
    std::erase_if(changed, [&](size_t g) {
      if (g >= posterior.Terms().size()) return false;
      posterior.SetResult(g, lines[g][latest[g] - 1]);
      return true;
    });
  };

  const size_t index = static_cast<size_t>(category);
  for (const GameWithResults& joined : games) {
    const KeptSplit* game = joined.split;
    // Where the estimates stood when this game was kept is asked only when
    // a player's rating changed since the last game.
    bool scored = false;
    std::vector<std::pair<size_t, double>> players;
    for (size_t side = 0; side < 2; ++side) {
      for (size_t i = 0; i < game->sides[side].size(); ++i) {
        const PlayerKey player = identities_->KeyOf(*game, side, i);
        const int32_t rating = game->ratings[side][i][index];
        auto era = currentEra_.find(player);
        bool fresh = era == currentEra_.end();
        if (!fresh && lastRecorded_[player] != rating) {
          if (!scored) {
            resultsAt(game->when);
            scored = true;
          }
          const bool raised = rating > lastRecorded_[player];
          fresh = !posterior.Decide(era->second, rating + (raised ? -1 : 1) * constants_.handChange,
                                    raised);
          if (fresh) posterior.CloseEra(era->second);
        }
        if (fresh) {
          eras_.push_back({static_cast<double>(rating), 0, 0, 0, 0, 0, 0});
          posterior.AddEra(rating);
          era = currentEra_.insert_or_assign(player, eras_.size() - 1).first;
        }
        lastRecorded_[player] = rating;
        players.emplace_back(era->second, side == 0 ? 1.0 : -1.0);
      }
    }
    posterior.AddTerm(std::move(players));
  }
  for (size_t g = 0; g < games.size(); ++g) {
    if (lines[g].empty()) continue;
    posterior.SetResult(g, lines[g].back());
    const RatingPosterior::Term& t = posterior.Terms()[g];
    if (t.score < 0) continue;
    ++gamesWithResults_;
    for (const auto& [era, sign] : t.players) {
      Era& e = eras_[era];
      ++e.games;
      const double own = sign > 0 ? t.score : 1 - t.score;
      (own == 1 ? e.won : own == 0 ? e.lost : e.drawn) += 1;
    }
  }
  posterior.Solve();
  if (drawWeight_ > 0) FitDrawWeight(posterior);
  for (size_t e = 0; e < eras_.size(); ++e) eras_[e].mean = posterior.Mean(e);
  for (const auto& [player, era] : currentEra_) {
    std::vector<double> unit(eras_.size());
    unit[era] = 1;
    eras_[era].sd = std::sqrt(posterior.Variance(unit));
  }
  posterior_ = shared;
}

// The most likely nu and skills together: nu given the estimated gaps and
// their uncertainty (draw_weight.h), the skills given nu, in turn until nu
// settles. The skills depend on nu only through the games known by their
// winner alone. The gaps' variances are taken once, at the first solve: the
// skills and their uncertainty move little after it.
void CategoryRatings::FitDrawWeight(RatingPosterior& posterior) {
  bool anyWinnerOnly = false;
  for (const RatingPosterior::Term& t : posterior.Terms())
    anyWinnerOnly = anyWinnerOnly || (t.score >= 0 && t.marginVariance == 0);
  const std::vector<double> variances = posterior.GapVariances();
  for (int round = 0; round < 50; ++round) {
    std::vector<DrawGame> games;
    int drawn = 0;
    const std::vector<RatingPosterior::Term>& terms = posterior.Terms();
    for (size_t g = 0; g < terms.size(); ++g) {
      const RatingPosterior::Term& t = terms[g];
      if (t.score < 0) continue;
      double gap = 0;
      for (const auto& [era, sign] : t.players) gap += sign * posterior.Mean(era);
      games.push_back({gap, variances[g]});
      drawn += t.score == 0.5;
    }
    const double nu = parivo::FitDrawWeight(games, drawn, constants_.scale, drawWeight_);
    const bool settled = std::abs(std::log(nu / drawWeight_)) < 1e-9;
    drawWeight_ = nu;
    posterior.SetDrawWeight(nu);
    if (!anyWinnerOnly) return;
    posterior.Solve();
    if (settled) return;
  }
}

// A raised grade follows unless the estimate is more than handChange below
// it, a lowered one unless the estimate is more than that above it: a move
// towards the estimate never starts again, however far it goes short.
bool CategoryRatings::Follows(int32_t previous, int32_t grade, double mean) const {
  return grade > previous ? mean >= grade - constants_.handChange
                          : mean <= grade + constants_.handChange;
}

std::optional<size_t> CategoryRatings::EraNow(const PlayerKey& player, int32_t gradeNow) const {
  const auto era = currentEra_.find(player);
  if (era == currentEra_.end()) return std::nullopt;
  const int32_t recorded = lastRecorded_.find(player)->second;
  if (gradeNow != recorded && !Follows(recorded, gradeNow, eras_[era->second].mean))
    return std::nullopt;
  return era->second;
}
RatingEstimate CategoryRatings::Estimate(const PlayerKey& player, int32_t gradeNow) const {
  const std::optional<size_t> era = EraNow(player, gradeNow);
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
    for (const auto& [player, grade] : *side) {
      if (const std::optional<size_t> era = EraNow(player, grade)) {
        gap.mean += sign * eras_[*era].mean;
        weights[*era] += sign;
        anyEra = true;
      } else {
        gap.mean += sign * grade;
        gap.variance += constants_.priorSd * constants_.priorSd;
      }
    }
  }
  if (anyEra) gap.variance += posterior_->Variance(weights);
  return gap;
}

double CategoryRatings::ChanceAlphaWins(const Side& alpha, const Side& beta) const {
  return Chances(alpha, beta).alpha;
}

OutcomeChances CategoryRatings::Chances(const Side& alpha, const Side& beta) const {
  const GapEstimate gap = Gap(alpha, beta);
  const double s = constants_.scale;
  if (drawWeight_ == 0) {
    const double alphaWins =
        Logistic(gap.mean / s / std::sqrt(1 + std::numbers::pi * gap.variance / (8 * s * s)));
    return {alphaWins, 0, 1 - alphaWins};
  }
  // The chances averaged over the gap's normal uncertainty. Widening the
  // curve as for the logistic overstates a draw, whose chance peaks at an
  // even gap: Simpson's rule over six standard deviations either side.
  if (gap.variance <= 0) return DavidsonChances(gap.mean, s, drawWeight_);
  const double sd = std::sqrt(gap.variance);
  constexpr int kSteps = 120;  // even
  constexpr double kReach = 6;
  const double h = 2 * kReach / kSteps;
  OutcomeChances mean{0, 0, 0};
  double total = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double z = -kReach + i * h;
    const double weight = (i == 0 || i == kSteps ? 1 : i % 2 ? 4 : 2) * std::exp(-z * z / 2);
    const OutcomeChances c = DavidsonChances(gap.mean + sd * z, s, drawWeight_);
    mean.alpha += weight * c.alpha;
    mean.draw += weight * c.draw;
    mean.beta += weight * c.beta;
    total += weight;
  }
  return {mean.alpha / total, mean.draw / total, mean.beta / total};
}

CategoryModels::CategoryModels(std::vector<KeptSplit> history, std::vector<GameResult> results,
                               const ModelConstants& constants)
    : history_(std::move(history)), results_(std::move(results)), constants_(constants) {}

const CategoryRatings& CategoryModels::Of(RatingCategory category) {
  std::optional<CategoryRatings>& model = models_[static_cast<size_t>(category)];
  if (!model) {
    if (!identities_) {
      joined_ = JoinResults(history_, results_);
      identities_ = std::make_shared<const PlayerIdentities>(history_);
    }
    model.emplace(category, joined_, identities_, constants_);
  }
  return *model;
}

}  // namespace parivo
