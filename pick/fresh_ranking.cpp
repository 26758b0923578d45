#include "pick/fresh_ranking.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/error.h"
#include "pick/pick_rule_check.h"
#include "pick/split_tables.h"
#include "pick/teammates.h"

namespace parivo {
namespace {

using namespace split_tables;

// A split while ranking: one 64-bit number whose order is the ranking.
// From the top: whether it lies outside what the pick may take first, the
// gap in the category played, the head-count gap, the recent mark, the
// preference (teammates and other categories), a random draw from the
// pick number, and Team Beta's players (bit i for players[i]).
constexpr int kOutsideShift = 63;
constexpr int kGapShift = 55;     // 8 bits: a gap is at most 16 x 15 = 240
constexpr int kHeadShift = 50;    // 5 bits: at most 14
constexpr int kRecentShift = 49;  // 1 bit
constexpr int kPreferenceShift = 33;
constexpr uint64_t kPreferenceMax = 0xFFFF;  // 16 bits
constexpr int kDrawShift = 16;               // 17 bits of the draw
constexpr uint64_t kDrawMask = (uint64_t{1} << 17) - 1;
}  // namespace

SplitRanking RankFreshSplits(const PickRequest& request, uint64_t pickNumber) {
  const std::vector<PickPlayer>& players = request.players;
  CheckPlayers(players);
  const RuleMasks rules = CheckedRuleMasks(players, request.rules);

  const int n = static_cast<int>(players.size());
  const uint32_t splitEnd = uint32_t{1} << n;
  const uint32_t all = splitEnd - 1;
  const RatingSums sums(players);
  const size_t chosen = static_cast<size_t>(request.category);
  const size_t others[2] = {(chosen + 1) % kCategoryCount, (chosen + 2) % kCategoryCount};

  // As in RankSplits: 0 for a split not kept recently, else how recently.
  std::vector<uint8_t> recent(splitEnd >> 1, 0);
  std::optional<TeammateCosts> teammates;
  if (!request.recent.empty()) {
    const NameHolders holders(players);
    for (size_t i = 0; i < request.recent.size(); ++i) {
      const auto mark = static_cast<uint8_t>(std::min<size_t>(i + 1, 255));
      MarkRecent(holders, all, request.recent[i], mark, recent);
    }
    teammates.emplace(TeammateCounts(players, request.recent), players.size());
  }

  const auto gap = [&](size_t c, uint32_t beta) {
    return static_cast<int32_t>(std::abs(sums.all[c] - 2 * sums.Of(c, beta)));
  };
  std::vector<uint64_t> packed;
  packed.reserve(splitEnd >> 1);
  ForEachSplit(n, request.rules.sizes, rules, [&](uint32_t beta, int betaSize) {
    const int32_t otherMax = std::max(gap(others[0], beta), gap(others[1], beta));
    int32_t preference = kOtherGapWeight * otherMax;
    if (teammates) preference += teammates->Of(beta) + teammates->Of(all & ~beta);
    packed.push_back(static_cast<uint64_t>(gap(chosen, beta)) << kGapShift |
                     static_cast<uint64_t>(std::abs(n - 2 * betaSize)) << kHeadShift |
                     static_cast<uint64_t>(recent[beta >> 1] != 0) << kRecentShift |
                     std::min(static_cast<uint64_t>(preference), kPreferenceMax)
                         << kPreferenceShift |
                     (Mix(pickNumber ^ Mix(beta)) & kDrawMask) << kDrawShift | beta);
  });
  if (packed.empty()) throw Error(NoEqualSplitMessage(players, request.rules));

  // The best gap, and whether a fresh split has it: if none has, fresh
  // splits up to the allowance less fair come first.
  int32_t bestGap = Field(packed.front(), kGapShift, 8);
  for (const uint64_t p : packed) bestGap = std::min(bestGap, Field(p, kGapShift, 8));
  const bool freshAtBest = std::any_of(packed.begin(), packed.end(), [&](uint64_t p) {
    return Field(p, kGapShift, 8) == bestGap && Field(p, kRecentShift, 1) == 0;
  });
  const int32_t allowed = bestGap + (freshAtBest ? 0 : kFreshAllowance);
  for (uint64_t& p : packed) {
    if (Field(p, kRecentShift, 1) != 0 || Field(p, kGapShift, 8) > allowed)
      p |= uint64_t{1} << kOutsideShift;
  }
  std::sort(packed.begin(), packed.end());
  OrderRecentByAge(packed, kRecentShift, recent);

  SplitRanking ranking;
  ranking.players = players;
  ranking.category = request.category;
  ranking.fairIn = FairIn::Played;
  ranking.splits.resize(packed.size());
  const SlotMasks slotMasks(players);
  // How many splits share each gap and head-count gap.
  constexpr size_t kHeads = 32;
  std::vector<int32_t> alike(256 * kHeads, 0);
  for (const uint64_t p : packed)
    ++alike[static_cast<size_t>(Field(p, kGapShift, 8)) * kHeads +
            static_cast<size_t>(Field(p, kHeadShift, 5))];
  bool bestFound = false;
  int32_t bestHead = 0;
  for (size_t i = 0; i < packed.size(); ++i) {
    const uint64_t p = packed[i];
    const uint32_t beta = static_cast<uint32_t>(p & kBetaMask);
    RankedSplit& split = ranking.splits[i];
    SetTeams(split, slotMasks, all, p);
    const int32_t otherA = gap(others[0], beta), otherB = gap(others[1], beta);
    split.key = {Field(p, kGapShift, 8), std::max(otherA, otherB), otherA + otherB,
                 Field(p, kHeadShift, 5)};
    split.recent = Field(p, kRecentShift, 1) != 0;
    split.staysFresh = Field(p, kOutsideShift, 1) == 0 && split.key.categoryGap > bestGap;
    split.preference = Field(p, kPreferenceShift, 16);
    split.equallyFair = alike[static_cast<size_t>(split.key.categoryGap) * kHeads +
                              static_cast<size_t>(split.key.headCountGap)];
    // The fairest: the best gap with the smallest head-count gap, the
    // first such in the ranking.
    if (split.key.categoryGap == bestGap && (!bestFound || split.key.headCountGap < bestHead)) {
      ranking.best = split.key;
      bestHead = split.key.headCountGap;
      bestFound = true;
    }
  }
  return ranking;
}

}  // namespace parivo
