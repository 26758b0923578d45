// Reviewing ratings against the kept results and applying the suggested
// grades: the Results dialog's list with Apply and Apply all, and
// parivo-teams --suggest and --apply.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/roster.h"
#include "results/rating_review.h"
#include "storage/result_files.h"

namespace parivo {

// The ratings the kept games suggest changing (ReviewRatings, then
// SuggestedRatings), of the category `only` when one is given.
std::vector<RatingReview> RatingSuggestions(const Roster& roster, const LoadedGames& games,
                                            std::optional<RatingCategory> only = std::nullopt);

// Moves each suggestion's rating in the roster to its suggested grade.
void ApplySuggestions(Roster& roster, const std::vector<RatingReview>& suggestions);

// As ApplySuggestions, then writes those ratings, and no other byte, to the
// settings file at `settingsPath` (SaveRatings). Throws Error, leaving the
// file as it was, when it cannot be written; nothing is written when there
// is no suggestion.
void ApplyAndSaveSuggestions(Roster& roster, const std::vector<RatingReview>& suggestions,
                             const QString& settingsPath);

}  // namespace parivo
