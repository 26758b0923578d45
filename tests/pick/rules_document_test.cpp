// The rules file kept as the user's file: edits rewrite only the lines of
// the rules they touch, and everything else comes back byte for byte.
#include "pick/rules_document.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// A hand-edited file: comments, a blank line, an unknown section with its
// line, a damaged rule, Windows line ends in places and no line break at
// the very end.
constexpr std::string_view kHandEdited =
    "; my rules, written by hand\n"
    "[Together]\r\n"
    "\"Kim\" \"Rex\"\r\n"
    "\"Kim\"\n"  // a group of one: damaged, kept
    "  # Juno joins later\n"
    "\n"
    "[Colours]\n"
    "Kim = blue\n"
    "[Apart]\n"
    "Zed Moss\n"
    "[Sizes]\n"
    "any";

// Parsing has to keep the raw bytes beside the rules it extracts, because Text() must return even
// lines that mean nothing to the parser. The inputs cover empty text, blank lines only, bytes that
// are not valid UTF-8, lone CR breaks and files whose last line has no break.
TEST(RulesDocument, GivesBackWhatItReadUntilSomethingChanges) {
  for (const std::string_view text :
       {kHandEdited, std::string_view(""), std::string_view("\n\n"),
        std::string_view("[Sizes]\r\nequal\r\n"), std::string_view("\xff\xfe garbage"),
        std::string_view("# mine\r[Apart]\r\"Kim\" \"Rex\"\r"),
        std::string_view("\r\r[Sizes]\rany")}) {
    EXPECT_EQ(RulesDocument::Parse(text).Text(), text);
  }
  const RulesDocument document = RulesDocument::Parse(kHandEdited);
  // The three are the group of one, the unknown [Colours] header and the line under it. The
  // unquoted Zed Moss is a good rule.
  EXPECT_EQ(document.DamagedLines(), 3);
  EXPECT_EQ(document.Rules().together, (std::vector<std::vector<std::string>>{{"Kim", "Rex"}}));
  EXPECT_EQ(document.Rules().apart, (std::vector<std::array<std::string, 2>>{{"Zed", "Moss"}}));
  EXPECT_EQ(document.Rules().sizes, TeamSizes::Any);
  // Damaged lines do not make a file incomplete; only a document from NotReadWhole reports false
  // here.
  EXPECT_TRUE(document.HoldsWholeFile());
  EXPECT_EQ(RulesDocument().Text(), RulesFileText(NamedRules{})) << "a new file";
}

