/*
 * Turns roster slots into pane text. ShowPlayerStats clears the pane before it looks at any slot,
 * so a roster without active slots leaves it empty, and the first refused line ends the listing.
 */
#include "core/player_stats.h"

#include "core/error.h"

namespace parivo {

std::string PlayerStatsLine(const Roster& roster, int slot) {
  std::string line = roster.Name(slot);
  line.append(" [");
  line.append(GradeText(roster.Rating(slot, RatingCategory::Shooter)));
  line.append("|");
  line.append(GradeText(roster.Rating(slot, RatingCategory::Strategy)));
  line.append("] ");
  return line;
}

void ShowPlayerStats(const Roster& roster, ResultPane& pane) {
  pane.Clear();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!roster.Active(slot)) continue;
    if (!pane.Add(PlayerStatsLine(roster, slot))) throw Error(std::string(kPaneRefusedMessage));
  }
}

}  // namespace parivo
