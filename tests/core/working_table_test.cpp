/*
 * Checks how the table used for balancing is filled from a roster and put in order. Build runs the
 * four steps in sequence: clear the teams, copy names and activity, load the ratings of one
 * category, then sort. The ordering tests compare the resulting slots and ratings, and the last
 * two tests run the steps one by one to see which fields each of them changes and whether an old
 * order survives.
 */
#include "core/working_table.h"

#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Names are unique, so a record's roster slot can be found by its name.
std::vector<int> RosterSlotsInTableOrder(const PlayerTable& players, const Roster& roster) {
  std::vector<int> slots;
  for (const tplayerstats& p : players)
    for (int slot = 1; slot <= kSlotCount; ++slot)
      if (roster.Name(slot) == p.name) slots.push_back(slot);
  // Holds one entry per record only while the names are distinct. Two slots with the same name
  // would each be added for both of their records.
  return slots;
}

std::vector<int32_t> Ratings(const PlayerTable& players) {
  std::vector<int32_t> ratings;
  for (const tplayerstats& p : players) ratings.push_back(p.rating);
  return ratings;
}

// The order of the steps matters. The copying steps fill records by slot position, so they have to
// come before the sort, and the sort needs both the activity and the ratings. Returns the number
// of active players, as OrderPlayers gives it.
int Build(PlayerTable& players, const Roster& roster, RatingCategory category) {
  ResetTeams(players);
  CaptureRoster(players, roster);
  LoadRatings(players, roster, category);
  return OrderPlayers(players);
}

struct OrderCase {
  const char* label;
  RatingCategory category;
  std::vector<int> slots;
  std::vector<int32_t> ratings;
};

TEST(OrderPlayers, DefaultRosterPerCategory) {
  const std::vector<int> tail = {10, 11, 12, 13, 14, 15, 16};
  // Puts the seven inactive slots behind the nine active ones. The head is taken by value, so the
  // caller's list is not changed.
  auto with = [&](std::vector<int> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Eight zeros fill the table up to sixteen: one for slot 9, which is active and rated 0, and
  // seven for the inactive slots.
  const std::vector<int32_t> zeros(8, 0);
  auto ratings = [&](std::vector<int32_t> head) {
    head.insert(head.end(), zeros.begin(), zeros.end());
    return head;
  };
  const OrderCase cases[] = {
      {"Shooter", RatingCategory::Shooter, with({7, 1, 3, 5, 2, 8, 4, 6, 9}),
       ratings({15, 14, 12, 11, 10, 10, 7, 7})},
      {"Strategy", RatingCategory::Strategy, with({5, 1, 7, 2, 3, 4, 6, 8, 9}),
       ratings({15, 14, 13, 8, 8, 6, 5, 5})},
      {"Other", RatingCategory::Other, with({1, 2, 3, 4, 5, 6, 7, 8, 9}),
       std::vector<int32_t>(16, 0)},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Roster roster;
    PlayerTable players;
    EXPECT_EQ(Build(players, roster, c.category), 9);
    EXPECT_EQ(RosterSlotsInTableOrder(players, roster), c.slots);
    EXPECT_EQ(Ratings(players), c.ratings);
  }
}

TEST(OrderPlayers, InactivePlayersNeverStandAheadOfActiveOnes) {
  Roster roster;
  roster.SetRating(10, RatingCategory::Shooter, 15);
  PlayerTable players;
  EXPECT_EQ(Build(players, roster, RatingCategory::Shooter), 9);
  // Slot 10 ties with the best active player at 15, yet it comes tenth, right after the nine
  // active ones.
  EXPECT_EQ(players[9].name, "PLAYER 10");
  EXPECT_EQ(players[9].rating, 15);
  // Slot 1, rated 14, stays second behind slot 7. A sort by rating alone would have put slot 10
  // between them.
  EXPECT_EQ(players[1].name, roster.Name(1));
}

TEST(OrderPlayers, TiesKeepRosterOrderWithinEachGroup) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot % 2 == 0);
    roster.SetRating(slot, RatingCategory::Other, slot <= 8 ? 5 : 9);
  }
  PlayerTable players;
  EXPECT_EQ(Build(players, roster, RatingCategory::Other), 8);
  // The active even slots come first, those rated 9 before those rated 5. The inactive odd slots
  // follow, sorted by the same rule within their own group.
  EXPECT_EQ(RosterSlotsInTableOrder(players, roster),
            (std::vector<int>{10, 12, 14, 16, 2, 4, 6, 8, 9, 11, 13, 15, 1, 3, 5, 7}));
}

TEST(OrderPlayers, NoneOrAllActiveLeaveThePlainSortedOrder) {
  for (const bool active : {false, true}) {
    Roster roster;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      roster.SetActive(slot, active);
      roster.SetRating(slot, RatingCategory::Other, slot % 4);
    }
    PlayerTable players;
    EXPECT_EQ(Build(players, roster, RatingCategory::Other), active ? 16 : 0);
    // With a single group only the rating counts. The remainder slot % 4 gives four slots to each
    // rating from 3 down to 0, and every four stay in roster order.
    EXPECT_EQ(RosterSlotsInTableOrder(players, roster),
              (std::vector<int>{3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 4, 8, 12, 16}));
  }
}

TEST(WorkingTable, EachStepTouchesOnlyItsOwnFields) {
  PlayerTable players;
  // Marker values that differ from what the steps write, so that a step touching a field of
  // another step is noticed.
  for (tplayerstats& p : players) p = {9, kBeta, true, "old"};
  const Roster roster;

  ResetTeams(players);
  for (const tplayerstats& p : players) {
    EXPECT_EQ(p.team, kNoTeam);
    EXPECT_EQ(p.rating, 9);
    EXPECT_TRUE(p.active);
    EXPECT_EQ(p.name, "old");
  }
  // The teams were just cleared. They are set again to show that the next two steps leave them
  // alone.
  for (tplayerstats& p : players) p.team = kBeta;
  CaptureRoster(players, roster);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const tplayerstats& p = players[slot - 1];
    EXPECT_EQ(p.name, roster.Name(slot));
    EXPECT_EQ(p.active, roster.Active(slot));
    EXPECT_EQ(p.rating, 9);
    EXPECT_EQ(p.team, kBeta);
  }
  LoadRatings(players, roster, RatingCategory::Shooter);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const tplayerstats& p = players[slot - 1];
    EXPECT_EQ(p.rating, roster.Rating(slot, RatingCategory::Shooter));
    EXPECT_EQ(p.team, kBeta);
    EXPECT_EQ(p.name, roster.Name(slot));
  }
}

TEST(WorkingTable, ARebuildStartsFromTheRosterInSlotOrder) {
  const Roster roster;
  PlayerTable players;
  // Leaves the table sorted by Shooter rating, so its records no longer match the slot positions.
  Build(players, roster, RatingCategory::Shooter);
  for (tplayerstats& p : players) p.team = kBeta;
  ResetTeams(players);
  CaptureRoster(players, roster);
  LoadRatings(players, roster, RatingCategory::Strategy);
  // The sort is left out of the rebuild on purpose: record slot - 1 must hold that slot again,
  // with nothing left of the earlier order, teams or ratings.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const tplayerstats& p = players[slot - 1];
    EXPECT_EQ(p.name, roster.Name(slot));
    EXPECT_EQ(p.active, roster.Active(slot));
    EXPECT_EQ(p.rating, roster.Rating(slot, RatingCategory::Strategy));
    EXPECT_EQ(p.team, kNoTeam);
  }
}

}  // namespace
}  // namespace parivo
