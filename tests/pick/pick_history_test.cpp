#include "pick/pick_history.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "formats/game_id.h"

namespace parivo {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

KeptSplit Kept(std::vector<std::string> a, std::vector<std::string> b,
               std::chrono::sys_seconds when = sys_days{2025y / 3 / 14} + 19h + 30min) {
  KeptSplit kept;
  kept.when = when;
  kept.sides = {std::move(a), std::move(b)};
  return kept;
}

TEST(PickHistory, WritesOneSortedUnambiguousLine) {
  EXPECT_EQ(HistoryLine(Kept({"Rex", "Kim", "Juno"}, {"Zed", "Nova", "Moss"})),
            "2025-03-14T19:30:00Z \"Juno\" \"Kim\" \"Rex\" | \"Moss\" \"Nova\" \"Zed\"\n");
  // The side that sorts first comes first, so a split has one line.
  EXPECT_EQ(HistoryLine(Kept({"Zed"}, {"Kim"})), HistoryLine(Kept({"Kim"}, {"Zed"})));
  EXPECT_EQ(HistoryLine(Kept({"a \"b\" | c"}, {"d\\"})),
            "2025-03-14T19:30:00Z \"a \\\"b\\\" | c\" | \"d\\\\\"\n");
}

TEST(PickHistory, ReadsBackEveryNameExactly) {
  const std::vector<KeptSplit> kept = {
      Kept({"Kim", "Rex"}, {"Juno", "Pix"}, sys_days{1999y / 12 / 31} + 23h + 59min + 59s),
      Kept({"\" | \"", "back\\slash\\"}, {"", "  spaced  ", "Zoë 🎲", "\t", "two\nlines\r"}),
      Kept({"Sam", "Ann"}, {"Sam", "Bo"}),  // two players may share a name
  };
  std::string text;
  for (const KeptSplit& k : kept) text += HistoryLine(k);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "one line per kept split";
  const HistoryText read = ParseHistory(text);
  EXPECT_EQ(read.damagedLines, 0);
  ASSERT_EQ(read.entries.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_TRUE(SameSplit(read.entries[i], kept[i])) << i;
    EXPECT_EQ(read.entries[i].when, kept[i].when) << i;
  }
  EXPECT_EQ(read.entries[0].sides[0], (std::vector<std::string>{"Juno", "Pix"}));
}

TEST(PickHistory, SkipsAndCountsDamagedLines) {
  const std::string good = HistoryLine(Kept({"Kim"}, {"Rex"}));
  const HistoryText read =
      ParseHistory(good +
                   "\n"                                                  // blank: not counted
                   "   \r\n"                                             // blank too
                   "2025-03-14T19:30:00Z \"Kim\" | \"Rex\"\r\n"          // Windows line end: fine
                   "2025-02-30T19:30:00Z \"Kim\" | \"Rex\"\n"            // no such day
                   "2025-03-14T24:00:00Z \"Kim\" | \"Rex\"\n"            // no such hour
                   "2025-03-14 19:30:00 \"Kim\" | \"Rex\"\n"             // not the one form
                   "\"Kim\" | \"Rex\"\n"                                 // no time
                   "2025-03-14T19:30:00Z \"Kim\" \"Rex\"\n"              // no separator
                   "2025-03-14T19:30:00Z \"Kim\" | \"Rex\" | \"Zed\"\n"  // two separators
                   "2025-03-14T19:30:00Z | \"Rex\"\n"                    // an empty side
                   "2025-03-14T19:30:00Z \"Kim\" |\n"                    // the other empty
                   "2025-03-14T19:30:00Z Kim | \"Rex\"\n"                // a bare name
                   "2025-03-14T19:30:00Z \"Kim | \"Rex\"\n"              // unreadable quoting
                   "2025-03-14T19:30:00Z \"Ki\\m\" | \"Rex\"\n"          // unknown escape
                   "2025-03-14T19:30:00Z \"Kim\"|\"Rex\"\n"              // no blanks around the bar
                   "2025-03-14T19:30:00Z \"Kim\" | \"Rex\"" +
                   std::string(1, '\0') + "\n" +      // a stray byte
                   good.substr(0, good.size() / 2));  // cut off mid-line
  EXPECT_EQ(read.damagedLines, 14);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(DamagedHistoryNote(14),
            "The pick history has 14 lines that could not be read; skipped");
  EXPECT_EQ(DamagedHistoryNote(1), "The pick history has 1 line that could not be read; skipped");
  EXPECT_EQ(DamagedHistoryNote(0), "");
}

TEST(PickHistory, TheLastTenCountAsRecent) {
  std::vector<KeptSplit> entries;
  for (int i = 0; i < 13; ++i) entries.push_back(Kept({"P" + std::to_string(i)}, {"Q"}));
  const std::vector<KeptSplit> recent = RecentSplits(entries);
  ASSERT_EQ(recent.size(), kRecentSplitCount);
  EXPECT_EQ(recent.front().sides[0], std::vector<std::string>{"P3"});
  EXPECT_EQ(recent.back().sides[0], std::vector<std::string>{"P12"});
  EXPECT_EQ(RecentSplits({entries.begin(), entries.begin() + 4}).size(), 4u);
}

TEST(PickHistory, SameSplitIgnoresSideOrderOnly) {
  EXPECT_TRUE(SameSplit(Kept({"Kim", "Rex"}, {"Zed"}), Kept({"Zed"}, {"Rex", "Kim"})));
  EXPECT_FALSE(SameSplit(Kept({"Kim", "Rex"}, {"Zed"}), Kept({"Kim"}, {"Rex", "Zed"})));
  EXPECT_FALSE(SameSplit(Kept({"Sam", "Sam"}, {"Bo"}), Kept({"Sam"}, {"Sam", "Bo"})));
}

TEST(PickHistory, TheCapKeepsTheNewestLines) {
  std::string text;
  for (int i = 0; i < 1005; ++i) {
    text += HistoryLine(Kept({"P" + std::to_string(i)}, {"Q"}));
    if (i % 100 == 0) text += "\n";  // blank lines neither count nor stay
  }
  const auto capped = CapHistory(text);
  ASSERT_TRUE(capped.has_value());
  const HistoryText read = ParseHistory(*capped);
  ASSERT_EQ(read.entries.size(), kHistoryLineCap);
  EXPECT_EQ(read.entries.front().sides[0], std::vector<std::string>{"P5"});
  EXPECT_EQ(read.entries.back().sides[0], std::vector<std::string>{"P1004"});
  EXPECT_EQ(capped->find("\n\n"), std::string::npos);
  EXPECT_FALSE(CapHistory(*capped).has_value()) << "within the cap the file stays as it is";
}

// Lines that cannot be read count for neither cap: a huge or damaged line
// never pushes a game out of the file, and among the games kept it stays.
TEST(PickHistory, TheCapCountsOnlyGames) {
  const auto game = [](int i) { return HistoryLine(Kept({"P" + std::to_string(i)}, {"Q"})); };
  const std::string giant(5000, 'x');
  struct Case {
    const char* what;
    std::string text;
    size_t maxLines;
    size_t maxBytes;
    std::optional<std::string> capped;
  };
  const Case cases[] = {
      {"damaged lines alone are no games", "a\nb\nc", 2, 1000, std::nullopt},
      {"a line too long to read keeps the games before it", game(1) + game(2) + giant + "\n", 5,
       1000, std::nullopt},
      {"over the line cap: the newest games, and the damaged line among them",
       game(1) + game(2) + "junk\n" + game(3), 2, 1000, game(2) + "junk\n" + game(3)},
      {"over the byte cap: the newest games within half of it", game(1) + game(2) + game(3) + giant,
       10, 5 * game(3).size(), game(2) + game(3) + giant + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CapHistory(c.text, c.maxLines, c.maxBytes), c.capped);
  }
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

// A split kept since results are recorded carries its category, Team
// Alpha and each player's three ratings; the line is the same however the
// players were listed, and older lines still read.
TEST(PickHistory, RecordsCategoryAlphaAndRatings) {
  KeptSplit kept;
  kept.when = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14};
  kept.category = RatingCategory::Strategy;
  kept.sides = {std::vector<std::string>{"Zed", "Moss"}, std::vector<std::string>{"Kim"}};
  kept.ratings = {std::vector<std::array<int32_t, 3>>{{1, 2, 3}, {4, 5, 15}},
                  std::vector<std::array<int32_t, 3>>{{0, 14, 9}}};
  const std::string line = HistoryLine(kept);
  // Kim's side sorts first, so Team Alpha is the second side written.
  EXPECT_EQ(line,
            "2025-03-14T00:00:00Z \"Kim\" | \"Moss\" \"Zed\" category=strategy alpha=2 "
            "ratings=0:14:9,4:5:15,1:2:3\n");
  const HistoryText read = ParseHistory(line + "2025-03-14T00:00:00Z \"Kim\" | \"Zed\"\n");
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.damagedLines, 0);
  const KeptSplit& back = read.entries[0];
  EXPECT_EQ(back.category, RatingCategory::Strategy);
  EXPECT_EQ(back.sides[0], (std::vector<std::string>{"Moss", "Zed"})) << "Team Alpha first";
  EXPECT_EQ(back.ratings[0][0], (std::array<int32_t, 3>{4, 5, 15}));
  EXPECT_EQ(back.ratings[1][0], (std::array<int32_t, 3>{0, 14, 9}));
  EXPECT_EQ(HistoryLine(back), line);
  EXPECT_EQ(back.gameId, GameIdOf(back.when, std::string_view(line).substr(0, line.size() - 1)));
  EXPECT_EQ(back.gameId.substr(0, 17), "20250314T000000Z-");
  EXPECT_NE(back.gameId, read.entries[1].gameId);
  EXPECT_FALSE(read.entries[1].category) << "an older line";
  EXPECT_TRUE(read.entries[1].ratings[0].empty());

