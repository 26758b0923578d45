// The words of Pick Teams: who plays (PickPlayer, PickRequest), how fair a
// split is (FairnessKey), a ranking of every split (SplitRanking) and the
// split shown from it (TeamPick), with the ways to move through a ranking
// and to keep the split shown. The rankings themselves are in
// split_picker.h (and its two rankings, all_categories_ranking.h and
// fresh_ranking.h).
#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "pick/pick_rules.h"

namespace parivo {

struct PickPlayer {
  int slot = 0;  // 1..16
  std::string name;
  std::array<int32_t, kCategoryCount> ratings{};  // by category index
};

// The roster's active players, in slot order.
std::vector<PickPlayer> ActivePickPlayers(const Roster& roster);

struct PickRequest {
  std::vector<PickPlayer> players;  // the active players, 2..16, each slot once, rated 0..15
  RatingCategory category = RatingCategory::Shooter;  // the category to balance
  PickRules rules;                                    // by slot, and what the pick is fair in
  std::vector<KeptSplit> recent;  // kept splits that count as recent (RecentSplits)
};

// How fair a split is; smaller is fairer, compared field by field in this
// order. Fair in all three categories, splits with equal keys are equally
// fair; fair in the category played, splits with the same category gap and
// head-count gap are (EquallyFair).
struct FairnessKey {
  int32_t categoryGap = 0;   // difference of the totals in the chosen category
  int32_t otherGapMax = 0;   // the larger difference in the other two categories
  int32_t otherGapSum = 0;   // the sum of the differences in the other two
  int32_t headCountGap = 0;  // difference of the head counts

  auto operator<=>(const FairnessKey&) const = default;
};

// Whether two splits are equally fair for a pick fair in `fairIn`.
bool EquallyFair(FairIn fairIn, const FairnessKey& a, const FairnessKey& b);

// What put a ranking's first split first: its own order, or a first
// choice by the learned ratings among the splits that can come first,
// which took the split they find closest in the place of the one the
// ranking prefers, or kept one the ranking prefers (the teammates most
// mixed, the other categories balanced) that they find about as close.
enum class FirstChosenBy : uint8_t { Ranking, Closest, MostMixed };

// One split as slot masks (bit slot - 1). Team Alpha holds the first
// active player, so no split appears in both orientations.
struct RankedSplit {
  uint16_t alphaSlots = 0;
  uint16_t betaSlots = 0;
  FairnessKey key;
  bool recent = false;      // the same teams are in the recent history
  int32_t equallyFair = 0;  // splits as fair as this one (EquallyFair), this one included
  // Less fair in the category played than the best, and ranked among the
  // first because every split of the best gap was kept recently.
  bool staysFresh = false;
  // Fair in the category played, the ranking's preference among equally
  // fair splits (the teammates' cost and the other categories' gap; see
  // fresh_ranking.h); smaller first. 0 fair in all three categories.
  int32_t preference = 0;
};

struct SplitRanking {
  std::vector<PickPlayer> players;
  RatingCategory category = RatingCategory::Shooter;
  FairIn fairIn = FairIn::All;
  // Fair in all three categories, every split that keeps the rules:
  // fairest first; among equally fair splits, those not played recently
  // first, in an order drawn from the pick's random number, then those
  // played recently, the one kept longest ago first. Fair in the category
  // played, see RankFreshSplits.
  std::vector<RankedSplit> splits;
  FairnessKey best;  // the fairest split's key (first in the order above)
  // What put the first split first (see FirstChosenBy).
  FirstChosenBy firstChosenBy = FirstChosenBy::Ranking;
};

// Pick numbers run up to the largest whole number a JSON number holds exactly
// (2^53 - 1), so a pick number printed in JSON output can be given back to the tool.
inline constexpr uint64_t kLargestPickNumber = (uint64_t{1} << 53) - 1;

// A fresh pick number from the system's random source, 0..kLargestPickNumber.
uint64_t DrawPickNumber();

struct PickedPlayer {
  int slot = 0;
  std::string name;
  int32_t rating = 0;                             // in the chosen category
  std::string_view grade;                         // GradeText of that rating
  std::array<int32_t, kCategoryCount> ratings{};  // in every category, by index
};

struct PickedTeam {
  std::vector<PickedPlayer> players;  // strongest first in the chosen category, then by slot
  std::array<int32_t, kCategoryCount> totals{};  // by category index

  int32_t HeadCount() const { return static_cast<int32_t>(players.size()); }
};

// One split ready to show: the teams, their totals and how it ranks.
struct TeamPick {
  RatingCategory category = RatingCategory::Shooter;
  PickedTeam alpha;
  PickedTeam beta;
  FairnessKey key;
  bool recent = false;
  int32_t equallyFair = 0;  // how many splits are exactly as fair, this one included
  int32_t amongEqual = 0;   // its place among those, from 0
  size_t rank = 0;          // its index in the ranking
  FairnessKey best;         // the key of the fairest split of the ranking
  FairIn fairIn = FairIn::All;
  bool staysFresh = false;  // less fair than the best to stay fresh (RankedSplit)
  // What put it first, for the first split of a ranking; Ranking otherwise.
  FirstChosenBy chosenBy = FirstChosenBy::Ranking;

  // How many points the category played is less fair than the best.
  int32_t GapAboveBest() const { return key.categoryGap - best.categoryGap; }
};

// The split at `index` of the ranking (index < splits.size()).
TeamPick PickAt(const SplitRanking& ranking, size_t index);

// The best `count` splits (fewer when there are fewer), in ranked order.
std::vector<TeamPick> BestSplits(const SplitRanking& ranking, size_t count);

// True when the split at `index` is exactly as fair as the first (EquallyFair)
// and, like it, recent or not: a split a first choice may put first. These splits
// open the ranking, one after the other. Fair in the category played, a recent
// first split is the fairest kept longest ago and none other may take its place.
bool CanComeFirst(const SplitRanking& ranking, size_t index);

// Puts the split at `index` first, the splits before it one place later,
// when it can come first; otherwise the ranking stays as it is.
void MoveToFront(SplitRanking& ranking, size_t index);

// For "Another": the index after `current`, which is the next equally fair
// split while there is one and then the next best; after the last split
// it starts again at the first.
size_t NextPickIndex(const SplitRanking& ranking, size_t current);

// The history entry for keeping a pick at the given time: the teams, the
// category and every player's ratings and slot as they are now, Team Alpha first,
// with the keep mark (KeepMarkOf) that makes its game id its own, and its
// history line written once (SetLineAndGameId): the line to append.
KeptSplit KeptSplitOf(const TeamPick& pick, std::chrono::sys_seconds when,
                      std::string keepMark = {});

}  // namespace parivo
