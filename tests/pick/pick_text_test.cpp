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

}  // namespace
}  // namespace parivo
