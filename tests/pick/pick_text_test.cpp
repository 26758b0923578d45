#include "pick/pick_text.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(PickText, NamesBothTeamsWithTotalsGradesAndTheTie) {
  PickRequest request;
  request.players = ActivePickPlayers(Roster());
  request.category = RatingCategory::Shooter;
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
  pick.alpha.players = {{7, "Zed", 13, GradeText(13)}, {2, "Rex", 8, GradeText(8)}};
  pick.alpha.totals = {0, 25, 21};
  pick.beta.players = {{5, "Nova", 15, GradeText(15)}};
  pick.beta.totals = {3, 11, 15};
  pick.equallyFair = 1;
  EXPECT_EQ(PickText(pick),
            "Team Alpha (Strategy 21, Other Type 0, Team Shooter 25), 2 players:\n"
            "Zed [1-], Rex [3]\n"
            "Team Beta (Strategy 15, Other Type 3, Team Shooter 11), 1 player:\n"
            "Nova [1+]\n"
            "No other split is as fair.\n");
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
  EXPECT_EQ(PicksText({pick, pick}, true), "Split 1:\n" + one + "\nSplit 2:\n" + one);
  EXPECT_EQ(PicksText({}, true), "");
}

}  // namespace
}  // namespace parivo
