#include "core/fair_teams.h"

#include <string>

#include "core/error.h"
#include "core/result_report.h"

namespace parivo {

void PrepareCategory(BalancingState& state, const Roster& roster, RatingCategory category,
                     ResultPane& equalPane, ResultPane& semiEqualPane) {
  LoadRatings(state.Players, roster, category);
  const int activeCount = OrderPlayers(state.Players);
  state.SearchBound = activeCount + 1;
  // Both panes were just cleared, so neither can be full.
  (void)equalPane.Add(EqualHeader(category));
  (void)semiEqualPane.Add(SemiEqualHeader(category));
}

void CreateFairTeams(const Roster& roster, BalancingState& state, ResultPane& equalPane,
                     ResultPane& semiEqualPane, ProgressSink& progress) {
  // Without a category the table would be searched with the ratings and
  // bound a previous run left behind; refuse before touching anything.
  const std::optional<RatingCategory> category = roster.SelectedCategory();
  if (!category) throw Error(std::string(kNoCategoryMessage));

  ResetTeams(state.Players);
  equalPane.Clear();
  semiEqualPane.Clear();
  CaptureRoster(state.Players, roster);
  PrepareCategory(state, roster, *category, equalPane, semiEqualPane);

  const std::string players = PlayerListLine(state.Players);
  for (ResultPane* pane : {&equalPane, &semiEqualPane}) {
    (void)pane->Add({});
    (void)pane->Add(players);
    (void)pane->Add({});
  }

  TeamBlockWriter blocks(state.Players, players, equalPane, semiEqualPane);
  BalanceSearch(state.Players, state.SearchBound, blocks, progress);
}

}  // namespace parivo
