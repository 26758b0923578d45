/*
 * Checks a whole balancing run, from a roster to the finished lines in the EQUAL and SEMIEQUAL
 * panes. Some tests spell out the expected lines, others compare the run with a literal reference
 * implementation given the same roster and the same refusals. The panes, the state and the
 * progress counter belong to the test and outlive a run, so leftovers from one run can be checked
 * after the next. A full pane shows four opening lines and then blocks of six: trial, Alpha total,
 * Alpha list, Beta total, Beta list and an empty line.
 */
#include "core/result_report.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/fair_teams.h"
#include "core_fixtures.h"
#include "reference/literal_balancing.h"

namespace parivo {
namespace {

using testing::CountingProgress;
using testing::RosterOf;
using Lines = std::vector<std::string>;

// Takes the first `capacity` lines, then refuses every Add.
class FullAfterPane : public LineListPane {
 public:
  explicit FullAfterPane(int32_t capacity) : capacity_(capacity) {}
  bool Add(std::string_view line) override {
    // Count() is tested first, so a refused line never reaches the base pane. Clearing the pane
    // brings the count down and opens it again.
    return Count() < capacity_ && LineListPane::Add(line);
  }

 private:
  int32_t capacity_;
};

// Holds everything a run writes to. Calling Go twice on one object reuses the panes and the state,
// while progress.calls keeps adding up over both runs.
struct BalancingRun {
  LineListPane equal;
  LineListPane semiEqual;
  BalancingState state;
  CountingProgress progress;

