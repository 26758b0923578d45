// The review of the roster's ratings against the model: each active
// player's estimate, the grade it suggests, and applying a suggestion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "results/rating_model.h"

namespace parivo {

// One active player's rating in one category, the model's view of it.
struct RatingReview {
  int slot = 0;
  std::string name;
  RatingCategory category = RatingCategory::Shooter;
  int32_t grade = 0;      // in the roster now
  int32_t suggested = 0;  // the estimate rounded, 0..15
  RatingEstimate estimate;
  // The chance that the player's rating is nearer the suggested grade than
  // the grade now; 0 when they are the same.
  double sure = 0;
  bool suggest = false;  // a change the model is sure enough of
};

// Every active player with results behind the estimate, in every category
// (by category, then slot). A player the roster cannot tell apart
// (PlayerMatch::Kind::Unclear) is left out; UnclearPlayersNote says so.
std::vector<RatingReview> ReviewRatings(const Roster& roster, const std::vector<KeptSplit>& history,
                                        const std::vector<GameResult>& results,
                                        const ModelConstants& constants = {});

// UnclearPlayersNote for the roster's active players and the history.
std::string UnclearPlayersNote(const Roster& roster, const std::vector<KeptSplit>& history);

// Only the reviews that suggest a change.
std::vector<RatingReview> SuggestedRatings(const std::vector<RatingReview>& reviews);

// Moves the player's rating to the suggested grade.
void ApplySuggestion(Roster& roster, const RatingReview& review);

}  // namespace parivo
