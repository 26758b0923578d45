/*
 * Turns the entries of a SplitRanking into picks that can be shown, stepped through and kept.
 * PickAt expands the slot masks of one split into two full teams through TeamOf, and KeptSplitOf
 * turns such a pick into a history entry. CanComeFirst guards MoveToFront, the one function here
 * that changes a ranking.
 */
#include "pick/pick_types.h"

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>

namespace parivo {
namespace {

PickedTeam TeamOf(const SplitRanking& ranking, uint16_t slots) {
  const size_t category = static_cast<size_t>(ranking.category);
  PickedTeam team;
  for (const PickPlayer& p : ranking.players) {
    // Slot 1 is bit 0, so slot 3 is tested with the mask 4.
    if (!(slots & (1u << (p.slot - 1)))) continue;
    const int32_t rating = p.ratings[category];
    team.players.push_back({p.slot, p.name, rating, GradeText(rating), p.ratings});
    // The totals cover every category, while the rating, the grade and the order below use only
    // the chosen one.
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
  // The mask keeps the low 53 bits: 21 from the first draw and all 32 from the second. As it is
  // all ones, it favours no number, which a remainder by some other limit could do.
  return ((high << 32) | (low & 0xffffffffu)) & kLargestPickNumber;
}

bool EquallyFair(FairIn fairIn, const FairnessKey& a, const FairnessKey& b) {
  if (fairIn == FairIn::All) return a == b;
  // Gaps of 2, 5, 7, 1 and 2, 1, 1, 1, in the key's field order, are equal here but differ when
  // all categories count.
  return a.categoryGap == b.categoryGap && a.headCountGap == b.headCountGap;
}

TeamPick PickAt(const SplitRanking& ranking, size_t index) {
  // An index past the end throws std::out_of_range here, before anything is built.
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
  // Taken from the ranking and not from its first split, which can itself be less fair when it
  // stays fresh.
  pick.best = ranking.best;
  pick.fairIn = ranking.fairIn;
  pick.staysFresh = split.staysFresh;
  if (index == 0) pick.chosenBy = ranking.firstChosenBy;
  return pick;
}

std::vector<TeamPick> BestSplits(const SplitRanking& ranking, size_t count) {
  std::vector<TeamPick> picks;
  for (size_t i = 0; i < std::min(count, ranking.splits.size()); ++i)
    picks.push_back(PickAt(ranking, i));
  return picks;
}

bool CanComeFirst(const SplitRanking& ranking, size_t index) {
  // Also covers an empty ranking, for which front() below would be undefined.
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
  // Only the split at the index jumps; the others keep their order. Index 2 turns A B C D into C A
  // B D. firstChosenBy stays as it was.
  std::rotate(begin, at, at + 1);
}

size_t NextPickIndex(const SplitRanking& ranking, size_t current) {
  // With three splits the index runs 0, 1, 2, 0. An empty ranking is answered first because a
  // remainder by zero is undefined.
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
      // Sorting by name, then ratings, then slot makes the order independent of the category
      // played, by which the pick's own lists are sorted, and settles it for players who share a
      // name.
      return std::tie(a->name, a->ratings, a->slot) < std::tie(b->name, b->ratings, b->slot);
    });
    for (const PickedPlayer* p : players) {
      // The three lists run in parallel: the same index means the same player in each, so they
      // must be filled together.
      kept.sides[side].push_back(p->name);
      kept.ratings[side].push_back(p->ratings);
      kept.slotNumbers[side].push_back(p->slot);
    }
  }
  SetLineAndGameId(kept);
  return kept;
}

}  // namespace parivo
