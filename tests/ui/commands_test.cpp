// "Create Fair Teams" and "View Player Stats", clicked as a user would.
#include "window_fixture.h"

namespace parivo::testing {
namespace {

class CommandsTest : public WindowTest {
 protected:
  // The roster of the worked example: Ann 8, Bo 7, Cy 5 and Dee 4 in Team
  // Shooter, entered through the controls; every other slot inactive.
  void EnterFourPlayers() {
    const char* names[] = {"Ann", "Bo", "Cy", "Dee"};
    const int ratings[] = {8, 7, 5, 4};
    for (int slot = 1; slot <= 4; ++slot) {
      Edit(slot).selectAll();
      QTest::keyClicks(&Edit(slot), names[slot - 1]);
      ScrollBar(16 + slot).setValue(ratings[slot - 1]);
    }
    for (int slot = 5; slot <= 9; ++slot) QTest::mouseClick(&CheckBox(slot), Qt::LeftButton);
  }
};

TEST_F(CommandsTest, CreateFairTeamsOnTheWorkedExampleFillsBothPanesExactly) {
  Open();
  EnterFourPlayers();
  Click("Button3");

  const std::string players = "Ann [3] ; Bo [3-] ; Cy [4] ; Dee [4-] ; ";
  const std::vector<std::string> equal = {
      "Shooter-Teamplay Created EQUAL Teams, using Players:",
      "",
      players,
      "",
      "Trial# 28 - - - - - - - -",
      "Team Alpha: [12] ",
      "Ann [3] ;  Dee [4-] ;  ",
      "Team Beta: [12] ",
      "Bo [3-] ;  Cy [4] ;  ",
      "",
      "Trial# 40 - - - - - - - -",
      "Team Alpha: [12] ",
      "Bo [3-] ;  Cy [4] ;  ",
      "Team Beta: [12] ",
      "Ann [3] ;  Dee [4-] ;  ",
      "",
  };
  const std::vector<std::string> semiEqual = {
      "Shooter-Teamplay Created SEMIEQUAL Teams, using Players:",
      "",
      players,
      "",
      "Trial# 24 - - - - - - - -",
      "Team Alpha [13] ",
      "Ann [3] ;  Cy [4] ;  ",
      "Team Beta [11] ",
      "Bo [3-] ;  Dee [4-] ;  ",
      "",
      "Trial# 44 - - - - - - - -",
      "Team Alpha [11] ",
      "Bo [3-] ;  Dee [4-] ;  ",
      "Team Beta [13] ",
      "Ann [3] ;  Cy [4] ;  ",
      "",
  };
  EXPECT_EQ(ShownLines(1), equal);
  EXPECT_EQ(ShownLines(2), semiEqual);
  EXPECT_EQ(Pane(1).Lines(), equal);
  EXPECT_EQ(Pane(2).Lines(), semiEqual);
  // The last progress text stays: 16 digits, shown whole.
  EXPECT_EQ(StatusText(1).size(), 16);
  EXPECT_TRUE(StatusText(1).contains(QRegularExpression("^[01]{16}$")))
      << StatusText(1).toStdString();
  EXPECT_GT(StatusPanel(1).width(), StatusPanel(1).fontMetrics().horizontalAdvance(StatusText(1)));

  // A second run clears first: the same lines, not twice as many.
  Click("Button3");
  EXPECT_EQ(ShownLines(1), equal);
  EXPECT_EQ(ShownLines(2), semiEqual);
}

TEST_F(CommandsTest, CreateFairTeamsUsesTheCheckedCategory) {
  Open();
  QTest::mouseClick(&Radio(2), Qt::LeftButton);
  Click("Button3");
  ASSERT_FALSE(ShownLines(1).empty());
  EXPECT_EQ(ShownLines(1)[0], "Strategy-Teamplay Created EQUAL Teams, using Players:");
  EXPECT_EQ(ShownLines(2)[0], "Strategy-Teamplay Created SEMIEQUAL Teams, using Players:");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CommandsTest, WithoutACategoryTheErrorBoxAsksForOneAndNothingChanges) {
  WriteSettings("[Type]\nOther=0\nShooter=0\nStrategy=0\n");
  Open();
  Click("Button3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  EXPECT_EQ(errors[0].text, "Select a rating category first.");
  EXPECT_EQ(ShownLines(1), std::vector<std::string>{"EQUAL Teams"});
  EXPECT_EQ(ShownLines(2), std::vector<std::string>{"SEMI-EQUAL Teams"});
  EXPECT_EQ(StatusText(1), "");

  // The program goes on: once a category is chosen the run works.
  QTest::mouseClick(&Radio(0), Qt::LeftButton);
  Click("Button3");
  EXPECT_EQ(ShownLines(1)[0], "Other-Teamplay Created EQUAL Teams, using Players:");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CommandsTest, ViewPlayerStatsListsTheActivePlayersInTheEqualPaneOnly) {
  Open();
  Click("Button3");
  const std::vector<std::string> semiEqualBefore = ShownLines(2);
  const QString progressBefore = StatusText(1);
  QTest::mouseClick(&CheckBox(10), Qt::LeftButton);  // PLAYER 10 joins, rated 0
  Edit(1).setText(" Kim ");
  ScrollBar(33).setValue(15);  // Kim's Strategy rating
  ScrollBar(1).setValue(9);    // an Other rating is not shown

  Click("Button1");
  Click("Button1");  // a second click gives the same lines again
  const std::vector<std::string> expected = {
      " Kim  [1|1+] ", "Rex [2-|3] ",  "Juno [2+|3] ", "Pix [3-|4+] ", "Nova [2|1+] ",
      "Bolt [3-|4] ",  "Zed [1+|1-] ", "Moss [2-|4] ", "Tiko [6|6] ",  "PLAYER 10 [6|6] ",
  };
  EXPECT_EQ(ShownLines(1), expected);
  EXPECT_EQ(ShownLines(2), semiEqualBefore);
  EXPECT_EQ(StatusText(1), progressBefore);
}

TEST_F(CommandsTest, ViewPlayerStatsWithNoActivePlayerEmptiesTheEqualPane) {
  Open();
  for (int slot = 1; slot <= 9; ++slot) QTest::mouseClick(&CheckBox(slot), Qt::LeftButton);
  Click("Button1");
  EXPECT_EQ(Memo(1).toPlainText(), "");
  EXPECT_TRUE(Pane(1).Lines().empty());
}

}  // namespace
}  // namespace parivo::testing
