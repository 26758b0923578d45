// Ratings learned from the results of kept games, per category and per
// player: the person of a roster slot, or in older games a name
// (player_identity.h).
//
// The model is Bradley-Terry for two teams, as in Coulom's Whole-History
// Rating (2008) with skills that do not change over time, and in Weng and
// Lin's "A Bayesian Approximation Method for Online Ranking" (JMLR 12,
// 2011): a team's strength is the sum of its players' skills, in rating
// points, and
//
//   P(Team Alpha wins) = 1 / (1 + exp(-(S_alpha - S_beta) / s))
//
// Where games of the category were drawn, Davidson's (1970) model of ties
// takes its place (DavidsonChances): a draw is an outcome of its own, more
// likely between close sides, its weight nu the most likely for the games
// played, together with the skills (draw_weight.h); with no draw it is the
// model above exactly. When the score is known
// (a rounds to b, Team Alpha's first), it counts instead of who won: its
// empirical logit  log((a + 1/2) / (b + 1/2))  is normal about the gap in
// rounds' log odds, (S_alpha - S_beta) / roundScale, with variance
//   scoreLuck^2 + 1 / (a + 1/2) + 1 / (b + 1/2):
// the rounds' own sampling variance (Cox and Snell's) and a luck term of
// the game, its players' form on the night, that more rounds do not
// shrink. So a score never claims more than a game can show: 30:0 and
// 3:0 both say Team Alpha was much the better that night, 30:0 more
// surely, but neither more surely than one night's luck allows. The
// constants make a game of twelve rounds between sides that far apart
// about as likely to be won as the winner's model says (roundScale times
// the logit's standard deviation near 6.8, the logistic's scale 4 in the
// normal's terms), so a score adds to what the winner tells, not another
// scale. The logit is capped at that of a game won 12:0 (log 25), and a
// score past the cap counts as that game, its variance included: a
// winsorized observation (Tukey and Dixon's trimming of extreme values),
// so a typed 100:0 or 999999:0, meant as 10:0, pulls no further than a
// whitewash of twelve rounds, and no single score moves a rating further
// than that game does. A cap rather than a heavy-tailed (Student's t) luck
// term, whose likelihood would no longer be log-concave: the posterior
// keeps one mode, which Newton's method finds and the Laplace
// approximation describes. A draw with a score is a score like any other; a result without
// one counts by its winner as before. Each player starts from a
// normal prior: the rating the player had when first kept in this category,
// with standard deviation priorSd. The estimate is the most likely set of
// skills given every recorded result (RatingPosterior), and its
// uncertainty is the Laplace approximation: the square root of the diagonal
// of the inverse of the negative Hessian there. Skills are not held to the
// rating scale (a player rated 14 who wins every game is estimated above
// 15); only a suggested grade is.
//
// Applying a suggestion never counts evidence twice: the estimate is always
// recomputed from the results, starting at the ratings recorded when the
// players were first kept, and is only compared with the grade now. The
// grades recorded with later games are not evidence.
//
// A grade changed by hand is the user's new belief. A recorded grade that
// differs from the player's previous one is taken as following the model
// unless it went more than handChange (one point) past the model's
// estimate at the time it was kept (computed from the results recorded
// before then): an applied suggestion, a change the model agrees with, or
// a cautious move towards the estimate. Any other change starts a
// new estimate for that player: from that game on the player is a new
// unknown with the new grade as its prior, while the games before it still
// inform the other players through the old estimate. The grade now is
// judged the same way against the estimate now.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "pick/pick_types.h"
#include "results/game_results.h"
#include "results/kept_games.h"
#include "results/player_identity.h"
#include "results/rating_posterior.h"

namespace parivo {

struct ModelConstants {
  double scale = 4.0;        // s above, in rating points
  double priorSd = 2.5;      // how far a typed rating is believed to be off
  double sureChance = 0.55;  // a change is suggested when at least this sure
  double handChange = 1.0;   // a new grade more than this past the estimate is the user's own
  // A game with a score (see above): rating points per unit of the rounds'
  // log odds, and the standard deviation of a game's own luck in those units.
  double roundScale = 9.0;
  double scoreLuck = 0.5;
  // The score whose logit caps every score's: n:0 (see above).
  int capRounds = 12;
};

struct RatingEstimate {
  double mean = 0;
  double sd = 0;
  // The results behind the estimate, from the player's side.
  int games = 0, won = 0, lost = 0, drawn = 0;
};

// The model of one category.
class CategoryRatings {
 public:
  // `history` in the file's order; `results` in the file's order, a later
  // line of a game superseding an earlier one.
  CategoryRatings(RatingCategory category, const std::vector<KeptSplit>& history,
                  const std::vector<GameResult>& results, const ModelConstants& constants = {});
  // The same from the history already joined with its results
  // (JoinResults) and who its players are, both the same for every
  // category.
  CategoryRatings(RatingCategory category, const std::vector<GameWithResults>& joined,
                  std::shared_ptr<const PlayerIdentities> identities,
                  const ModelConstants& constants = {});

