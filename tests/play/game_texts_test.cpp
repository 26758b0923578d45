#include "play/game_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(GameTextsTest, TeamNamesJoinThePlayersAndQuoteAnEmptyName) {
  EXPECT_EQ(TeamNames({}), "");
  EXPECT_EQ(TeamNames({"Kim"}), "Kim");
  EXPECT_EQ(TeamNames({"Kim", "", "Lee"}), "Kim, \"\", Lee");
}

// Players of one name in one game are told apart by their slots; a game
// kept before slots were recorded has nothing to tell them by.
TEST(GameTextsTest, SideNamesTellPlayersOfOneNameApart) {
  KeptSplit split;
  split.sides = {std::vector<std::string>{"Ann", "Kim"}, std::vector<std::string>{"Rex", "Ann"}};
  EXPECT_EQ(SideNames(split, 0), "Ann, Kim");
  split.slotNumbers = {std::vector<int>{3, 1}, std::vector<int>{2, 7}};
  EXPECT_EQ(SideNames(split, 0), "Ann (#3), Kim");
  EXPECT_EQ(SideNames(split, 1), "Rex, Ann (#7)");
  split.sides[1][1] = "Bo";
  EXPECT_EQ(SideNames(split, 0), "Ann, Kim");
}

TEST(GameTextsTest, PercentIsRoundedToWholePercent) {
  const struct {
    double chance;
    const char* text;
  } cases[] = {{0, "0 %"}, {0.004, "0 %"}, {0.907, "91 %"}, {0.5, "50 %"}, {1, "100 %"}};
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.chance), c.text) << c.chance;
}

}  // namespace
}  // namespace parivo
