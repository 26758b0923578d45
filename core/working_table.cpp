/*
 * Fills and orders the table for a balancing run. Sorting and OrderPlayers move whole records, so
 * afterwards an index no longer tells the roster slot. CaptureRoster writes by slot and leaves
 * ratings alone, so LoadRatings has to follow it before names and ratings match again.
 */
#include "core/working_table.h"

#include <utility>

namespace parivo {

void ResetTeams(PlayerTable& players) {
  for (tplayerstats& p : players) p.team = kNoTeam;
}

void CaptureRoster(PlayerTable& players, const Roster& roster) {
  for (int slot = 1; slot <= kSlotCount; ++slot) players[slot - 1].active = roster.Active(slot);
  for (int slot = 1; slot <= kSlotCount; ++slot) players[slot - 1].name = roster.Name(slot);
}

void LoadRatings(PlayerTable& players, const Roster& roster, RatingCategory category) {
  for (int slot = 1; slot <= kSlotCount; ++slot)
    players[slot - 1].rating = roster.Rating(slot, category);
}

void SortByRating(PlayerTable& players) {
  for (int pass = 0; pass < kSlotCount; ++pass)
    for (size_t k = 0; k + 1 < players.size(); ++k)
      if (players[k].rating < players[k + 1].rating) std::swap(players[k], players[k + 1]);
}

int OrderPlayers(PlayerTable& players) {
  SortByRating(players);
  PlayerTable ordered;
  size_t next = 0;
  for (tplayerstats& p : players)
    if (p.active) ordered[next++] = std::move(p);
  const int activeCount = static_cast<int>(next);
  // Moving a record leaves its active flag as it was, so this loop passes over those already
  // taken.
  for (tplayerstats& p : players)
    if (!p.active) ordered[next++] = std::move(p);
  players = std::move(ordered);
  return activeCount;
}

}  // namespace parivo
