// The brute-force check that the picker's tests hold every ranking against.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "pick/split_picker.h"

namespace parivo::testing {

// An unordered split: the two slot masks, smaller first.
using SplitId = std::pair<uint16_t, uint16_t>;

inline SplitId IdOf(uint16_t a, uint16_t b) { return a < b ? SplitId{a, b} : SplitId{b, a}; }

// Every assignment of the players to two non-empty teams, checked against
// the rules one slot at a time and ranked by plain sums: slow, but plainly
// right. Mirror images collapse into one entry of the map.
inline std::map<SplitId, FairnessKey> BruteForce(const PickRequest& request) {
  const auto& players = request.players;
  const size_t n = players.size();
  const size_t chosen = static_cast<size_t>(request.category);
  std::map<SplitId, FairnessKey> splits;
  for (uint32_t assignment = 1; assignment + 1 < (1u << n); ++assignment) {
    std::map<int, int> sideOf;  // slot -> 0 or 1
    std::array<std::array<int32_t, kCategoryCount>, 2> totals{};
    std::array<int32_t, 2> heads{};
    std::array<uint16_t, 2> masks{};
    for (size_t i = 0; i < n; ++i) {
      const int side = (assignment >> i) & 1;
      sideOf[players[i].slot] = side;
      ++heads[side];
      masks[side] |= static_cast<uint16_t>(1u << (players[i].slot - 1));
      for (size_t c = 0; c < kCategoryCount; ++c) totals[side][c] += players[i].ratings[c];
    }
    bool keeps = request.rules.sizes == TeamSizes::Any || std::abs(heads[0] - heads[1]) <= 1;
    for (const auto& group : request.rules.together)
      for (const int slot : group) keeps = keeps && sideOf.at(slot) == sideOf.at(group.front());
    for (const auto& pair : request.rules.apart)
      keeps = keeps && sideOf.at(pair[0]) != sideOf.at(pair[1]);
    if (!keeps) continue;
    std::array<int32_t, kCategoryCount> gap{};
    for (size_t c = 0; c < kCategoryCount; ++c) gap[c] = std::abs(totals[0][c] - totals[1][c]);
    const int32_t a = gap[(chosen + 1) % 3], b = gap[(chosen + 2) % 3];
    splits[IdOf(masks[0], masks[1])] = {gap[chosen], std::max(a, b), a + b,
                                        std::abs(heads[0] - heads[1])};
  }
  return splits;
}

// Holds a ranking against the brute force: the same splits, each once,
// with the same keys, in order of the key, with the right tier sizes, and
// recent splits after the fresh ones of their tier.
inline void ExpectMatchesBruteForce(const PickRequest& request, const SplitRanking& ranking,
                                    const std::set<SplitId>& recent = {}) {
  ASSERT_EQ(ranking.fairIn, FairIn::All) << "the brute force ranks by all three categories";
  const auto expected = BruteForce(request);
  ASSERT_EQ(ranking.splits.size(), expected.size());
  std::map<FairnessKey, int32_t> tierSize;
  for (const auto& [id, key] : expected) ++tierSize[key];
  const uint16_t firstSlot = static_cast<uint16_t>(1u << (request.players.front().slot - 1));
  std::set<SplitId> seen;
  for (size_t i = 0; i < ranking.splits.size(); ++i) {
    const RankedSplit& split = ranking.splits[i];
    const SplitId id = IdOf(split.alphaSlots, split.betaSlots);
    ASSERT_TRUE(seen.insert(id).second) << "split " << i << " appears twice";
    ASSERT_TRUE(expected.contains(id)) << "split " << i << " breaks a rule";
    EXPECT_EQ(split.key, expected.at(id)) << "split " << i;
    EXPECT_EQ(split.equallyFair, tierSize[split.key]) << "split " << i;
    EXPECT_TRUE(split.alphaSlots & firstSlot) << "Team Alpha holds the first player";
    EXPECT_EQ(split.recent, recent.contains(id)) << "split " << i;
    if (i > 0) {
      const RankedSplit& before = ranking.splits[i - 1];
      ASSERT_LE(before.key, split.key) << "split " << i << " ranks before a fairer one";
      if (before.key == split.key) {
        EXPECT_LE(before.recent, split.recent) << "split " << i;
      }
    }
  }
}

inline PickPlayer Player(int slot, std::string name, int32_t other, int32_t shooter,
                         int32_t strategy) {
  return {slot, std::move(name), {other, shooter, strategy}};
}

}  // namespace parivo::testing
