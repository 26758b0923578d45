#include "pick/teammates.h"

#include <algorithm>

namespace parivo {

std::vector<int32_t> TeammateCounts(const std::vector<PickPlayer>& players,
                                    const std::vector<KeptSplit>& games) {
  const size_t n = players.size();
  std::vector<int32_t> counts(n * n, 0);
  for (const KeptSplit& game : games) {
    const bool bySlot = HasSlotNumbers(game);
    for (size_t s = 0; s < 2; ++s) {
      // Which players of tonight stood on this side: by slot where the game
      // records slots (two players of one name are two people), else by name.
      std::vector<bool> on(n, false);
      for (size_t i = 0; i < n; ++i) {
        if (bySlot) {
          const std::vector<int>& slotsThere = game.slotNumbers[s];
          on[i] =
              std::find(slotsThere.begin(), slotsThere.end(), players[i].slot) != slotsThere.end();
        } else {
          const std::vector<std::string>& side = game.sides[s];
          on[i] = std::find(side.begin(), side.end(), players[i].name) != side.end();
        }
      }
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
          if (i != j && on[i] && on[j]) ++counts[i * n + j];
    }
  }
  return counts;
}

int32_t TeamCost(const std::vector<int32_t>& counts, size_t n, uint32_t team) {
  int32_t cost = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if ((team >> i & 1) && (team >> j & 1)) cost += PairCost(counts[i * n + j]);
  return cost;
}

TeammateCosts::TeammateCosts(const std::vector<int32_t>& counts, size_t n) {
  const auto pair = [&](size_t i, size_t j) {
    return i < n && j < n ? PairCost(counts[i * n + j]) : 0;
  };
  for (uint32_t bits = 1; bits < 256; ++bits) {
    // A byte costs what it costs without its lowest player, plus that
    // player beside the rest.
    const size_t low = static_cast<size_t>(std::countr_zero(bits));
    const uint32_t rest = bits & (bits - 1);
    for (size_t h = 0; h < 2; ++h) {
      int32_t beside = 0;
      for (uint32_t r = rest; r != 0; r &= r - 1)
        beside += pair(h * 8 + low, h * 8 + static_cast<size_t>(std::countr_zero(r)));
      within_[h][bits] = within_[h][rest] + beside;
    }
    for (size_t i = 0; i < 8; ++i) cross_[i][bits] = cross_[i][rest] + pair(i, 8 + low);
  }
}

}  // namespace parivo
