// One whole "Create Fair Teams" run: from the roster to the two filled panes.
#pragma once

#include <string_view>

#include "core/balance_search.h"
#include "core/result_pane.h"
#include "core/roster.h"
#include "core/working_table.h"

namespace parivo {

inline constexpr std::string_view kNoCategoryMessage = "Select a rating category first";

// Builds the table for the category, sets SearchBound to ActiveCount + 1 and
// writes the category's headers.
void PrepareCategory(BalancingState& state, const Roster& roster, RatingCategory category,
                     ResultPane& equalPane, ResultPane& semiEqualPane);

// Clears both panes, writes the headers and the list of players and runs the
// search, writing one block per fair assignment. Throws Error with
// kNoCategoryMessage, and changes nothing, when no category is selected.
void CreateFairTeams(const Roster& roster, BalancingState& state, ResultPane& equalPane,
                     ResultPane& semiEqualPane, ProgressSink& progress);

}  // namespace parivo
