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

TEST(GameTextsTest, PercentIsRoundedToWholePercent) {
  const struct {
    double chance;
    const char* text;
  } cases[] = {{0, "0 %"}, {0.004, "0 %"}, {0.907, "91 %"}, {0.5, "50 %"}, {1, "100 %"}};
  for (const auto& c : cases) EXPECT_EQ(PercentText(c.chance), c.text) << c.chance;
}

}  // namespace
}  // namespace parivo
