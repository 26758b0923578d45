#include "pick/all_categories_ranking.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "pick/pick_rule_check.h"
#include "pick/split_tables.h"

namespace parivo {
namespace {

using namespace split_tables;

// A split while ranking: one 64-bit number whose order is the ranking.
// From the top: the four fields of the fairness key, the recent mark, a
// random draw from the pick number, and Team Beta's players (bit i for players[i];
// bit 0 is never set, as the first player stays in Team Alpha).
constexpr int kCategoryGapShift = 56;  // 8 bits: a gap is at most 16 x 15 = 240
constexpr int kOtherMaxShift = 48;     // 8 bits
constexpr int kOtherSumShift = 39;     // 9 bits: at most 480
constexpr int kHeadGapShift = 34;      // 5 bits: at most 14
constexpr int kRecentShift = 33;
constexpr int kDrawShift = 16;  // 17 bits of the draw
constexpr uint64_t kDrawMask = (uint64_t{1} << 17) - 1;

// The ranking of the sorted splits, each tier of equally fair ones counted.
SplitRanking RankingOf(const PickRequest& request, const std::vector<uint64_t>& packed,
                       uint32_t all) {
  SplitRanking ranking;
  ranking.players = request.players;
  ranking.category = request.category;
  ranking.splits.resize(packed.size());
  const SlotMasks slotMasks(request.players);
  size_t tierStart = 0;
  for (size_t i = 0; i < packed.size(); ++i) {
    const uint64_t p = packed[i];
    RankedSplit& split = ranking.splits[i];
    SetTeams(split, slotMasks, all, p);
    split.key = {Field(p, kCategoryGapShift, 8), Field(p, kOtherMaxShift, 8),
                 Field(p, kOtherSumShift, 9), Field(p, kHeadGapShift, 5)};
    split.recent = Field(p, kRecentShift, 1) != 0;
    // A tier of equally fair splits ends where the key changes.
    const bool tierEnds =
        i + 1 == packed.size() || (packed[i + 1] >> kHeadGapShift) != (p >> kHeadGapShift);
    if (tierEnds) {
      for (size_t j = tierStart; j <= i; ++j)
        ranking.splits[j].equallyFair = static_cast<int32_t>(i + 1 - tierStart);
      tierStart = i + 1;
    }
  }
  ranking.best = ranking.splits.front().key;
  return ranking;
}

}  // namespace

SplitRanking RankAllCategorySplits(const PickRequest& request, uint64_t pickNumber) {
  const std::vector<PickPlayer>& players = request.players;
  CheckPlayers(players);
  const RuleMasks rules = CheckedRuleMasks(players, request.rules);

  const int n = static_cast<int>(players.size());
  const uint32_t splitEnd = uint32_t{1} << n;
  const RatingSums sums(players);
  const size_t chosen = static_cast<size_t>(request.category);
  const size_t others[2] = {(chosen + 1) % kCategoryCount, (chosen + 2) % kCategoryCount};

  // 0 for a split not kept recently, else how recently it was kept last:
  // 1 for the oldest of the recent history, more for newer ones.
  std::vector<uint8_t> recent(splitEnd >> 1, 0);
  if (!request.recent.empty()) {
    const NameHolders holders(players);
    for (size_t i = 0; i < request.recent.size(); ++i) {
      const auto mark = static_cast<uint8_t>(std::min<size_t>(i + 1, 255));
      MarkRecent(holders, splitEnd - 1, request.recent[i], mark, recent);
    }
  }

  std::vector<uint64_t> packed;
  packed.reserve(splitEnd >> 1);
  ForEachSplit(n, request.rules.sizes, rules, [&](uint32_t beta, int betaSize) {
    auto gap = [&](size_t c) {
      return static_cast<uint64_t>(std::abs(sums.all[c] - 2 * sums.Of(c, beta)));
    };
    const uint64_t otherA = gap(others[0]), otherB = gap(others[1]);
    packed.push_back(gap(chosen) << kCategoryGapShift | std::max(otherA, otherB) << kOtherMaxShift |
                     (otherA + otherB) << kOtherSumShift |
                     static_cast<uint64_t>(std::abs(n - 2 * betaSize)) << kHeadGapShift |
                     static_cast<uint64_t>(recent[beta >> 1] != 0) << kRecentShift |
                     (Mix(pickNumber ^ Mix(beta)) & kDrawMask) << kDrawShift | beta);
  });
  if (packed.empty()) throw Error(NoEqualSplitMessage(players, request.rules));
  std::sort(packed.begin(), packed.end());
  OrderRecentByAge(packed, kRecentShift, recent);
  return RankingOf(request, packed, splitEnd - 1);
}

}  // namespace parivo
