/*
 * Checks the search that walks the team assignments of a player table, by comparing the exact
 * trial numbers and progress calls it sends to recording sinks. The search tests build a table
 * with TableOf, pass a bound one above the number of active players, then read the sinks and, in
 * one test, the table, whose teams the search leaves changed. The last test skips the search and
 * calls the totals and the two fairness checks on hand-made teams.
 */
#include "core/balance_search.h"

#include <vector>

#include <gtest/gtest.h>

#include "core_fixtures.h"

namespace parivo {
namespace {

using testing::CountingProgress;
using testing::RecordingReports;

// A table with the given ratings in slots 1.. as its active players.
PlayerTable TableOf(const std::vector<int32_t>& activeRatings) {
  PlayerTable players;
  for (size_t i = 0; i < activeRatings.size(); ++i) {
    players[i].active = true;
    players[i].rating = activeRatings[i];
  }
  return players;
}

struct TrialCase {
  const char* label;
  std::vector<int32_t> ratings;
  std::vector<int32_t> equal;
  std::vector<int32_t> semiEqual;
};

TEST(BalanceSearch, ReportsTheTrialNumbersOfEveryFairAssignment) {
  const TrialCase cases[] = {
      {"no active player", {}, {2, 3, 3}, {}},
      {"one player rated 1", {1}, {}, {3, 4, 4, 6, 7, 7, 7}},
      {"one player rated 0", {0}, {3, 4, 4, 6, 7, 7, 7}, {}},
      {"8/7/5/4", {8, 7, 5, 4}, {28, 29, 29, 40, 41, 41, 41}, {24, 25, 25, 25, 44, 45, 45}},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerTable players = TableOf(c.ratings);
    RecordingReports reports;
    CountingProgress progress;
    const int32_t activeCount = static_cast<int32_t>(c.ratings.size());
    BalanceSearch(players, activeCount + 1, reports, progress);
    // Order and repeats both matter. A level that closes reports again without a new placement, so
    // the lone player rated 1 gives trial 4 twice and trial 7 three times.
    EXPECT_EQ(reports.equal, c.equal);
    EXPECT_EQ(reports.semiEqual, c.semiEqual);
    // One call for each node below the root of a binary tree with activeCount + 1 levels: 2 + 4 +
    // ... + 2^(activeCount + 1), which is 2 with nobody active and 62 with four players.
    EXPECT_EQ(progress.calls, (int64_t{1} << (activeCount + 2)) - 2);
  }
}

TEST(BalanceSearch, LeavesSlotsUpToTheBoundInTeamBeta) {
  PlayerTable players = TableOf({3, 2, 1});
  RecordingReports reports;
  CountingProgress progress;
  BalanceSearch(players, 4, reports, progress);
  // Digit 1 stands for Beta and 0 for Alpha, slot 1 first. Bound 4 covers the three active players
  // and one inactive slot.
  EXPECT_EQ(progress.last, "1111000000000000");
  EXPECT_EQ(ProgressDigits(players), "1111000000000000");
  for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i].team, i < 4 ? kBeta : kAlpha);
}

TEST(BalanceSearch, AllSixteenActiveWalksTheExtraLevel) {
  std::vector<int32_t> ratings(16, 0);
  PlayerTable players = TableOf(ratings);
  RecordingReports reports;
  CountingProgress progress;
  BalanceSearch(players, 17, reports, progress);
  EXPECT_EQ(progress.calls, 262142);
  EXPECT_EQ(progress.last, "1111111111111111");
  // Every level reports when everybody is rated 0; the last one closes the root.
  EXPECT_EQ(reports.equal.size(), 262143u);
  EXPECT_EQ(reports.equal.back(), 262143);
}

TEST(BalanceSearch, InactivePlayersNeverCount) {
  PlayerTable players = TableOf({1});
  for (size_t i = 1; i < players.size(); ++i) players[i].rating = 15;  // inactive, toggled or not
  RecordingReports reports;
  CountingProgress progress;
  // Bound 2 takes in the inactive second slot, yet its 15 points must not change the trials of a
  // lone player rated 1.
  BalanceSearch(players, 2, reports, progress);
  EXPECT_EQ(reports.semiEqual, (std::vector<int32_t>{3, 4, 4, 6, 7, 7, 7}));
  EXPECT_TRUE(reports.equal.empty());
}

struct TotalsCase {
  int32_t alpha;
  int32_t beta;
  bool equal;
  bool semiEqual;
};

TEST(Totals, EqualAndSemiEqual) {
  const TotalsCase cases[] = {{0, 0, true, false},  {1, 0, false, true}, {0, 2, false, true},
                              {3, 0, false, false}, {7, 7, true, false}, {5, 8, false, false}};
  for (const TotalsCase& c : cases) {
    PlayerTable players = TableOf({c.alpha, c.beta, 9});
    players[0].team = kAlpha;
    players[1].team = kBeta;
    // The 9 points without a team and the inactive 12 in Alpha must stay out of both totals.
    players[2].team = kNoTeam;
    players[3] = {12, kAlpha, false, "inactive"};
    EXPECT_EQ(AlphaTotal(players), c.alpha);
    EXPECT_EQ(BetaTotal(players), c.beta);
    EXPECT_EQ(IsEqual(players), c.equal) << c.alpha << " vs " << c.beta;
    EXPECT_EQ(IsSemiEqual(players), c.semiEqual) << c.alpha << " vs " << c.beta;
  }
}

}  // namespace
}  // namespace parivo
