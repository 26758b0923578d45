/*
 * Tests pick rules in their two forms: by player name, as the rules file stores them, and by slot,
 * as the picker takes them. RulesFileText and ParseRules are held against each other, with a count
 * of damaged lines telling what the reader skipped. ResolveRules then looks the names up in a
 * roster and yields slot rules plus a list of ignored ones. An ignored entry holds a kind and an
 * index into the named rules, so its text can be made only with the rules it was resolved from.
 */
#include "pick/pick_rules.h"

#include <gtest/gtest.h>

#include "pick/rules_document.h"

namespace parivo {
namespace {

// The names are chosen to look like syntax: quotes, a backslash, section headers, separators, a
// comment sign, line breaks, outer blanks and an empty name. Writing has to escape them so that
// none ends a line or opens a section when read back.
TEST(PickRulesFile, ReadsBackWhatItWrites) {
  NamedRules rules;
  rules.together = {
      {"Kim", "Rex"}, {"say \"hi\"", "back\\slash", "[Apart]", ""}, {"Zoë", "  blanks  "}};
  rules.apart = {{"Kim", "Zed"}, {"a | b", "# not a comment"}, {"[Sizes]\nany", "\r"}};
  rules.sizes = TeamSizes::Any;
  const std::string text = RulesFileText(rules);
  const RulesText read = ParseRules(text);
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_EQ(read.rules.together, rules.together);
  EXPECT_EQ(read.rules.apart, rules.apart);
  EXPECT_EQ(read.rules.sizes, TeamSizes::Any);
  // A file written from empty rules still reads back as equal sizes, the default.
  EXPECT_EQ(ParseRules(RulesFileText(NamedRules{})).rules.sizes, TeamSizes::Equal);
}

TEST(PickRulesFile, SkipsAndCountsDamagedLines) {
  const RulesText read = ParseRules(
      "\"Kim\" \"Rex\"\n"  // before any section
      "; a comment\n"
      "[together]\r\n"  // any case, Windows line end
      "\"Kim\" \"Rex\"\n"
      "Juno Pix   Nova\n"  // bare words are names
      "\"Kim\"\n"          // a group of one
      "\"Kim\" \"Kim\"\n"  // still one
      "\"Rex \"Juno\"\n"   // unreadable quoting
      "\"a\\x\" \"b\"\n"   // unknown escape
      "\n"
      "[Apart]\n"
      "\"Zed\" \"Moss\"\n"
      "\"Zed\" \"Moss\" \"Tiko\"\n"  // three names
      "\"Zed\" \"Zed\"\n"            // one player twice
      "[Colours]\n"                  // unknown section
      "\"Zed\" \"Kim\"\n"            // and its line
      "[Sizes\n"                     // broken header
      "[Sizes]\n"
      "any\n"
      "some\n"  // unknown size word
      "  # indented comment\n"
      "\"Bolt\" \"Pix\"");  // not a size either; no line end
  // One line before any section, four in [together], two in [Apart], the unknown section and its
  // line, the broken header, and two in [Sizes]: 1 + 4 + 2 + 2 + 1 + 2 = 12. Comments and blank
  // lines do not count.
  EXPECT_EQ(read.damagedLines, 12);
  EXPECT_EQ(read.rules.together,
            (std::vector<std::vector<std::string>>{{"Kim", "Rex"}, {"Juno", "Pix", "Nova"}}));
  EXPECT_EQ(read.rules.apart, (std::vector<std::array<std::string, 2>>{{"Zed", "Moss"}}));
  EXPECT_EQ(read.rules.sizes, TeamSizes::Any);
  EXPECT_EQ(DamagedRulesNote(read.damagedLines),
            "The pick rules file has 12 lines that could not be read; skipped");
  EXPECT_EQ(DamagedRulesNote(0), "");
}

// Repeats are dropped first and the size is judged afterwards: Kim, Rex, Kim leaves two names and
// stands, while Kim, Kim leaves one and is damaged.
TEST(PickRulesFile, ANameRepeatedInAGroupCountsOnce) {
  const RulesText read = ParseRules("[Together]\n\"Kim\" \"Rex\" \"Kim\"\n");
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_EQ(read.rules.together, (std::vector<std::vector<std::string>>{{"Kim", "Rex"}}));
}

TEST(PickRulesFile, BinaryGarbageNeverStopsTheReading) {
  std::string garbage;
  // 131 is odd, so 256 steps in a row give every byte value once, and 4096 steps give each 16
  // times, including zero, quotes and line breaks.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  // The leading line break ends the last garbage line; without it the [Apart] header would be part
  // of that line and not be recognised.
  const RulesText read = ParseRules(garbage + "\n[Apart]\n\"Kim\" \"Rex\"\n");
  EXPECT_GT(read.damagedLines, 0);
  EXPECT_EQ(read.rules.apart, (std::vector<std::array<std::string, 2>>{{"Kim", "Rex"}}));
}

TEST(PickRulesResolve, FindsActivePlayersAndReportsTheRest) {
  Roster roster;               // Kim, Rex, ... Tiko active in slots 1..9
  // Slot 4 held Pix, so slots 1 and 4 are now both an active Kim.
  roster.SetName(4, "Kim");    // a second active Kim
  roster.SetName(10, "Rex");   // an inactive Rex: the active one still counts
  roster.SetName(11, "Solo");  // inactive only
  NamedRules rules;
  // One rule for each outcome: both names resolve, a name is ambiguous, or two names fail while
  // Zed alone would be fine. A rule is dropped whole and not cut down to the players that resolve.
  rules.together = {{"Rex", "Juno"}, {"Kim", "Juno"}, {"Solo", "Ghost", "Zed"}};
  rules.apart = {{"Zed", "Rex"}};
  const ResolvedRules resolved = ResolveRules(rules, roster);
  EXPECT_EQ(resolved.rules.together, (std::vector<std::vector<int>>{{2, 3}}));
  // The slots keep the order of the names, Zed before Rex, and are not sorted.
  EXPECT_EQ(resolved.rules.apart, (std::vector<std::array<int, 2>>{{7, 2}}));
  ASSERT_EQ(resolved.ignored.size(), 2u);
  EXPECT_EQ(resolved.ignored[0].kind, RuleKind::Together);
  // The index counts the rules as written, including those that resolved, so 1 is Kim and Juno.
  EXPECT_EQ(resolved.ignored[0].index, 1u);
  EXPECT_EQ(IgnoredRuleText(rules, resolved.ignored[0]),
            "Kim and Juno together: ignored, Kim is the name of more than one active player");
  EXPECT_EQ(resolved.ignored[1].index, 2u);
  EXPECT_EQ(
      IgnoredRuleText(rules, resolved.ignored[1]),
      "Solo, Ghost and Zed together: ignored, Solo is not active and Ghost is not in the roster");
}

TEST(PickRulesResolve, SizesWordsAndRuleTexts) {
  EXPECT_EQ(TeamSizesFromKey("EQUAL"), TeamSizes::Equal);
  EXPECT_EQ(TeamSizesFromKey("any"), TeamSizes::Any);
  EXPECT_EQ(TeamSizesFromKey("even"), std::nullopt);
  // An empty name is shown as a pair of quotes, so the text does not seem to lack a player.
  EXPECT_EQ(TogetherRuleText({"Kim", ""}), "Kim and \"\" together");
  EXPECT_EQ(ApartRuleText("A, B", "C"), "A, B apart from C");
}

}  // namespace
}  // namespace parivo
