#include "pick/split_picker.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>
#include <tuple>
#include <utility>

#include "core/error.h"
#include "pick/fresh_ranking.h"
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
constexpr uint64_t kBetaMask = 0xFFFF;

uint64_t Field(uint64_t packed, int shift, int bits) {
  return (packed >> shift) & ((uint64_t{1} << bits) - 1);
}

PickedTeam TeamOf(const SplitRanking& ranking, uint16_t slots) {
  const size_t category = static_cast<size_t>(ranking.category);
  PickedTeam team;
  for (const PickPlayer& p : ranking.players) {
    if (!(slots & (1u << (p.slot - 1)))) continue;
    const int32_t rating = p.ratings[category];
    team.players.push_back({p.slot, p.name, rating, GradeText(rating), p.ratings});
    for (size_t c = 0; c < kCategoryCount; ++c) team.totals[c] += p.ratings[c];
  }
  // Players come in slot order, so a stable sort keeps equal ratings by slot.
  std::stable_sort(
      team.players.begin(), team.players.end(),
      [](const PickedPlayer& a, const PickedPlayer& b) { return a.rating > b.rating; });
  return team;
}

}  // namespace

std::vector<PickPlayer> ActivePickPlayers(const Roster& roster) {
  std::vector<PickPlayer> players;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!roster.Active(slot)) continue;
    PickPlayer p{slot, roster.Name(slot), {}};
    for (const RatingCategory c : kAllCategories)
      p.ratings[static_cast<size_t>(c)] = roster.Rating(slot, c);
    players.push_back(std::move(p));
  }
  return players;
}

uint64_t DrawPickNumber() {
  std::random_device device;
  const uint64_t high = device(), low = device();
  return ((high << 32) | (low & 0xffffffffu)) & kLargestPickNumber;
}

bool EquallyFair(FairIn fairIn, const FairnessKey& a, const FairnessKey& b) {
  if (fairIn == FairIn::All) return a == b;
  return a.categoryGap == b.categoryGap && a.headCountGap == b.headCountGap;
}

