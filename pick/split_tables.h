// The tables both rankings of Pick Teams share (all_categories_ranking.cpp
// for a pick fair in all three categories, fresh_ranking.cpp for one fair
// in the category played): a ranked split packed into one number, rating
// sums of any set of players, which splits the recent history names, and
// the checks of a request's players. Internal to the pick library.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pick/pick_history.h"
#include "pick/pick_rule_check.h"
#include "pick/pick_rules.h"
#include "pick/pick_types.h"

namespace parivo::split_tables {

// Both rankings pack a split into one 64-bit number whose order is the
// ranking, Team Beta's players (bit i for players[i]) in its low 16 bits
// and the ranking's keys above them.
inline constexpr uint64_t kBetaMask = 0xFFFF;

// The `bits` bits of a packed split from `shift` up.
inline int32_t Field(uint64_t packed, int shift, int bits) {
  return static_cast<int32_t>((packed >> shift) & ((uint64_t{1} << bits) - 1));
}

// splitmix64: a fixed, well-mixed function, so a draw depends only on the
// pick number and the split, on every platform.
inline uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Sums of ratings for any set of players, from two 256-entry tables per
// category: one for players 0..7, one for players 8..15.
struct RatingSums {
  std::array<std::array<std::array<int32_t, 256>, 2>, kCategoryCount> half{};
  std::array<int32_t, kCategoryCount> all{};

  explicit RatingSums(const std::vector<PickPlayer>& players) {
    for (size_t c = 0; c < kCategoryCount; ++c) {
      for (size_t h = 0; h < 2; ++h) {
        for (uint32_t bits = 1; bits < 256; ++bits) {
          const uint32_t low = static_cast<uint32_t>(std::countr_zero(bits));
          const size_t player = h * 8 + low;
          const int32_t rating = player < players.size() ? players[player].ratings[c] : 0;
          half[c][h][bits] = half[c][h][bits & (bits - 1)] + rating;
        }
      }
      for (const PickPlayer& p : players) all[c] += p.ratings[c];
    }
  }

  int32_t Of(size_t category, uint32_t mask) const {
    return half[category][0][mask & 0xFF] + half[category][1][mask >> 8];
  }
};

// The players' names, each with the players who hold it, and each slot's
// player.
struct NameHolders {
  std::vector<std::string_view> names;                // sorted, each once
  std::vector<uint32_t> holders;                      // bit i for players[i]
  std::array<uint32_t, kSlotCount + 1> slotHolder{};  // bit i for players[i]; 0 for no player

  explicit NameHolders(const std::vector<PickPlayer>& players) {
    for (size_t i = 0; i < players.size(); ++i)
      if (players[i].slot >= 1 && players[i].slot <= kSlotCount)
        slotHolder[static_cast<size_t>(players[i].slot)] = uint32_t{1} << i;
    for (const PickPlayer& p : players) names.push_back(p.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    holders.assign(names.size(), 0);
    for (size_t i = 0; i < players.size(); ++i)
      holders[IndexOf(players[i].name)] |= uint32_t{1} << i;
  }

  // The name's index, or names.size() when no player holds it.
  size_t IndexOf(std::string_view name) const {
    const auto it = std::lower_bound(names.begin(), names.end(), name);
    return it != names.end() && *it == name ? static_cast<size_t>(it - names.begin())
                                            : names.size();
  }
};

// Marks the splits a kept split names with `mark`: Team Beta masks, as below, of every
// way the players can stand as the kept names do. Names shared by several
// players allow several ways; a kept split that names someone not playing,
// or leaves out someone who is, allows none. A kept split that records
// slots names one way only: each slot's player stands where the slot did.
void MarkRecent(const NameHolders& holders, uint32_t all, const KeptSplit& kept, uint8_t mark,
                std::vector<uint8_t>& recent);

// In a sorted ranking of packed splits (Team Beta's mask in the low 16
// bits, the recent bit at `recentShift`, the ranking's keys above it), the
// recent splits of each tier go by when they were kept last, the one kept
// longest ago first, so that last night's teams do not come back first.
void OrderRecentByAge(std::vector<uint64_t>& packed, int recentShift,
                      const std::vector<uint8_t>& recent);

// Bit counts of every byte: std::popcount becomes a library call on the
// baseline x86-64 target, and the loop below counts 32,767 masks.
constexpr std::array<uint8_t, 256> kByteBits = [] {
  std::array<uint8_t, 256> bits{};
  for (size_t b = 1; b < 256; ++b) bits[b] = static_cast<uint8_t>(bits[b & (b - 1)] + 1);
  return bits;
}();

inline int BitCount(uint32_t mask16) { return kByteBits[mask16 & 0xFF] + kByteBits[mask16 >> 8]; }

// Turns masks over the players' positions into masks over their slots, a
// byte at a time.
struct SlotMasks {
  std::array<std::array<uint16_t, 256>, 2> half{};

