/*
 * Carries rating suggestions from review to disk: the list built from the kept games is applied to
 * the roster, and then just the ratings it names are saved.
 */
#include "play/rating_changes.h"

#include "storage/settings_passes.h"

namespace parivo {

std::vector<RatingReview> RatingSuggestions(const Roster& roster, const LoadedGames& games,
                                            std::optional<RatingCategory> only) {
  std::vector<RatingReview> suggestions =
      SuggestedRatings(ReviewRatings(roster, games.history, games.results));
  if (only) std::erase_if(suggestions, [&](const RatingReview& r) { return r.category != *only; });
  return suggestions;
}

void ApplySuggestions(Roster& roster, const std::vector<RatingReview>& suggestions) {
  for (const RatingReview& r : suggestions) ApplySuggestion(roster, r);
}

void ApplyAndSaveSuggestions(Roster& roster, const std::vector<RatingReview>& suggestions,
                             const QString& settingsPath) {
  if (suggestions.empty()) return;
  // The roster must change first, since SaveRatings gets only rating numbers and takes the grades
  // from it. If the save throws, the roster keeps the new grades.
  ApplySuggestions(roster, suggestions);
  std::vector<int> numbers;
  for (const RatingReview& r : suggestions) numbers.push_back(RatingNumber(r.slot, r.category));
  SaveRatings(roster, numbers, settingsPath);
}

}  // namespace parivo