SplitRanking RankSplits(const PickRequest& request, uint64_t pickNumber) {
  if (request.rules.fairIn == FairIn::Played) return RankFreshSplits(request, pickNumber);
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
  auto consider = [&](uint32_t beta, int betaSize) {
    for (const uint32_t group : rules.together) {
      const uint32_t in = beta & group;
      if (in != 0 && in != group) return;
    }
    for (const uint32_t pair : rules.apart) {
      const uint32_t in = beta & pair;
      if (in == 0 || in == pair) return;
    }
    auto gap = [&](size_t c) {
      return static_cast<uint64_t>(std::abs(sums.all[c] - 2 * sums.Of(c, beta)));
    };
    const uint64_t otherA = gap(others[0]), otherB = gap(others[1]);
    packed.push_back(gap(chosen) << kCategoryGapShift | std::max(otherA, otherB) << kOtherMaxShift |
                     (otherA + otherB) << kOtherSumShift |
                     static_cast<uint64_t>(std::abs(n - 2 * betaSize)) << kHeadGapShift |
                     static_cast<uint64_t>(recent[beta >> 1] != 0) << kRecentShift |
                     (Mix(pickNumber ^ Mix(beta)) & kDrawMask) << kDrawShift | beta);
  };
  // Team Beta never holds the first player (bit 0), so each split comes
  // once, and never all of them.
  if (request.rules.sizes == TeamSizes::Any) {
    for (uint32_t beta = 2; beta < splitEnd; beta += 2) consider(beta, BitCount(beta));
  } else {
    // Only the head counts that differ by at most one: every set of
    // `size` of the other n - 1 players, in increasing order of the mask.
    for (int size = n / 2; size <= (n + 1) / 2; ++size) {
      const uint32_t end = splitEnd >> 1;
      for (uint32_t set = (uint32_t{1} << size) - 1; set < end;) {
        consider(set << 1, size);
        const uint32_t filled = set | (set - 1);
        set = (filled + 1) | (((~filled & (filled + 1)) - 1) >> (std::countr_zero(set) + 1));
      }
    }
  }
  if (packed.empty()) throw Error(NoEqualSplitMessage(players, request.rules));
  std::sort(packed.begin(), packed.end());
  OrderRecentByAge(packed, kRecentShift, recent);

  SplitRanking ranking;
  ranking.players = players;
  ranking.category = request.category;
  ranking.splits.resize(packed.size());
  const uint32_t all = splitEnd - 1;
  const SlotMasks slotMasks(players);
  size_t tierStart = 0;
  for (size_t i = 0; i < packed.size(); ++i) {
    const uint64_t p = packed[i];
    const uint32_t beta = static_cast<uint32_t>(p & kBetaMask);
    RankedSplit& split = ranking.splits[i];
    split.alphaSlots = slotMasks.Of(all & ~beta);
    split.betaSlots = slotMasks.Of(beta);
    split.key = {static_cast<int32_t>(Field(p, kCategoryGapShift, 8)),
                 static_cast<int32_t>(Field(p, kOtherMaxShift, 8)),
                 static_cast<int32_t>(Field(p, kOtherSumShift, 9)),
                 static_cast<int32_t>(Field(p, kHeadGapShift, 5))};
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

TeamPick PickAt(const SplitRanking& ranking, size_t index) {
  const RankedSplit& split = ranking.splits.at(index);
  TeamPick pick;
  pick.category = ranking.category;
  pick.alpha = TeamOf(ranking, split.alphaSlots);
  pick.beta = TeamOf(ranking, split.betaSlots);
  pick.key = split.key;
  pick.recent = split.recent;
  pick.equallyFair = split.equallyFair;
  // Equally fair splits need not stand together: fair in the category
  // played, the fresh ones of a gap may come before recent fairer ones.
  for (size_t i = 0; i < index; ++i)
    if (EquallyFair(ranking.fairIn, ranking.splits[i].key, split.key)) ++pick.amongEqual;
  pick.rank = index;
  pick.best = ranking.best;
  pick.fairIn = ranking.fairIn;
  pick.staysFresh = split.staysFresh;
  return pick;
}

TeamPick PickTeams(const PickRequest& request, uint64_t pickNumber) {
  return PickAt(RankSplits(request, pickNumber), 0);
}

std::vector<TeamPick> BestSplits(const SplitRanking& ranking, size_t count) {
  std::vector<TeamPick> picks;
  for (size_t i = 0; i < std::min(count, ranking.splits.size()); ++i)
    picks.push_back(PickAt(ranking, i));
  return picks;
}

bool CanComeFirst(const SplitRanking& ranking, size_t index) {
  if (index >= ranking.splits.size()) return false;
  const RankedSplit& first = ranking.splits.front();
  const RankedSplit& split = ranking.splits[index];
  // Fair in the category played, recent splits come back the one kept
  // longest ago first, so that the teams still change from game to game.
  if (index > 0 && first.recent && ranking.fairIn == FairIn::Played) return false;
  return EquallyFair(ranking.fairIn, split.key, first.key) && split.recent == first.recent &&
         split.staysFresh == first.staysFresh;
}

void MoveToFront(SplitRanking& ranking, size_t index) {
  if (index == 0 || !CanComeFirst(ranking, index)) return;
  const auto begin = ranking.splits.begin();
  const auto at = begin + static_cast<std::ptrdiff_t>(index);
  std::rotate(begin, at, at + 1);
}

size_t NextPickIndex(const SplitRanking& ranking, size_t current) {
  return ranking.splits.empty() ? 0 : (current + 1) % ranking.splits.size();
}

KeptSplit KeptSplitOf(const TeamPick& pick, std::chrono::sys_seconds when, std::string keepMark) {
  KeptSplit kept;
  kept.when = when;
  kept.keepMark = std::move(keepMark);
  kept.category = pick.category;
  const PickedTeam* teams[2] = {&pick.alpha, &pick.beta};
  for (size_t side = 0; side < 2; ++side) {
    std::vector<const PickedPlayer*> players;
    for (const PickedPlayer& p : teams[side]->players) players.push_back(&p);
    std::sort(players.begin(), players.end(), [](const PickedPlayer* a, const PickedPlayer* b) {
      return std::tie(a->name, a->ratings, a->slot) < std::tie(b->name, b->ratings, b->slot);
    });
    for (const PickedPlayer* p : players) {
      kept.sides[side].push_back(p->name);
      kept.ratings[side].push_back(p->ratings);
      kept.slotNumbers[side].push_back(p->slot);
    }
  }
  SetLineAndGameId(kept);
  return kept;
}

}  // namespace parivo