  explicit SlotMasks(const std::vector<PickPlayer>& players) {
    for (size_t h = 0; h < 2; ++h) {
      for (uint32_t bits = 1; bits < 256; ++bits) {
        const size_t player = h * 8 + static_cast<size_t>(std::countr_zero(bits));
        const uint16_t slot = player < players.size()
                                  ? static_cast<uint16_t>(1u << (players[player].slot - 1))
                                  : uint16_t{0};
        half[h][bits] = static_cast<uint16_t>(half[h][bits & (bits - 1)] | slot);
      }
    }
  }

  uint16_t Of(uint32_t playerMask) const {
    return static_cast<uint16_t>(half[0][playerMask & 0xFF] | half[1][playerMask >> 8]);
  }
};

// Sets the split's teams as slot masks from a packed split of the players
// whose positions make `all`.
inline void SetTeams(RankedSplit& split, const SlotMasks& slots, uint32_t all, uint64_t packed) {
  const auto beta = static_cast<uint32_t>(packed & kBetaMask);
  split.alphaSlots = slots.Of(all & ~beta);
  split.betaSlots = slots.Of(beta);
}

// Throws Error when the players cannot be split: fewer than two, more
// than 16, a slot out of range or twice, a rating out of range.
void CheckPlayers(const std::vector<PickPlayer>& players);

// Calls consider(beta, betaSize) for every split of n players that keeps
// the rules, as Team Beta's mask over the players' positions: Team Beta
// never holds the first player (bit 0), so each split comes once, and
// never all of them. With equal sizes only the head counts that differ by
// at most one are visited: every set of `size` of the other n - 1 players,
// in increasing order of the mask.
template <typename Consider>
void ForEachSplit(int n, TeamSizes sizes, const RuleMasks& rules, Consider&& consider) {
  const uint32_t splitEnd = uint32_t{1} << n;
  auto keeps = [&](uint32_t beta) {
    for (const uint32_t group : rules.together) {
      const uint32_t in = beta & group;
      if (in != 0 && in != group) return false;
    }
    for (const uint32_t pair : rules.apart) {
      const uint32_t in = beta & pair;
      if (in == 0 || in == pair) return false;
    }
    return true;
  };
  if (sizes == TeamSizes::Any) {
    for (uint32_t beta = 2; beta < splitEnd; beta += 2)
      if (keeps(beta)) consider(beta, BitCount(beta));
    return;
  }
  for (int size = n / 2; size <= (n + 1) / 2; ++size) {
    const uint32_t end = splitEnd >> 1;
    for (uint32_t set = (uint32_t{1} << size) - 1; set < end;) {
      if (keeps(set << 1)) consider(set << 1, size);
      const uint32_t filled = set | (set - 1);
      set = (filled + 1) | (((~filled & (filled + 1)) - 1) >> (std::countr_zero(set) + 1));
    }
  }
}

}  // namespace parivo::split_tables