  const std::string names = "2025-03-14T00:00:00Z \"Kim\" | \"Moss\" \"Zed\"";
  const char* damaged[] = {
      " category=strategy alpha=2",                                    // no ratings
      " category=chess alpha=2 ratings=0:14:9,4:5:15,1:2:3",           // unknown category
      " category=strategy alpha=3 ratings=0:14:9,4:5:15,1:2:3",        // no such side
      " category=strategy alpha=1 ratings=0:14:9,4:5:15",              // a rating short
      " category=strategy alpha=1 ratings=0:14:9,4:5:16,1:2:3",        // out of range
      " category=strategy alpha=1 ratings=0:14,4:5:15,1:2:3",          // two of three
      " category=strategy alpha=1 ratings=0:14:9,4:5:15,1:2:3 \"X\"",  // a name after
      " category=strategy alpha=1 ratings=0:14:9,4:5:15,1:2:3 word",   // a bare word
  };
  for (const char* words : damaged)
    EXPECT_EQ(ParseHistory(names + words + "\n").damagedLines, 1) << words;
  // A word a later version may add is passed over.
  EXPECT_EQ(ParseHistory(names + " category=other alpha=1 ratings=0:0:0,1:1:1,2:2:2 venue=park\n")
                .damagedLines,
            0);
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

TEST(PickHistory, AKeepMarkMakesEachKeepItsOwnGame) {
  KeptSplit split;
  split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000}};
  split.category = RatingCategory::Shooter;
  split.sides = {std::vector<std::string>{"Kim"}, std::vector<std::string>{"Rex"}};
  split.ratings = {std::vector<std::array<int32_t, kCategoryCount>>{{1, 2, 3}},
                   std::vector<std::array<int32_t, kCategoryCount>>{{4, 5, 6}}};
  const std::string plain = HistoryLine(split);
  split.keepMark = KeepMarkOf(0x1234abcd);
  EXPECT_EQ(split.keepMark, "1234abcd");
  const std::string marked = HistoryLine(split);
  EXPECT_EQ(marked, plain.substr(0, plain.size() - 1) + " keep=1234abcd\n");
  split.keepMark = KeepMarkOf(0x99);
  const HistoryText history = ParseHistory(plain + marked + HistoryLine(split));
  ASSERT_EQ(history.entries.size(), 3u);
  EXPECT_EQ(history.entries[1].keepMark, "1234abcd");
  // An older line keeps its id; each marked one has its own.
  EXPECT_EQ(history.entries[0].gameId,
            GameIdOf(split.when, std::string_view(plain).substr(0, plain.size() - 1)));
  EXPECT_NE(history.entries[0].gameId, history.entries[1].gameId);
  EXPECT_NE(history.entries[1].gameId, history.entries[2].gameId);
  EXPECT_EQ(history.entries[1].gameId.substr(0, 16), history.entries[2].gameId.substr(0, 16));
  // A split about to be kept gets its line once, with the id it reads back with.
  SetLineAndGameId(split);
  EXPECT_EQ(split.line, HistoryLine(split));
  EXPECT_EQ(split.gameId, history.entries[2].gameId);
  // A mark that is not letters and digits makes the line unreadable.
  EXPECT_EQ(ParseHistory(plain.substr(0, plain.size() - 1) + " keep=a-b\n").damagedLines, 1);
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