  RatingCategory Category() const { return category_; }

  // The estimate of the player whose grade is now `gradeNow`: the model's
  // when the grade follows it, otherwise (a player the results never saw,
  // or a grade changed by hand since) the grade itself with the prior's
  // uncertainty and no games.
  RatingEstimate Estimate(const PlayerKey& player, int32_t gradeNow) const;

  // Who the players now are in this model's games.
  const PlayerIdentities& Identities() const { return *identities_; }

  using Side = std::vector<std::pair<PlayerKey, int32_t>>;  // players and their grades now

  // The estimated strength of Team Alpha less Team Beta's, and its
  // variance. The estimates of players who met in past games are
  // correlated (a win tells how the sides compare, not who was strong),
  // so the variance is taken from the whole posterior, not player by player.
  struct GapEstimate {
    double mean = 0;
    double variance = 0;
  };
  GapEstimate Gap(const Side& alpha, const Side& beta) const;

  // Team Alpha's chance to win by the model. The uncertainty of the gap
  // widens the curve (MacKay's approximation of the logistic under a
  // normal).
  double ChanceAlphaWins(const Side& alpha, const Side& beta) const;
  // The chances of Team Alpha winning, a draw and Team Beta winning; the
  // draw's is 0 where no game of the category was drawn. With draws they
  // are Davidson's chances averaged over the gap's uncertainty.
  OutcomeChances Chances(const Side& alpha, const Side& beta) const;
  bool HasDraws() const { return drawWeight_ > 0; }
  const ModelConstants& Constants() const { return constants_; }

  // Number of games of this category with a result.
  int GamesWithResults() const { return gamesWithResults_; }

 private:
  struct Era {
    double prior = 0;
    double mean = 0;
    double sd = 0;
    int games = 0, won = 0, lost = 0, drawn = 0;
  };
  // The era whose estimate stands for the player now, or none when the
  // grade now is the player's own (see Estimate).
  std::optional<size_t> EraNow(const PlayerKey& player, int32_t gradeNow) const;
  // A grade moved from `previous` follows the estimate `mean` unless it
  // went more than handChange past it.
  bool Follows(int32_t previous, int32_t grade, double mean) const;
  // Fits drawWeight_ to the solved posterior's games, solving again as it
  // changes.
  void FitDrawWeight(RatingPosterior& posterior);

  RatingCategory category_;
  ModelConstants constants_;
  std::vector<Era> eras_;
  std::shared_ptr<const PlayerIdentities> identities_;
  std::map<PlayerKey, size_t> currentEra_;
  std::map<PlayerKey, int32_t> lastRecorded_;
  int gamesWithResults_ = 0;
  double drawWeight_ = 0;  // Davidson's nu
  // Shared by copies: its factor is large and never changes after the
  // constructor.
  std::shared_ptr<const RatingPosterior> posterior_;
};

// The models of every category from one history and its results, each
// made the first time it is asked for: a view asks again at every change.
class CategoryModels {
 public:
  CategoryModels(std::vector<KeptSplit> history, std::vector<GameResult> results,
                 const ModelConstants& constants = {});
  // The join points into the history and results held here.
  CategoryModels(const CategoryModels&) = delete;
  CategoryModels& operator=(const CategoryModels&) = delete;

  bool HasResults() const { return !results_.empty(); }
  const CategoryRatings& Of(RatingCategory category);

 private:
  std::vector<KeptSplit> history_;
  std::vector<GameResult> results_;
  ModelConstants constants_;
  // Made with the first model, for all of them.
  std::vector<GameWithResults> joined_;
  std::shared_ptr<const PlayerIdentities> identities_;
  std::array<std::optional<CategoryRatings>, kCategoryCount> models_;
};

}  // namespace parivo
