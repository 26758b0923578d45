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

// Which splits were kept recently (as in RankSplits: 0 for a split not
// kept recently, else how recently) and, with any kept, what each team's
// teammates cost.
struct RecentKeeps {
  std::vector<uint8_t> recent;
  std::optional<TeammateCosts> teammates;
};

RecentKeeps MarkRecentKeeps(const PickRequest& request, uint32_t all, uint32_t splitEnd) {
  const std::vector<PickPlayer>& players = request.players;
  RecentKeeps keeps;
  keeps.recent.assign(splitEnd >> 1, 0);
  if (!request.recent.empty()) {
    const NameHolders holders(players);
    for (size_t i = 0; i < request.recent.size(); ++i) {
      const auto mark = static_cast<uint8_t>(std::min<size_t>(i + 1, 255));
      MarkRecent(holders, all, request.recent[i], mark, keeps.recent);
    }
    keeps.teammates.emplace(TeammateCounts(players, request.recent), players.size());
  }
  return keeps;
}

// The best gap, and whether a fresh split has it: if none has, fresh
// splits up to the allowance less fair come first. Marks every other split
// as outside what the pick may take first, and gives the best gap.
int32_t MarkOutside(std::vector<uint64_t>& packed) {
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
  return bestGap;
}

// The ranking of the sorted splits; `gap(c, beta)` is a split's gap in
// category c.
template <typename Gap>
SplitRanking RankingOf(const PickRequest& request, const std::vector<uint64_t>& packed,
                       uint32_t all, int32_t bestGap, const size_t (&others)[2], const Gap& gap) {
  SplitRanking ranking;
  ranking.players = request.players;
  ranking.category = request.category;
  ranking.fairIn = FairIn::Played;
  ranking.splits.resize(packed.size());
  const SlotMasks slotMasks(request.players);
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
  const RecentKeeps keeps = MarkRecentKeeps(request, all, splitEnd);

  const auto gap = [&](size_t c, uint32_t beta) {
    return static_cast<int32_t>(std::abs(sums.all[c] - 2 * sums.Of(c, beta)));
  };
  std::vector<uint64_t> packed;
  packed.reserve(splitEnd >> 1);
  ForEachSplit(n, request.rules.sizes, rules, [&](uint32_t beta, int betaSize) {
    const int32_t otherMax = std::max(gap(others[0], beta), gap(others[1], beta));
    int32_t preference = kOtherGapWeight * otherMax;
    if (keeps.teammates) preference += keeps.teammates->Of(beta) + keeps.teammates->Of(all & ~beta);
    packed.push_back(static_cast<uint64_t>(gap(chosen, beta)) << kGapShift |
                     static_cast<uint64_t>(std::abs(n - 2 * betaSize)) << kHeadShift |
                     static_cast<uint64_t>(keeps.recent[beta >> 1] != 0) << kRecentShift |
                     std::min(static_cast<uint64_t>(preference), kPreferenceMax)
                         << kPreferenceShift |
                     (Mix(pickNumber ^ Mix(beta)) & kDrawMask) << kDrawShift | beta);
  });
  if (packed.empty()) throw Error(NoEqualSplitMessage(players, request.rules));

  const int32_t bestGap = MarkOutside(packed);
  std::sort(packed.begin(), packed.end());
  OrderRecentByAge(packed, kRecentShift, keeps.recent);
  return RankingOf(request, packed, all, bestGap, others, gap);
}

}  // namespace parivo
