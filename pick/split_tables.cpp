/*
 * Checks a pick's players, marks the splits that kept splits stand for, and orders recent splits
 * by those marks. Players are bits by their position in the request, and a split is the mask of
 * the side without bit 0. That bit is always clear, so `recent` is indexed by the mask shifted
 * right by one, in marking and in ordering alike.
 */
#include "pick/split_tables.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "core/error.h"

namespace parivo::split_tables {

namespace {

// The kept split by slot: the players now in its slots, one mask a side;
// nothing when a slot has no player now or a player is left out.
std::optional<std::array<uint32_t, 2>> SidesBySlot(const NameHolders& holders, uint32_t all,
                                                   const KeptSplit& kept) {
  std::array<uint32_t, 2> sides{};
  for (size_t side = 0; side < 2; ++side) {
    for (const int slot : kept.slotNumbers[side]) {
      // A slot number out of range gives 0 before the array is indexed, and 0 is refused below
      // like a slot with no player.
      const uint32_t bit =
          slot >= 1 && slot <= kSlotCount ? holders.slotHolder[static_cast<size_t>(slot)] : 0;
      if (bit == 0 || ((sides[0] | sides[1]) & bit) != 0) return std::nullopt;
      sides[side] |= bit;
    }
  }
  if ((sides[0] | sides[1]) != all) return std::nullopt;
  return sides;
}

}  // namespace

void MarkRecent(const NameHolders& holders, uint32_t all, const KeptSplit& kept, uint8_t mark,
                std::vector<uint8_t>& recent) {
  if (HasSlotNumbers(kept)) {
    // The side without the first player is the index: of sides 0101 and 1010 the second is taken,
    // and 1010 >> 1 is entry 5. A mark already there is overwritten, so the last call's stands.
    if (const auto sides = SidesBySlot(holders, all, kept))
      recent[((*sides)[0] & 1 ? (*sides)[1] : (*sides)[0]) >> 1] = mark;
    return;
  }
  std::vector<std::array<int, 2>> counts(holders.names.size(), {0, 0});
  for (size_t side = 0; side < 2; ++side) {
    for (const std::string& name : kept.sides[side]) {
      const size_t index = holders.IndexOf(name);
      if (index == holders.names.size()) return;
      ++counts[index][side];
    }
  }
  // Each name must be kept as often as it is held now. A player the kept split leaves out shows up
  // here as a count too low.
  for (size_t g = 0; g < counts.size(); ++g)
    if (std::popcount(holders.holders[g]) != counts[g][0] + counts[g][1]) return;
  // Every way of choosing, for each name, which of its holders stand on the
  // first side.
  auto choose = [&](auto&& self, size_t g, uint32_t firstSide) -> void {
    if (g == counts.size()) {
      const uint32_t beta = (firstSide & 1) ? all & ~firstSide : firstSide;
      recent[beta >> 1] = mark;
      return;
    }
    const uint32_t group = holders.holders[g];
    // Walks the subsets of the group downwards: 101, 100, 001, 000. The empty set must be tried
    // before the break, since stepping on from 0 would start at the whole group again.
    for (uint32_t sub = group;; sub = (sub - 1) & group) {
      if (std::popcount(sub) == counts[g][0]) self(self, g + 1, firstSide | sub);
      if (sub == 0) break;
    }
  };
  choose(choose, 0, 0);
}

void CheckPlayers(const std::vector<PickPlayer>& players) {
  if (players.size() < 2)
    throw Error("At least two active players are needed to pick teams; " +
                std::string(players.empty() ? "none is" : "only one is") + " active");
  if (players.size() > static_cast<size_t>(kSlotCount))
    throw Error("At most " + std::to_string(kSlotCount) + " players can be split into teams");
  uint32_t seen = 0;
  for (const PickPlayer& p : players) {
    // The range is tested first, because shifting by a slot below 0 or above 31 is undefined.
    if (p.slot < 1 || p.slot > kSlotCount || (seen & (1u << p.slot)))
      throw Error("Each player of a pick needs a slot of its own from 1 to 16");
    seen |= 1u << p.slot;
    for (const int32_t rating : p.ratings)
      if (rating < kMinRating || rating > kMaxRating) throw Error("Ratings run from 0 to 15");
  }
}

void OrderRecentByAge(std::vector<uint64_t>& packed, int recentShift,
                      const std::vector<uint8_t>& recent) {
  // Needs `packed` sorted: a tier is a run of neighbours equal from recentShift up.
  for (size_t start = 0; start < packed.size();) {
    size_t end = start + 1;
    while (end < packed.size() && (packed[end] >> recentShift) == (packed[start] >> recentShift))
      ++end;
    // The recent bit is the lowest of the shifted value, so a tier is recent as a whole or not at
    // all.
    if (((packed[start] >> recentShift) & 1) != 0) {
      std::stable_sort(packed.begin() + static_cast<std::ptrdiff_t>(start),
                       packed.begin() + static_cast<std::ptrdiff_t>(end),
                       [&](uint64_t a, uint64_t b) {
                         // Smaller marks come first, so older kept splits must have been given the
                         // smaller ones. Equal marks keep their ranking order.
                         return recent[(a & kBetaMask) >> 1] < recent[(b & kBetaMask) >> 1];
                       });
    }
    start = end;
  }
}

}  // namespace parivo::split_tables
