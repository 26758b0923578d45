/*
 * Compares the roster's grades with fitted estimates, one model for each category. The history and
 * results are joined once, active players are matched to the identities found in the history, and
 * each match with games behind it yields a review. SuggestedRatings then filters those reviews,
 * and ApplySuggestion writes one back to the roster.
 */
#include "results/rating_review.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "results/player_identity.h"

namespace parivo {
namespace {

// Halves round away from zero, so 7.5 gives 8; a mean beyond the scale is held at its nearest end.
int32_t Rounded(double mean) {
  return static_cast<int32_t>(std::clamp(std::lround(mean), long{kMinRating}, long{kMaxRating}));
}

// The standard normal distribution function.
double Phi(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

}  // namespace

std::vector<RatingReview> ReviewRatings(const Roster& roster, const std::vector<KeptSplit>& history,
                                        const std::vector<GameResult>& results,
                                        const ModelConstants& constants) {
  std::vector<RatingReview> reviews;
  const std::vector<GameWithResults> joined = JoinResults(history, results);
  // Built once and shared, as the identities depend on the history alone and not on the category.
  const auto identities = std::make_shared<const PlayerIdentities>(history);
  for (RatingCategory category : kAllCategories) {
    const CategoryRatings model(category, joined, identities, constants);
    if (model.GamesWithResults() == 0) continue;
    for (const PlayerMatch& match : model.Identities().MatchPlayers(ActivePlayersOf(roster))) {
      if (match.kind == PlayerMatch::Kind::Unclear) continue;
      RatingReview review;
      review.slot = match.slot;
      review.name = match.name;
      review.category = category;
      review.grade = roster.Rating(match.slot, category);
      review.estimate = model.Estimate(match.key, review.grade);
      if (review.estimate.games == 0) continue;
      review.suggested = Rounded(review.estimate.mean);
      // When the two are equal the review is still kept, with sure 0 and suggest false.
      if (review.suggested != review.grade) {
        // Nearer the suggested grade than the grade now: beyond their middle.
        const double middle = (review.suggested + review.grade) / 2.0;
        const double z = (review.estimate.mean - middle) / review.estimate.sd;
        // With grade 6, mean 7.8 and sd 1, suggested is 8, the middle 7 and z 0.8, so sure is
        // about 0.79. For a lower suggestion the chance wanted lies below the middle, hence -z.
        review.sure = Phi(review.suggested > review.grade ? z : -z);
        review.suggest = review.sure >= constants.sureChance;
      }
      reviews.push_back(std::move(review));
    }
  }
  return reviews;
}

std::string UnclearPlayersNote(const Roster& roster, const std::vector<KeptSplit>& history) {
  return UnclearPlayersNote(PlayerIdentities(history).MatchPlayers(ActivePlayersOf(roster)));
}

std::vector<RatingReview> SuggestedRatings(const std::vector<RatingReview>& reviews) {
  std::vector<RatingReview> suggested;
  for (const RatingReview& review : reviews)
    if (review.suggest) suggested.push_back(review);
  return suggested;
}

void ApplySuggestion(Roster& roster, const RatingReview& review) {
  // Goes by slot alone, so the slot must still hold the player who was reviewed.
  roster.SetRating(review.slot, review.category, review.suggested);
}

}  // namespace parivo