  void Go(const Roster& roster) { CreateFairTeams(roster, state, equal, semiEqual, progress); }
};

TEST(CreateFairTeams, WorkedExampleFillsBothPanesLineByLine) {
  const Roster roster = RosterOf({{"Ann", 8}, {"Bo", 7}, {"Cy", 5}, {"Dee", 4}});
  BalancingRun run;
  run.Go(roster);

  const std::string players = "Ann [3] ; Bo [3-] ; Cy [4] ; Dee [4-] ; ";
  // Block lists put two spaces after each semicolon, the opening player line only one. The two
  // texts therefore differ even when they name the same players.
  const std::string ann = "Ann [3] ;  ", bo = "Bo [3-] ;  ", cy = "Cy [4] ;  ",
                    dee = "Dee [4-] ;  ";
  // Seven equal trials (28, 29, 29, 40, 41, 41, 41) shrink to two blocks, because a report is
  // dropped when its Beta list matches the second-to-last line of the pane. EQUAL totals carry a
  // colon after the team name, SEMIEQUAL totals do not.
  EXPECT_EQ(run.equal.Lines(),
            (Lines{"Shooter-Teamplay Created EQUAL Teams, using Players:", "", players, "",
                   "Trial# 28 - - - - - - - -", "Team Alpha: [12] ", ann + dee, "Team Beta: [12] ",
                   bo + cy, "", "Trial# 40 - - - - - - - -", "Team Alpha: [12] ", bo + cy,
                   "Team Beta: [12] ", ann + dee, ""}));
  // Ann and Cy have 8 + 5 = 13 against 7 + 4 = 11. A difference of 2 still counts as semi-equal,
  // and the swapped teams form a block of their own.
  EXPECT_EQ(run.semiEqual.Lines(),
            (Lines{"Shooter-Teamplay Created SEMIEQUAL Teams, using Players:", "", players, "",
                   "Trial# 24 - - - - - - - -", "Team Alpha [13] ", ann + cy, "Team Beta [11] ",
                   bo + dee, "", "Trial# 44 - - - - - - - -", "Team Alpha [11] ", bo + dee,
                   "Team Beta [13] ", ann + cy, ""}));
  // Four active players plus one. That bound gives 2^6 - 2 = 62 progress calls.
  EXPECT_EQ(run.state.SearchBound, 5);
  EXPECT_EQ(run.progress.calls, 62);
}

TEST(CreateFairTeams, NoActivePlayerWritesNoBlock) {
  Roster roster = RosterOf({}, RatingCategory::Strategy);
  BalancingRun run;
  run.Go(roster);
  // Nobody against nobody is an equal result, yet no block appears: the Beta list is empty and so
  // is the second-to-last line, the opening line that would list the players. The report passes
  // for a repeat.
  EXPECT_EQ(run.equal.Lines(),
            (Lines{"Strategy-Teamplay Created EQUAL Teams, using Players:", "", "", ""}));
  EXPECT_EQ(run.semiEqual.Lines(),
            (Lines{"Strategy-Teamplay Created SEMIEQUAL Teams, using Players:", "", "", ""}));
  EXPECT_EQ(run.state.SearchBound, 1);
}

TEST(CreateFairTeams, OnePlayerRatedOneGivesTwoSemiEqualBlocks) {
  const Roster roster = RosterOf({{"Solo", 1}}, RatingCategory::Other);
  BalancingRun run;
  run.Go(roster);
  EXPECT_EQ(run.equal.Count(), 4);
  // Trial 3 has Solo in Alpha. Its empty Beta list differs from the player line above, so the
  // block goes in. Trial 6 has Solo in Beta and differs from that empty list, so it goes in too.
  // The trials 4 and 7 that follow repeat those Beta lists and are dropped. Solo alone never makes
  // equal totals, so the EQUAL pane keeps its four opening lines.
  EXPECT_EQ(run.semiEqual.Lines(),
            (Lines{"Other-Teamplay Created SEMIEQUAL Teams, using Players:", "", "Solo [5-] ; ", "",
                   "Trial# 3 - - - - - - - -", "Team Alpha [1] ", "Solo [5-] ;  ", "Team Beta [0] ",
                   "", "", "Trial# 6 - - - - - - - -", "Team Alpha [0] ", "", "Team Beta [1] ",
                   "Solo [5-] ;  ", ""}));
}

TEST(CreateFairTeams, ASecondRunClearsBothPanes) {
  BalancingRun run;
  (void)run.equal.Add("stats line that must go");
  run.Go(RosterOf({{"Ann", 8}, {"Bo", 7}, {"Cy", 5}, {"Dee", 4}}));
  run.Go(RosterOf({{"Solo", 1}}, RatingCategory::Other));
  EXPECT_EQ(run.equal.Lines(),
            (Lines{"Other-Teamplay Created EQUAL Teams, using Players:", "", "Solo [5-] ; ", ""}));
  EXPECT_EQ(run.semiEqual.Count(), 16);
  // Trial numbers start afresh with each run: the second one opens at 3, though the first had
  // already counted past 40.
  EXPECT_EQ(run.semiEqual.Line(4), "Trial# 3 - - - - - - - -");
}

TEST(CreateFairTeams, NoCategoryIsRefusedAndChangesNothing) {
  Roster roster = RosterOf({{"Ann", 8}, {"Bo", 7}});
  BalancingRun run;
  // This first run leaves known contents behind. Its bound is 2, while the refused roster with two
  // active players would give 3, so a state changed too early would show.
  run.Go(RosterOf({{"Solo", 1}}));
  const Lines equalBefore = run.equal.Lines(), semiBefore = run.semiEqual.Lines();
  const PlayerTable tableBefore = run.state.Players;

  // Deselecting the selected category leaves the roster with none, which has to be noticed before
  // the panes are cleared or the table is rebuilt.
  roster.SetCategorySelected(RatingCategory::Shooter, false);
  try {
    run.Go(roster);
    FAIL() << "expected an error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Select a rating category first");
  }
  EXPECT_EQ(run.equal.Lines(), equalBefore);
  EXPECT_EQ(run.semiEqual.Lines(), semiBefore);
  EXPECT_EQ(run.state.SearchBound, 2);
  for (size_t i = 0; i < tableBefore.size(); ++i) {
    EXPECT_EQ(run.state.Players[i].name, tableBefore[i].name);
    EXPECT_EQ(run.state.Players[i].team, tableBefore[i].team);
    EXPECT_EQ(run.state.Players[i].rating, tableBefore[i].rating);
  }
}

TEST(CreateFairTeams, RepeatsAreDroppedByTheirBetaListEvenFromOtherAssignments) {
  // Two players of the same name and grade: "Twin in Beta" reads the same
  // whichever twin it is, so those two EQUAL assignments give one block.
  const Roster roster = RosterOf({{"Twin", 5}, {"Twin", 5}});
  BalancingRun run;
  run.Go(roster);
  // Trial 7 puts the first twin in Alpha and the second in Beta. Trial 11 swaps them, but its Beta
  // list reads the same as the one just written, so the block is dropped although the assignment
  // is new.
  EXPECT_EQ(run.equal.Lines(),
            (Lines{"Shooter-Teamplay Created EQUAL Teams, using Players:", "",
                   "Twin [4] ; Twin [4] ; ", "", "Trial# 7 - - - - - - - -", "Team Alpha: [5] ",
                   "Twin [4] ;  ", "Team Beta: [5] ", "Twin [4] ;  ", ""}));
}

TEST(CreateFairTeams, AFullPaneCutsBlocksShortSilentlyAndTheSearchRunsOn) {
  // The capacities stop the pane at different points: 4 after the opening lines, 5 after the trial
  // line, 7 after the Alpha list, 9 after the Beta list, 10 after the whole first block and 13
  // inside the second one.
  for (const int32_t capacity : {4, 5, 7, 9, 10, 13}) {
    SCOPED_TRACE(capacity);
    FullAfterPane equal(capacity);
    LineListPane semiEqual;
    BalancingState state;
    CountingProgress progress;
    const Roster roster = RosterOf({{"Ann", 8}, {"Bo", 7}, {"Cy", 5}, {"Dee", 4}});
    CreateFairTeams(roster, state, equal, semiEqual, progress);

    LineListPane unlimited, unused;
    BalancingState freshState;
    CreateFairTeams(roster, freshState, unlimited, unused, progress);
    const Lines all = unlimited.Lines();
    // What fits must be an exact prefix of the unlimited output, with no line skipped and no later
    // line slipped in.
    EXPECT_EQ(equal.Lines(), Lines(all.begin(), all.begin() + capacity));
    EXPECT_EQ(semiEqual.Count(), 16) << "the other pane is unaffected";
    // Both runs share one counter, so it holds 62 calls for the limited pane and 62 for the
    // unlimited one.
    EXPECT_EQ(progress.calls, 2 * 62) << "both searches ran to their end";
  }
}

// Offers each line to a rule that sees the lines the pane holds.
class RulePane : public ResultPane {
 public:
  // Keeps a reference to the rule, not a copy, so the rule has to outlive the pane. The number
  // tells a rule which pane is asking: 0 for EQUAL, 1 for SEMIEQUAL.
  RulePane(int number, const reference::PaneAccepts& accepts)
      : number_(number), accepts_(accepts) {}
  void Clear() override { lines.clear(); }
  bool Add(std::string_view line) override {
    if (lines.size() >= 4 && !accepts_(number_, lines, line))
      return false;  // the opening lines go in
    lines.emplace_back(line);
    return true;
  }
  void Refresh() override {}
  Lines lines;

