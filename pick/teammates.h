// Teammates mixed: how often two players shared a team in the recent kept
// games, and what a split costs by that measure.
//
// The measure is the count of games among the recent kept ones (the last
// kRecentSplitCount, of any category) in which the two stood on the same
// team, matched by name. Any category, because a group mixes people, not
// games: who stood beside whom in last week's strategy game is as stale
// tonight as in a shooter. The same window as the fresh-teams rule, so one
// evening's games count and last month's do not. A split costs the sum
// over every pair it puts on one team of a cost that doubles with every
// game the pair shared (PairCost): a pair that was together in most games
// costs far more than many pairs that met once or twice, so the most
// repeated pair is broken up first, which is what players notice. (Counts
// squared or cubed were measured too: for the same balance in the other
// categories they leave the most repeated pair together more often.)
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pick/pick_history.h"
#include "pick/pick_types.h"

namespace parivo {

// counts[i * n + j] (n = players.size(), i != j): the games of `games` in
// which players[i] and players[j] stood on the same team. A kept game that
// names players not playing now still counts for those who are. Players who
// share a name count as one (the history names people, not slots).
std::vector<int32_t> TeammateCounts(const std::vector<PickPlayer>& players,
                                    const std::vector<KeptSplit>& games);

// What one pair on the same team costs: its count squared.
// What one pair on the same team costs: nothing for a pair that never met,
// 1 for once, and twice as much for every game more (a count past 16, from
// a window longer than the recent games, costs as 16 does).
inline int32_t PairCost(int32_t count) {
  return count <= 0 ? 0 : int32_t{1} << ((count < 16 ? count : 16) - 1);
}

// The cost of one team, given as a mask over the players' positions (bit
// i for players[i]): PairCost summed over its pairs. For checks and small
// uses; a ranking uses TeammateCosts.
int32_t TeamCost(const std::vector<int32_t>& counts, size_t n, uint32_t team);

// TeamCost of any team of up to 16 players, from small tables: the cost
// within each byte of the mask, and each of the first eight players'
// cost beside the players of the second byte.
class TeammateCosts {
 public:
  TeammateCosts(const std::vector<int32_t>& counts, size_t n);

  int32_t Of(uint32_t team) const {
    const uint32_t low = team & 0xFF, high = (team >> 8) & 0xFF;
    int32_t cost = within_[0][low] + within_[1][high];
    for (uint32_t bits = low; bits != 0; bits &= bits - 1)
      cost += cross_[static_cast<size_t>(std::countr_zero(bits))][high];
    return cost;
  }

 private:
  std::array<std::array<int32_t, 256>, 2> within_{};
  std::array<std::array<int32_t, 256>, 8> cross_{};
};

}  // namespace parivo