TEST(RulesDocument, EditsTouchOnlyTheirOwnLines) {
  struct Case {
    const char* what;
    // Views into string literals, which outlive the table; a view of a temporary string would
    // dangle by the time the loop parses it.
    std::string_view before;
    std::function<void(RulesDocument&)> edit;
    std::string_view after;
  };
  const Case cases[] = {
      {"a group goes after the last group", kHandEdited,
       [](RulesDocument& d) {
         // The last group is the last one that reads as a rule, so the new line lands above the
         // damaged "Kim". It ends in LF although the line above it ends in CRLF, so the break is
         // not copied from the neighbour.
         d.AddTogether({"Juno", "Pix"});
       },
       "; my rules, written by hand\n[Together]\r\n\"Kim\" \"Rex\"\r\n\"Juno\" \"Pix\"\n\"Kim\"\n"
       "  # Juno joins later\n\n[Colours]\nKim = blue\n[Apart]\nZed Moss\n[Sizes]\nany"},
      {"a removed rule takes only its own line", kHandEdited,
       [](RulesDocument& d) { d.RemoveTogether(0); },
       "; my rules, written by hand\n[Together]\r\n\"Kim\"\n  # Juno joins later\n\n"
       "[Colours]\nKim = blue\n[Apart]\nZed Moss\n[Sizes]\nany"},
      {"the head counts rewrite their line; the last line stays without a break", kHandEdited,
       [](RulesDocument& d) { d.SetSizes(TeamSizes::Equal); },
       "; my rules, written by hand\n[Together]\r\n\"Kim\" \"Rex\"\r\n\"Kim\"\n"
       "  # Juno joins later\n\n[Colours]\nKim = blue\n[Apart]\nZed Moss\n[Sizes]\nequal"},
      {"removing the last line of a file without a final break", "[Apart]\n\"A\" \"B\"",
       [](RulesDocument& d) { d.RemoveApart(0); }, "[Apart]\n"},
      {"the first rule of a kind goes under its header",
       "# mine\r\n[Apart]\r\n# none yet\r\n[Together]\r\n",
       [](RulesDocument& d) { d.AddApart("Kim", "Rex \"the wall\""); },
       "# mine\r\n[Apart]\r\n\"Kim\" \"Rex \\\"the wall\\\"\"\r\n# none yet\r\n[Together]\r\n"},
      {"a missing section is added at the end, after a line break", "# only a comment",
       [](RulesDocument& d) {
         // The comment line gains the break it lacked before the header is added. Each missing
         // section then follows in the order of the calls, and the file now ends in a break.
         d.AddTogether({"Kim", "Rex"});
         d.SetSizes(TeamSizes::Any);
       },
       "# only a comment\n[Together]\n\"Kim\" \"Rex\"\n[Sizes]\nany\n"},
      {"of two [Together] sections, the new group follows the last group",
       "[Together]\nKim Rex\n[Together]\n# more\n[Apart]\n",
       [](RulesDocument& d) {
         // The second [Together] holds only a comment, so the place is set by the last group and
         // not by the last header of that name.
         d.AddTogether({"Juno", "Nova"});
       },
       "[Together]\nKim Rex\n\"Juno\" \"Nova\"\n[Together]\n# more\n[Apart]\n"},
      {"an earlier head-count line is left alone; the one that counts changes",
       "[Sizes]\nequal\nsome\nany\n", [](RulesDocument& d) { d.SetSizes(TeamSizes::Equal); },
       "[Sizes]\nequal\nsome\nequal\n"},
      {"classic Mac line ends: lines end in a CR alone, the new one too",
       "# mine\r[Together]\r\"Kim\" \"Rex\"\r",
       [](RulesDocument& d) {
         d.AddTogether({"Juno", "Pix"});
         d.SetSizes(TeamSizes::Any);
       },
       "# mine\r[Together]\r\"Kim\" \"Rex\"\r\"Juno\" \"Pix\"\r[Sizes]\rany\r"},
      {"a rule past the end changes nothing", kHandEdited,
       [](RulesDocument& d) {
         // Indexes count only the rules that were read, from 0. Kim and Rex are group 0 and the
         // damaged line has no index, so 1 is already past the end for both kinds.
         d.RemoveTogether(1);
         d.RemoveApart(1);
       },
       kHandEdited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RulesDocument document = RulesDocument::Parse(c.before);
    c.edit(document);
    EXPECT_EQ(document.Text(), c.after);
    // What it says it holds is what its text reads back as.
    const RulesText reread = ParseRules(document.Text());
    // Comparing bytes says nothing about Rules(), which an edit could leave stale while the text
    // is right.
    EXPECT_EQ(reread.rules.together, document.Rules().together);
    EXPECT_EQ(reread.rules.apart, document.Rules().apart);
    EXPECT_EQ(reread.rules.sizes, document.Rules().sizes);
  }
}

// A file of classic Mac line ends reads line by line, a comment first
// included, as the settings file does.
TEST(RulesDocument, ReadsLinesEndedByACrAlone) {
  const RulesDocument document =
      RulesDocument::Parse("; mine\r[Together]\r\"Ben\" \"Cleo\"\r[Apart]\r\"Kim\" \"Rex\"\r");
  EXPECT_EQ(document.DamagedLines(), 0);
  // If a lone CR did not end a line, the whole text would be one comment, with no damaged lines
  // and no rules either. The count above would still be 0, so the rules have to be checked too.
  EXPECT_EQ(document.Rules().together, (std::vector<std::vector<std::string>>{{"Ben", "Cleo"}}));
  EXPECT_EQ(document.Rules().apart, (std::vector<std::array<std::string, 2>>{{"Kim", "Rex"}}));
}

TEST(RulesDocument, ANewFileEditedIsTheUsualRulesFile) {
  RulesDocument document;
  document.AddTogether({"Kim", "Rex"});
  document.AddApart("Juno", "Nova");
  // Added after the apart pair, yet it must join Kim and Rex under [Together], since the expected
  // text is written by kind and not in the order of the calls.
  document.AddTogether({"Zed", "Pix", "Moss"});
  document.SetSizes(TeamSizes::Any);
  NamedRules rules;
  rules.together = {{"Kim", "Rex"}, {"Zed", "Pix", "Moss"}};
  rules.apart = {{"Juno", "Nova"}};
  rules.sizes = TeamSizes::Any;
  EXPECT_EQ(document.Text(), RulesFileText(rules));
  // Index 0 is Kim and Rex, so the group of three moves up. Taking out the only apart pair as well
  // shows that removals leave no trace against a text written afresh.
  document.RemoveTogether(0);
  document.RemoveApart(0);
  rules.together.erase(rules.together.begin());
  rules.apart.clear();
  EXPECT_EQ(document.Text(), RulesFileText(rules));
}

TEST(RulesDocument, AFileNotReadWholeHoldsNoRulesAndSaysWhy) {
  const RulesDocument document = RulesDocument::NotReadWhole("larger than 4194304 bytes");
  EXPECT_FALSE(document.HoldsWholeFile());
  EXPECT_EQ(document.Problem(), "larger than 4194304 bytes");
  EXPECT_TRUE(document.Rules().together.empty() && document.Rules().apart.empty());
}

}  // namespace
}  // namespace parivo