 private:
  int number_;
  const reference::PaneAccepts& accepts_;
};

// Panes that refuse some lines and take later ones: each cut-short block
// leaves a different second-to-last line, and the next report is held
// against that line exactly as the literal run holds it against its pane.
TEST(CreateFairTeams, APaneThatRefusesSomeLinesEndsAsTheLiteralRunWithTheSameRefusals) {
  using Accepts = reference::PaneAccepts;
  auto startsWith = [](std::string_view line, std::string_view start) {
    return line.substr(0, start.size()) == start;
  };
  const std::vector<std::pair<const char*, Accepts>> rules = {
      {"no line over 22 bytes",
       [](int, const Lines&, std::string_view line) { return line.size() <= 22; }},
      {"no Alpha total",
       [&](int, const Lines&, std::string_view line) { return !startsWith(line, "Team Alpha"); }},
      {"no Alpha total in the first block",
       [&](int, const Lines& lines, std::string_view line) {
         return lines.size() != 5 || !startsWith(line, "Team Alpha");
       }},
      {"no line after a Beta total",
       [&](int, const Lines& lines, std::string_view) {
         // Once a Beta total is in, it stays the last line, so this rule refuses everything until
         // the pane is cleared.
         return !startsWith(lines.back(), "Team Beta");
       }},
      {"no empty line", [](int, const Lines&, std::string_view line) { return !line.empty(); }},
      {"no trial in the forties",
       [&](int, const Lines&, std::string_view line) { return !startsWith(line, "Trial# 4"); }},
      {"EQUAL full at 13 lines", [](int pane, const Lines& lines,
                                    std::string_view) { return pane == 1 || lines.size() < 13; }},
  };
  const std::vector<std::pair<const char*, Roster>> rosters = {
      {"worked example", RosterOf({{"Ann", 8}, {"Bo", 7}, {"Cy", 5}, {"Dee", 4}})},
      {"twins", RosterOf({{"X", 3}, {"X", 3}, {"Y", 6}, {"X", 3}})},
      {"one rated 1", RosterOf({{"Solo", 1}}, RatingCategory::Other)},
      {"six mixed", RosterOf({{"a", 15}, {"b", 1}, {"c", 9}, {"d", 9}, {"e", 4}, {"f", 0}},
                             RatingCategory::Other)},
  };
  for (const auto& [rule, accepts] : rules) {
    for (const auto& [label, roster] : rosters) {
      SCOPED_TRACE(std::string(rule) + ", " + label);
      RulePane equal(0, accepts), semiEqual(1, accepts);
      BalancingState state;
      CountingProgress progress;
      CreateFairTeams(roster, state, equal, semiEqual, progress);
      const reference::LiteralResult literal = reference::LiteralCreateFairTeams(roster, accepts);
      EXPECT_EQ(equal.lines, literal.equal);
      EXPECT_EQ(semiEqual.lines, literal.semiEqual);
      // Refused lines must not shorten the search, so the calls have to agree as well.
      EXPECT_EQ(progress.calls, literal.progressCalls);
    }
  }
}

TEST(CreateFairTeams, MatchesTheLiteralRunByteForByte) {
  // The rosters aim at repeats: equal names with equal grades, and empty names, where a list shows
  // nothing but grades and different assignments can read alike. The default roster adds a larger
  // search with nine active players.
  std::vector<std::pair<const char*, Roster>> rosters = {
      {"defaults", Roster()},
      {"worked example", RosterOf({{"Ann", 8}, {"Bo", 7}, {"Cy", 5}, {"Dee", 4}})},
      {"twins", RosterOf({{"X", 3}, {"X", 3}, {"Y", 6}, {"X", 3}})},
      {"one rated 1", RosterOf({{"Solo", 1}}, RatingCategory::Other)},
      {"empty names", RosterOf({{"", 2}, {"", 2}, {"", 1}, {"", 3}, {"", 0}})},
      {"ten mixed", RosterOf({{"a", 15},
                              {"b", 1},
                              {"c", 9},
                              {"d", 9},
                              {"e", 4},
                              {"f", 0},
                              {"g", 13},
                              {"h", 7},
                              {"i", 2},
                              {"j", 11}},
                             RatingCategory::Other)},
  };
  Roster defaultsStrategy;
  defaultsStrategy.SelectCategory(RatingCategory::Strategy);
  defaultsStrategy.SetActive(12, true);
  defaultsStrategy.SetRating(12, RatingCategory::Strategy, 3);
  // Ten players are active here, since slot 12 is switched on, and the ratings come from a
  // category other than the default one.
  rosters.emplace_back("defaults, Strategy, one more", defaultsStrategy);

  for (const auto& [label, roster] : rosters) {
    SCOPED_TRACE(label);
    BalancingRun run;
    run.Go(roster);
    const reference::LiteralResult literal = reference::LiteralCreateFairTeams(roster);
    EXPECT_EQ(run.equal.Lines(), literal.equal);
    EXPECT_EQ(run.semiEqual.Lines(), literal.semiEqual);
    EXPECT_EQ(run.progress.calls, literal.progressCalls);
    EXPECT_EQ(run.progress.last, literal.lastProgress);
  }
}

TEST(CreateFairTeams, SixteenPlayersRatedZeroGiveTheLargestResult) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, true);
    roster.SetRating(slot, RatingCategory::Shooter, 0);
  }
  BalancingRun run;
  run.Go(roster);
  // With everybody rated 0, each of the 2^16 = 65536 assignments is equal and gives one block of
  // six lines. The distinct names keep neighbouring Beta lists different, so only the repeats
  // within one assignment are dropped.
  EXPECT_EQ(run.equal.Count(), 4 + 6 * 65536);
  EXPECT_EQ(run.semiEqual.Count(), 4);
  EXPECT_EQ(run.state.SearchBound, 17);
  EXPECT_EQ(run.progress.calls, 262142);
  EXPECT_EQ(run.progress.last, "1111111111111111");
  // The first complete assignment comes after 17 placements, one for each level, and the trial
  // number runs one ahead of the placements: 18. The last block starts at 262142, and trial 262143
  // repeats its Beta list.
  EXPECT_EQ(run.equal.Line(4), "Trial# 18 - - - - - - - -");
  EXPECT_EQ(run.equal.Line(run.equal.Count() - 6), "Trial# 262142 - - - - - - - -");
}

}  // namespace
}  // namespace parivo
