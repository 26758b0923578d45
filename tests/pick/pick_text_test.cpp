/*
 * Pins down the wording of picks, character by character. Most tests fill a TeamPick by hand,
 * which fixes the text without depending on the picker; two others run real rankings to show that
 * the place and tie count reach the text. StandingText, TeamTitle, TotalsText and PlayerText give
 * the pieces, PickText joins them for one split, and PicksText strings several together. The
 * totals of a team are stored as Other Type, Team Shooter, Strategy, whatever order the text shows
 * them in.
 */
#include "pick/pick_text.h"

#include <gtest/gtest.h>

#include "pick/split_picker.h"

namespace parivo {
namespace {

TEST(PickText, NamesBothTeamsWithTotalsGradesAndTheTie) {
  PickRequest request;
  request.players = ActivePickPlayers(Roster());
  request.category = RatingCategory::Shooter;
  request.rules.fairIn = FairIn::All;
  // The whole path from roster to text. The tie is in the chosen category, while Strategy still
  // differs by 2, so an equal total there is not needed for the fairest split.
  const TeamPick pick = PickTeams(request, 5);
  // Shooter ratings Kim 14, Juno 12, Rex 10, Pix 7, Tiko 0 against Zed 15,
  // Nova 11, Moss 10, Bolt 7: 43 each.
  EXPECT_EQ(PickText(pick),
            "Team Alpha (Team Shooter 43, Other Type 0, Strategy 36), 5 players:\n"
            "Kim [1], Juno [2+], Rex [2-], Pix [3-], Tiko [6]\n"
            "Team Beta (Team Shooter 43, Other Type 0, Strategy 38), 4 players:\n"
            "Zed [1+], Nova [2], Moss [2-], Bolt [3-]\n"
            "1 of 4 equally fair splits.\n");
}

TEST(PickText, ExactLayout) {
  TeamPick pick;
  pick.category = RatingCategory::Strategy;
  // Three grades have the same number with a sign: 15 is 1+, 14 is 1 and 13 is 1-. The next number
  // starts at 12, which makes 8 a plain 3.
  pick.alpha.players = {{7, "Zed", 13, GradeText(13)}, {2, "Rex", 8, GradeText(8)}};
  pick.alpha.totals = {0, 25, 21};
  pick.beta.players = {{5, "Nova", 15, GradeText(15)}};
  pick.beta.totals = {3, 11, 15};
  pick.equallyFair = 1;
  // The chosen category moves to the front and the other two keep their stored order, so Strategy
  // is followed by Other Type and then Team Shooter.
  EXPECT_EQ(PickText(pick),
            "Team Alpha (Strategy 21, Other Type 0, Team Shooter 25), 2 players:\n"
            "Zed [1-], Rex [3]\n"
            "Team Beta (Strategy 15, Other Type 3, Team Shooter 11), 1 player:\n"
            "Nova [1+]\n"
            "No other split is as fair.\n");
  // The category alone reorders the totals. Players and grades are printed as the pick holds them,
  // so they stay as they were.
  pick.category = RatingCategory::Other;
  pick.equallyFair = 4;
  pick.recent = true;
  EXPECT_EQ(PickText(pick),
            "Team Alpha (Other Type 0, Team Shooter 25, Strategy 21), 2 players:\n"
            "Zed [1-], Rex [3]\n"
            "Team Beta (Other Type 3, Team Shooter 11, Strategy 15), 1 player:\n"
            "Nova [1+]\n"
            "1 of 4 equally fair splits; played recently.\n");
}

// The pieces the dialog shows and the tool's numbered splits, as literal
// text.
TEST(PickText, PiecesAndNumberedSplits) {
  TeamPick pick;
  pick.category = RatingCategory::Shooter;
  pick.alpha.players = {{1, "Kim", 14, GradeText(14)}};
  pick.alpha.totals = {3, 14, 9};
  pick.beta.players = {{2, "Rex", 8, GradeText(8)}, {3, "Juno", 6, GradeText(6)}};
  pick.beta.totals = {4, 14, 20};
  pick.equallyFair = 2;
  EXPECT_EQ(TeamTitle(kAlphaTeamName, pick.alpha), "Team Alpha, 1 player");
  EXPECT_EQ(TeamTitle(kBetaTeamName, pick.beta), "Team Beta, 2 players");
  EXPECT_EQ(TotalsText(pick.beta, RatingCategory::Shooter),
            "Team Shooter 14, Other Type 4, Strategy 20");
  EXPECT_EQ(TotalsText(pick.beta, RatingCategory::Other),
            "Other Type 4, Team Shooter 14, Strategy 20");
  EXPECT_EQ(PlayerText("Kim", GradeText(14)), "Kim [1]");
  // The standing has no full stop of its own; PickText adds it, which lets a dialog show the bare
  // phrase.
  EXPECT_EQ(StandingText(pick), "1 of 2 equally fair splits");
  pick.recent = true;
  EXPECT_EQ(StandingText(pick), "1 of 2 equally fair splits; played recently");
  pick.equallyFair = 1;
  EXPECT_EQ(StandingText(pick), "No other split is as fair; played recently");

  const std::string one =
      "Team Alpha (Team Shooter 14, Other Type 3, Strategy 9), 1 player:\n"
      "Kim [1]\n"
      "Team Beta (Team Shooter 14, Other Type 4, Strategy 20), 2 players:\n"
      "Rex [3], Juno [4+]\n"
      "No other split is as fair; played recently.\n";
  EXPECT_EQ(PickText(pick), one);
  EXPECT_EQ(PicksText({pick}, false), one);
  // Numbering puts a heading over each split and a blank line between two, with none after the
  // last.
  EXPECT_EQ(PicksText({pick, pick}, true), "Split 1:\n" + one + "\nSplit 2:\n" + one);
  EXPECT_EQ(PicksText({}, true), "");
}

// Each split says where it stands: which of the fairest it is, or in what
// it is less fair than the best, and by how much.
TEST(PickText, StandingSaysWhichSplitAndHowFair) {
  struct Case {
    // Four gaps, compared from the left: the chosen category, the larger of the other two, the sum
    // of those two, and the head counts.
    FairnessKey key;
    int32_t equallyFair;
    // Counts from 0, so 3 out of 4 reads as "4 of 4".
    int32_t amongEqual;
    bool recent;
    const char* expected;
  };
  const FairnessKey best{0, 1, 2, 1};
  // The first gap that differs from the best decides, and the text names that one alone. {2, 0, 0,
  // 1} beats the best {0, 1, 2, 1} in the other categories, yet it is less fair because 2 is more
  // than 0 in the chosen one. A less fair split gets a count only when it has ties, such as "2 of
  // 3 splits this fair".
  const Case cases[] = {
      {best, 1, 0, false, "No other split is as fair"},
      {best, 4, 0, false, "1 of 4 equally fair splits"},
      {best, 4, 3, true, "4 of 4 equally fair splits; played recently"},
      {{2, 1, 2, 1}, 1, 0, false, "Less fair than the best: Team Shooter 2 apart instead of even"},
      {{2, 0, 0, 1},
       3,
       1,
       true,
       "Less fair than the best: Team Shooter 2 apart instead of even; 2 of 3 splits this fair; "
       "played recently"},
      {{0, 3, 3, 1},
       1,
       0,
       false,
       "Less fair than the best: other categories up to 3 apart instead of 1 apart"},
      {{0, 1, 5, 1},
       2,
       0,
       false,
       "Less fair than the best: other categories 5 apart in all instead of 2 apart; 1 of 2 "
       "splits this fair"},
      {{0, 1, 2, 3},
       1,
       0,
       false,
       "Less fair than the best: head counts 3 apart instead of 1 apart"},
  };
  for (const Case& c : cases) {
    TeamPick pick;
    pick.category = RatingCategory::Shooter;
    // Equal best and key select the wording for the fairest splits; a difference selects the
    // comparison.
    pick.best = best;
    pick.key = c.key;
    pick.equallyFair = c.equallyFair;
    pick.amongEqual = c.amongEqual;
    pick.recent = c.recent;
    EXPECT_EQ(StandingText(pick), c.expected);
  }
}

// "Another" on a real ranking: each split's own place, never "1 of" for all.
TEST(PickText, TheStandingFollowsTheWalkThroughTheRanking) {
  PickRequest request;
  request.players = ActivePickPlayers(Roster());
  const SplitRanking ranking = RankSplits(request, 5);
  const int32_t ties = ranking.splits[0].equallyFair;
  // With a single fairest split the text would be "No other split is as fair", which the loop
  // below does not expect.
  ASSERT_GT(ties, 1);
  for (int32_t i = 0; i < ties; ++i)
    EXPECT_EQ(StandingText(PickAt(ranking, static_cast<size_t>(i))),
              std::to_string(i + 1) + " of " + std::to_string(ties) + " equally fair splits");
  // The ties fill places 0 to ties - 1, so this is the first split after them.
  const std::string next = StandingText(PickAt(ranking, static_cast<size_t>(ties)));
  // Searching backwards from position 0 can match only at the start, which makes this a test for a
  // prefix.
  EXPECT_EQ(next.rfind("Less fair than the best: ", 0), 0u) << next;
  // At least two splits tie, so both of these are among the fairest and must show different
  // places.
  const std::vector<TeamPick> best = BestSplits(ranking, 2);
  EXPECT_EQ(PicksText(best, true).find("1 of " + std::to_string(ties)) != std::string::npos &&
                PicksText(best, true).find("2 of " + std::to_string(ties)) != std::string::npos,
            true)
      << PicksText(best, true);
}

TEST(PickText, TotalsLinesComparesBothTeamsChosenCategoryFirst) {
  EXPECT_EQ(GapText(43, 43), "43 : 43, even");
  EXPECT_EQ(GapText(36, 38), "36 : 38, 2 apart");
  EXPECT_EQ(GapText(9, 8), "9 : 8, 1 apart");
  TeamPick pick;
  pick.category = RatingCategory::Strategy;
  // In stored order, so Strategy is the last pair: 36 against 38 gives 2 apart, and the chosen
  // category puts it on the first line.
  pick.alpha.totals = {3, 43, 36};
  pick.beta.totals = {0, 43, 38};
  const std::vector<TotalsLine> lines = TotalsLines(pick);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].chosen && !lines[1].chosen && !lines[2].chosen);
  EXPECT_EQ(lines[0].caption + " " + lines[0].text, "Strategy 36 : 38, 2 apart");
  EXPECT_EQ(lines[1].caption + " " + lines[1].text, "Other Type 3 : 0, 3 apart");
  EXPECT_EQ(lines[2].caption + " " + lines[2].text, "Team Shooter 43 : 43, even");
}

// U+2068 and U+2069 isolate the direction of the text between them. A right-to-left name, like the
// Hebrew one here, then cannot pull the grade in brackets to its other side.
TEST(PickText, ListTextsIsolateTheName) {
  EXPECT_EQ(IsolatedName("Kim"), "\u2068Kim\u2069");
  EXPECT_EQ(ListPlayerText("\u05e9\u05e8\u05d4", "2+"), "\u2068\u05e9\u05e8\u05d4\u2069 [2+]");
  EXPECT_EQ(PlayerText("Kim", "1"), "Kim [1]") << "the chat text stays plain";
}

}  // namespace
}  // namespace parivo
