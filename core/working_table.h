// The working table: how one balancing run sees the players, one record per
// roster slot, carrying the rating of the category being balanced and the
// team the search has put the player in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/roster.h"

namespace parivo {

enum Team : int32_t { kNoTeam = 0, kAlpha = 1, kBeta = 2 };

struct tplayerstats {
  int32_t rating = 0;
  Team team = kNoTeam;
  bool active = false;
  std::string name;
};

// 16 records; slot i lives at index i - 1.
using PlayerTable = std::array<tplayerstats, kSlotCount>;

// What a balancing run keeps between runs: the table and the search bound.
struct BalancingState {
  PlayerTable Players;
  int32_t SearchBound = 0;
};

void ResetTeams(PlayerTable& players);
// Active flags, then names, slot by slot; ratings and teams stay.
void CaptureRoster(PlayerTable& players, const Roster& roster);
void LoadRatings(PlayerTable& players, const Roster& roster, RatingCategory category);
// 16 passes of neighbour exchanges on strictly lower ratings: descending and stable.
void SortByRating(PlayerTable& players);
// Sorts, then moves the active records to the front keeping their order.
// Returns the number of active records (ActiveCount).
int OrderPlayers(PlayerTable& players);

}  // namespace parivo
