// Rules that contradict each other: a new one is refused with what to do
// instead, and of two in a file the newer (further down) counts while the
// older is set aside and kept.
#include "pick/rule_conflicts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pick/pick_session.h"

namespace parivo {
namespace {

// The default roster: Kim, Rex, Juno, Pix, Nova, Bolt, Zed, Moss and Tiko
// active in slots 1..9, PLAYER 10 to 16 not.
TEST(ContradictionRefusal, NamesBothPlayersAndTheRuleToRemove) {
  const Roster roster;
  PickRules inForce;
  inForce.together = {{1, 2}, {3, 4, 5}, {5, 6}};
  inForce.apart = {{7, 8}};
  struct Case {
    RuleKind kind;
    std::vector<int> slots;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {RuleKind::Apart, {1, 2}, "Kim and Rex are already kept together; remove that rule first"},
      {RuleKind::Apart, {2, 1}, "Rex and Kim are already kept together; remove that rule first"},
      {RuleKind::Apart, {3, 5}, "Juno and Nova are already kept together; remove that rule first"},
      {RuleKind::Apart,
       {3, 6},
       "Juno and Bolt are already kept together (Juno, Pix and Nova together; Nova and Bolt "
       "together); remove one of those rules first"},
      {RuleKind::Apart, {1, 3}, ""},
      {RuleKind::Together, {7, 8}, "Zed and Moss are already kept apart; remove that rule first"},
      {RuleKind::Together,
       {8, 9, 7},
       "Zed and Moss are already kept apart; remove that rule first"},
      // Through a group in force: Zed with Kim, Kim with Rex... and Moss.
      {RuleKind::Together, {1, 7}, ""},
      {RuleKind::Together, {2, 8}, ""},
      {RuleKind::Together, {7, 9}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.slots));
    EXPECT_EQ(ContradictionRefusal(c.kind, c.slots, inForce, roster), c.refusal);
  }
  inForce.together.push_back({1, 7});
  EXPECT_EQ(ContradictionRefusal(RuleKind::Together, {2, 8}, inForce, roster),
            "Zed and Moss are already kept apart; remove that rule first");
}

struct FileCase {
  const char* what;
  const char* file;
  std::vector<std::string> shown;  // the dialog's rule list
  PickRules picked;                // what the pick keeps to
};

// The rule further down the file wins, whichever section comes first; an
// ignored rule contradicts nothing; the file stays as it was.
TEST(SetAsideContradictions, TheNewerRuleCountsAndTheOlderIsSetAside) {
  const auto rules = [](std::vector<std::vector<int>> together,
                        std::vector<std::array<int, 2>> apart) {
    PickRules r;
    r.together = std::move(together);
    r.apart = std::move(apart);
    return r;
  };
  const std::vector<FileCase> cases = {
      {"apart written after together",
       "[Together]\n\"Kim\" \"Rex\"\n\"Juno\" \"Pix\"\n[Apart]\n\"Rex\" \"Kim\"\n",
       {"Kim and Rex together: set aside, a newer rule keeps Rex apart from Kim",
        "Juno and Pix together", "Rex apart from Kim"},
       rules({{3, 4}}, {{2, 1}})},
      {"together written after apart",
       "[Apart]\n\"Kim\" \"Rex\"\n[Together]\n\"Rex\" \"Kim\" \"Juno\"\n",
       {"Rex, Kim and Juno together",
        "Kim apart from Rex: set aside, a newer rule keeps Kim and "
        "Rex together"},
       rules({{2, 1, 3}}, {})},
      {"kept together through two groups, the apart rule older",
       "[Apart]\n\"Kim\" \"Juno\"\n[Together]\n\"Kim\" \"Rex\"\n\"Rex\" \"Juno\"\n",
       {"Kim and Rex together", "Rex and Juno together",
        "Kim apart from Juno: set aside, a newer rule keeps Kim and Juno together"},
       rules({{1, 2}, {2, 3}}, {})},
      {"of a chain, the oldest link goes",
       "[Together]\n\"Kim\" \"Rex\"\n[Apart]\n\"Kim\" \"Juno\"\n[Together]\n\"Rex\" \"Juno\"\n",
       {"Kim and Rex together: set aside, a newer rule keeps Kim apart from Juno",
        "Rex and Juno together", "Kim apart from Juno"},
       rules({{2, 3}}, {{1, 3}})},
      {"an ignored rule contradicts nothing",
       "[Together]\n\"Kim\" \"PLAYER 10\"\n\"Kim\" \"Rex\"\n[Apart]\n\"Kim\" \"PLAYER 10\"\n",
       {"Kim and PLAYER 10 together: ignored, PLAYER 10 is not active", "Kim and Rex together",
        "Kim apart from PLAYER 10: ignored, PLAYER 10 is not active"},
       rules({{1, 2}}, {})},
  };
  const Roster roster;
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PickSession session(roster, RatingCategory::Shooter, RulesDocument::Parse(c.file), {}, 5);
    EXPECT_EQ(session.RuleTexts(), c.shown);
    ASSERT_TRUE(session.HasPick()) << session.Problem();
    EXPECT_EQ(session.RulesFile().Text(), c.file) << "nothing is lost from the file";
    PickRequest request;
    request.players = ActivePickPlayers(roster);
    request.category = RatingCategory::Shooter;
    request.rules = c.picked;
    EXPECT_EQ(session.ChatText(), PickText(PickAt(RankSplits(request, 5), 0)));
  }
}

// The lines each rule stands on, and the rules in force after the older
// link of a chain that joins two players kept apart is set aside.
TEST(SetAsideContradictions, OnlyTheRulesTheNewerOnesContradictGo) {
  const Roster roster;
  const RulesDocument document = RulesDocument::Parse(
      "[Together]\n\"Kim\" \"Rex\"\n[Apart]\n\"Kim\" \"Juno\"\n[Together]\n\"Rex\" \"Juno\"\n");
  ResolvedRules resolved = ResolveRules(document.Rules(), roster);
  const RuleLines lines = RuleLinesOf(document);
  EXPECT_EQ(lines.together, (std::vector<size_t>{1, 5}));
  EXPECT_EQ(lines.apart, (std::vector<size_t>{3}));
  const std::vector<SetAsideRule> setAside =
      SetAsideContradictions(document.Rules(), lines, resolved);
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(setAside[0].kind, RuleKind::Together);
  EXPECT_EQ(setAside[0].index, 0u);  // Kim and Rex, the oldest
  EXPECT_EQ(resolved.rules.together, (std::vector<std::vector<int>>{{2, 3}}));
  EXPECT_EQ(resolved.rules.apart, (std::vector<std::array<int, 2>>{{1, 3}}));
}

}  // namespace
}  // namespace parivo