// A split kept since slots are recorded names each player's slot in the
// order the names are written, two players of one name included; the slots
// follow their players through the sorting and Team Alpha's side.
TEST(PickHistory, RecordsEachPlayersSlot) {
  KeptSplit kept;
  kept.when = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14};
  kept.category = RatingCategory::Shooter;
  kept.sides = {std::vector<std::string>{"Zed", "Ann"}, std::vector<std::string>{"Ann", "Kim"}};
  kept.ratings = {std::vector<std::array<int32_t, 3>>{{1, 2, 3}, {0, 7, 0}},
                  std::vector<std::array<int32_t, 3>>{{0, 7, 0}, {0, 14, 9}}};
  kept.slotNumbers = {std::vector<int>{12, 7}, std::vector<int>{3, 16}};
  kept.keepMark = "ab12";
  const std::string line = HistoryLine(kept);
  // The two sides begin with "Ann"; the side with Kim sorts first.
  EXPECT_EQ(line,
            "2025-03-14T00:00:00Z \"Ann\" \"Kim\" | \"Ann\" \"Zed\" category=shooter alpha=2 "
            "ratings=0:7:0,0:14:9,0:7:0,1:2:3 slot=3,16,7,12 keep=ab12\n");
  const HistoryText read = ParseHistory(line);
  ASSERT_EQ(read.entries.size(), 1u);
  const KeptSplit& back = read.entries[0];
  EXPECT_EQ(back.sides[0], (std::vector<std::string>{"Ann", "Zed"})) << "Team Alpha first";
  EXPECT_EQ(back.slotNumbers[0], (std::vector<int>{7, 12}));
  EXPECT_EQ(back.slotNumbers[1], (std::vector<int>{3, 16}));
  EXPECT_EQ(HistoryLine(back), line);
  // Without slots the line is written as before.
  kept.slotNumbers = {};
  EXPECT_EQ(HistoryLine(kept).find("slot="), std::string::npos);

  const std::string words =
      "2025-03-14T00:00:00Z \"Ann\" | \"Kim\" \"Zed\" category=shooter alpha=1 "
      "ratings=0:7:0,0:14:9,1:2:3";
  const struct {
    const char* slotWord;
    bool reads;
  } cases[] = {
      {" slot=1,2,16", true},  {" slot=1,2", false},     {" slot=1,2,17", false},
      {" slot=0,2,3", false},  {" slot=1,1,3", false},   {" slot=1,,3", false},
      {" slot=1,2,3,", false}, {" slot=", false},        {" slot=1,x,3", false},
      {" slot=01,2,3", true},  {" slot=1,2,100", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseHistory(words + c.slotWord + "\n").damagedLines, c.reads ? 0 : 1) << c.slotWord;
}

}  // namespace
}  // namespace parivo
