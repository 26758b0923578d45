// The pick session without any widgets: rule editing as the dialog does it,
// the head-count and category choices, "Another", and the texts a view shows.
#include "pick/pick_session.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pick/pick_text.h"

namespace parivo {
namespace {

// Passed both to the session and to RankSplits in Ranking, so that the two order the splits on the
// same terms and can be compared.
constexpr uint64_t kNumber = 5;

// The default roster: Kim, Rex, Juno, Pix, Nova, Bolt, Zed, Moss and Tiko
// active in slots 1..9, PLAYER 10 to 16 not.
class PickSessionTest : public ::testing::Test {
 protected:
  // The session takes the roster as it is at this call, so a test that needs another name or
  // rating has to change roster_ first.
  PickSession Open(RulesDocument rules = {}, std::vector<KeptSplit> history = {}) {
    return PickSession(roster_, RatingCategory::Shooter, std::move(rules), history, kNumber);
  }

  // What the session should show: the picker's ranking for these rules.
  SplitRanking Ranking(const PickRules& rules,
                       RatingCategory category = RatingCategory::Shooter) const {
    PickRequest request;
    request.players = ActivePickPlayers(roster_);
    request.category = category;
    request.rules = rules;
    // No history goes into this request, so the ranking is a fair comparison only for a session
    // opened without kept splits.
    return RankSplits(request, kNumber);
  }

  // A failed ASSERT leaves this helper but not the calling test, which carries on with its next
  // statement.
  static void ExpectShows(const PickSession& session, const TeamPick& pick) {
    ASSERT_TRUE(session.HasPick()) << session.Problem();
    EXPECT_EQ(session.Current().alpha.players.size(), pick.alpha.players.size());
    // The chat text names both teams, their totals and the standing, so this one comparison covers
    // nearly the whole pick.
    EXPECT_EQ(session.ChatText(), PickText(pick));
  }

  Roster roster_;
};

// Each change is followed through three places: the rows shown, the file text and the pick. The
// expectations are kept twice, by name in saved for the file and by slot in bySlot for the picker,
// and both must be changed along with the session.
TEST_F(PickSessionTest, RulesAddedAndRemovedChangeThePickAndTheFile) {
  PickSession session = Open();
  EXPECT_EQ(session.Players().size(), 9u);
  EXPECT_EQ(session.Players()[1].slot, 2);
  EXPECT_EQ(session.Players()[1].text, "\u2068Rex\u2069 [2-]");
  EXPECT_EQ(session.Players()[1].name, "Rex");
  EXPECT_EQ(session.Players()[1].grade, "2-");

  ASSERT_TRUE(session.AddTogether({1, 2}));
  ASSERT_TRUE(session.AddApart({3, 5}));
  ASSERT_TRUE(session.AddTogether({7, 8, 9}));
  // The group added last is in row 1, because the rows list together rules before apart rules
  // whatever the order of adding.
  EXPECT_EQ(session.RuleTexts(),
            (std::vector<std::string>{"Kim and Rex together", "Zed, Moss and Tiko together",
                                      "Juno apart from Nova"}));
  NamedRules saved;
  saved.together = {{"Kim", "Rex"}, {"Zed", "Moss", "Tiko"}};
  saved.apart = {{"Juno", "Nova"}};
  EXPECT_EQ(session.RulesFile().Text(), RulesFileText(saved));
  PickRules bySlot;
  bySlot.together = {{1, 2}, {7, 8, 9}};
  bySlot.apart = {{3, 5}};
  ExpectShows(session, PickAt(Ranking(bySlot), 0));

  // Rows count the together rules first: row 2 is the apart rule.
  session.Another();
  // With two together rules in rows 0 and 1, row 2 is the first apart rule.
  ASSERT_TRUE(session.RemoveRule(2));
  // The call to Another above is what gives this meaning: without it the position would be 0 even
  // if removing a rule did not reset it.
  EXPECT_EQ(session.Position(), 0u) << "a change starts from the fairest split";
  ASSERT_TRUE(session.RemoveRule(0));
  EXPECT_EQ(session.RuleTexts(), std::vector<std::string>{"Zed, Moss and Tiko together"});
  saved.together.erase(saved.together.begin());
  saved.apart.clear();
  EXPECT_EQ(session.RulesFile().Text(), RulesFileText(saved));
  bySlot = {};
  bySlot.together = {{7, 8, 9}};
  ExpectShows(session, PickAt(Ranking(bySlot), 0));

  ASSERT_TRUE(session.SetSizes(TeamSizes::Any));
  EXPECT_FALSE(session.SetSizes(TeamSizes::Any)) << "no change, nothing to save";
  // Both expectations change at once, so the file and the pick are judged by the same sizes.
  saved.sizes = bySlot.sizes = TeamSizes::Any;
  EXPECT_EQ(session.RulesFile().Text(), RulesFileText(saved));
  ExpectShows(session, PickAt(Ranking(bySlot), 0));
}

// A refused call has to return false and leave the rows and the file text as they were; the text
// is taken first for that comparison.
TEST_F(PickSessionTest, WhatMakesNoRuleChangesNothing) {
  PickSession session = Open();
  const std::string file = session.RulesFile().Text();
  EXPECT_FALSE(session.AddTogether({1}));
  EXPECT_FALSE(session.AddTogether({}));
  EXPECT_FALSE(session.AddApart({1, 2, 3}));
  // The roster ends at slot 16, so 17 stands for no player.
  EXPECT_FALSE(session.AddApart({1, 17}));
  EXPECT_FALSE(session.RemoveRule(0));
  EXPECT_TRUE(session.RuleTexts().empty());
  EXPECT_EQ(session.RulesFile().Text(), file);
  // A group needs at least two players, an apart rule exactly two. These depend on the count
  // alone, so no session is needed.
  EXPECT_TRUE(PickSession::CanKeepTogether(3) && !PickSession::CanKeepTogether(1));
  EXPECT_TRUE(PickSession::CanKeepApart(2) && !PickSession::CanKeepApart(3));

  // Rules fixed by slot, as the command line gives them, are not edited.
  PickRules fixed;
  fixed.apart = {{1, 2}};
  // Built from slot rules instead of a rules document. There is then no named rule to list or
  // edit, but the pick still has to keep Kim and Rex apart.
  PickSession tool(roster_, RatingCategory::Shooter, fixed, {}, kNumber);
  EXPECT_FALSE(tool.AddTogether({3, 4}));
  EXPECT_FALSE(tool.SetSizes(TeamSizes::Any));
  EXPECT_TRUE(tool.RuleTexts().empty());
  ExpectShows(tool, PickAt(Ranking(fixed), 0));
}

// The file keeps each rule once, whatever order the players are checked
// in, and only rules it can read back.
TEST_F(PickSessionTest, TheSameRuleIsNotAddedTwice) {
  // The file names Rex before Kim while the cases check them in both orders, so a comparison that
  // depended on order would miss the duplicate.
  PickSession session = Open(RulesDocument::Parse("[Together]\n\"Rex\" \"Kim\"\n"));
  struct Case {
    RuleKind kind;
    std::vector<int> slots;
    const char* refusal;  // "" when the rule is new
  };
  // A larger group that contains an existing one, such as Kim, Rex and Juno, counts as new. Kim
  // apart from Juno is allowed too, since nothing in force joins them. The refusals name the
  // players in the order of the slots given.
  const Case cases[] = {
      {RuleKind::Together, {1, 2}, "Kim and Rex together is a rule already"},
      {RuleKind::Together, {2, 1}, "Rex and Kim together is a rule already"},
      {RuleKind::Together, {1, 2, 3}, ""},
      {RuleKind::Apart, {1, 2}, "Kim and Rex are already kept together; remove that rule first"},
      {RuleKind::Apart, {1, 3}, ""},
      {RuleKind::Together, {1}, ""},  // too few: no rule, nothing to say
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session.RuleRefusal(c.kind, c.slots), c.refusal);
    // An empty refusal is not yet permission: slot 1 alone has nothing to say against it, but 1 >
    // 1 is false, so it cannot be added.
    EXPECT_EQ(session.CanAdd(c.kind, c.slots), c.slots.size() > 1 && *c.refusal == '\0');
  }
  const std::string file = session.RulesFile().Text();
  EXPECT_FALSE(session.AddTogether({2, 1}));
  EXPECT_FALSE(session.AddApart({2, 1}));  // contradicts the rule in force
  EXPECT_EQ(session.RulesFile().Text(), file);
  // No kind is given here. For a pair that is together already, the answer is the contradiction an
  // apart rule would meet, not the note that the rule exists.
  EXPECT_EQ(session.ChecksRefusal({2, 1}),
            "Rex and Kim are already kept together; remove that rule first");

  ASSERT_TRUE(session.AddApart({3, 5}));
  EXPECT_EQ(session.RuleRefusal(RuleKind::Apart, {5, 3}), "Nova apart from Juno is a rule already");
  EXPECT_FALSE(session.AddApart({5, 3}));
  // Juno is apart from Nova, but Nova is not in this group, so nothing contradicts it.
  ASSERT_TRUE(session.AddTogether({3, 4, 7}));
  EXPECT_FALSE(session.AddTogether({7, 3, 4}));
  // Reading the saved text again shows that the refused calls left no line behind: two groups, the
  // first one and Juno, Pix and Zed, and one pair.
  const RulesDocument reread = RulesDocument::Parse(session.RulesFile().Text());
  EXPECT_EQ(reread.DamagedLines(), 0);
  EXPECT_EQ(reread.Rules().together.size(), 2u);
  EXPECT_EQ(reread.Rules().apart.size(), 1u);
}

// Two active players of one name cannot be told apart by a rule that names
// them: such a rule is refused, not saved as a line the next start ignores.
TEST_F(PickSessionTest, PlayersSharingANameMakeNoRule) {
  // Renames Rex before the session opens, which gives slots 1 and 2 the same name.
  roster_.SetName(2, "Kim");
  PickSession session = Open();
  const std::string why = "Two active players are named Kim; a rule cannot tell them apart";
  EXPECT_EQ(session.RuleRefusal(RuleKind::Together, {1, 2}), why);
  // One Kim is enough for a refusal: the rule would be stored by name, and the name fits two
  // active players.
  EXPECT_EQ(session.RuleRefusal(RuleKind::Apart, {1, 3}), why);
  EXPECT_FALSE(session.AddTogether({1, 2}));
  EXPECT_FALSE(session.AddApart({1, 2}));
  EXPECT_TRUE(session.RuleTexts().empty());
  // The shared name blocks rules about Kim, not those between other players.
  EXPECT_TRUE(session.AddTogether({3, 4}));
  // The documents refuse what would not read back, whoever asks.
  RulesDocument document;
  EXPECT_FALSE(document.AddTogether({"Kim", "Kim"}));
  EXPECT_FALSE(document.AddApart("Kim", "Kim"));
  // The repeat is dropped and two different names remain, so this stands where Kim with Kim does
  // not.
  EXPECT_TRUE(document.AddTogether({"Kim", "Rex", "Kim"}));
  EXPECT_EQ(document.Rules().together.back(), (std::vector<std::string>{"Kim", "Rex"}));
  NamedRules expected;
  expected.together = {{"Kim", "Rex"}};
  EXPECT_EQ(document.Text(), RulesFileText(expected));
}

TEST_F(PickSessionTest, TotalsCompareBothTeamsInEveryCategory) {
  PickSession session = Open();
  // Taken before the rules change, because the session has no pick to compare with at the end of
  // this test.
  const TeamPick pick = session.Current();
  const std::vector<TotalsLine> totals = session.Totals();
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_EQ(totals[0].caption, "Team Shooter");
  // The two indexes differ on purpose: the lines start with the chosen category, while the totals
  // have fixed places, with Team Shooter at 1.
  EXPECT_EQ(totals[0].text, GapText(pick.alpha.totals[1], pick.beta.totals[1]));
  EXPECT_TRUE(totals[0].chosen);
  // All nine players in one team would leave the other empty, so no split is left.
  ASSERT_TRUE(session.AddTogether({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(session.Totals().empty()) << "no pick, no totals";
}

TEST_F(PickSessionTest, ARuleForAPlayerWhoCannotPlayIsShownIgnoredAndKept) {
  RulesDocument rules = RulesDocument::Parse(
      "[Together]\n\"Kim\" \"PLAYER 10\"\n\"Juno\" \"Pix\"\n[Apart]\n\"Ghost\" \"Rex\"\n");
  PickSession session = Open(std::move(rules));
  // Every rule keeps its row, and the reason is added to those that are ignored. The rows
  // therefore match the rules of the file one to one, and RemoveRule can go by row.
  EXPECT_EQ(session.RuleTexts(), (std::vector<std::string>{
                                     "Kim and PLAYER 10 together: ignored, PLAYER 10 is not active",
                                     "Juno and Pix together",
                                     "Ghost apart from Rex: ignored, Ghost is not in the roster"}));
  EXPECT_EQ(
      session.IgnoredRuleTexts(),
      (std::vector<std::string>{"Kim and PLAYER 10 together: ignored, PLAYER 10 is not active",
                                "Ghost apart from Rex: ignored, Ghost is not in the roster"}));
  PickRules bySlot;
  // Of the three rules, Juno with Pix is the one that reaches the picker.
  bySlot.together = {{3, 4}};
  ExpectShows(session, PickAt(Ranking(bySlot), 0));
  // Removing the ignored rule in row 0 leaves the rest.
  ASSERT_TRUE(session.RemoveRule(0));
  EXPECT_EQ(session.RuleTexts().front(), "Juno and Pix together");
}

TEST_F(PickSessionTest, RulesNoSplitCanMeetLeaveNoPickAndSayWhy) {
  PickSession session = Open();
  // Adding succeeds although no split can meet the rule: the session takes it and reports the
  // problem instead of a pick.
  ASSERT_TRUE(session.AddTogether({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(session.HasPick());
  EXPECT_FALSE(session.Problem().empty());
  // A view that shows the standing gets the reason in its place, with no special case for a
  // session without a pick.
  EXPECT_EQ(session.Standing(), session.Problem());
  EXPECT_EQ(session.Alpha().title, "Team Alpha");
  EXPECT_EQ(session.Beta().title, "Team Beta");
  // The titles stay but lose their head count, and the teams are empty rather than left over from
  // the previous pick.
  EXPECT_TRUE(session.Alpha().players.empty() && session.Alpha().totals.empty());
  EXPECT_EQ(session.ChatText(), "");
  session.Another();  // nothing to walk
  ASSERT_TRUE(session.RemoveRule(0));
  // The pick is worked out again on removal, so the problem does not outlast the rule that caused
  // it.
  EXPECT_TRUE(session.HasPick());
  EXPECT_TRUE(session.Problem().empty());
}

TEST_F(PickSessionTest, AnotherWalksTheRankingAndTheCategoryStartsAgain) {
  PickSession session = Open();
  const SplitRanking ranking = Ranking({});
  // Walks the test's own ranking in step with the session: NextPickIndex must move this index just
  // as Another moves the position.
  size_t index = 0;
  for (int step = 0; step < 4; ++step) {
    EXPECT_EQ(session.Position(), index);
    ExpectShows(session, PickAt(ranking, index));
    session.Another();
    index = NextPickIndex(ranking, index);
  }
  session.SetCategory(RatingCategory::Strategy);
  EXPECT_EQ(session.Category(), RatingCategory::Strategy);
  EXPECT_EQ(session.Position(), 0u);
  // The grade shown follows the category, so the player list has to be made anew along with the
  // ranking.
  EXPECT_EQ(session.Players()[4].text, "\u2068Nova\u2069 [1+]");
  ExpectShows(session, PickAt(Ranking({}, RatingCategory::Strategy), 0));
}

TEST_F(PickSessionTest, TheViewsTextsAreThoseOfThePickText) {
  // Set before the session opens; 15 is what turns Kim's grade into 1+.
  roster_.SetRating(1, RatingCategory::Shooter, 15);
  PickSession session = Open();
  const TeamPick pick = session.Current();
  const TeamView alpha = session.Alpha();
  EXPECT_EQ(alpha.title, TeamTitle("Team Alpha", pick.alpha));
  EXPECT_EQ(alpha.totals, TotalsText(pick.alpha, RatingCategory::Shooter));
  ASSERT_FALSE(alpha.players.empty());
  EXPECT_EQ(alpha.players.front(), "\u2068Kim\u2069 [1+]")
      << "strongest first; Kim holds Team Alpha";
  // Picks out the last line of the chat text. Searching back from size - 2 skips the final line
  // break and finds the one before it: in "a\nb.\n", of size 5, the search from 3 stops at 1 and
  // the rest from 2 is "b.\n".
  EXPECT_EQ(
      session.Standing() + ".\n",
      session.ChatText().substr(session.ChatText().rfind('\n', session.ChatText().size() - 2) + 1));

  // The session's roster is the one it began with.
  roster_.SetName(1, "Kimberly");
  // The rename came after opening, so the session must hold a roster of its own and not look at
  // the fixture's.
  EXPECT_EQ(session.StartRoster().Name(1), "Kim");
  EXPECT_EQ(session.Players().front().text, "\u2068Kim\u2069 [1+]");
}

TEST_F(PickSessionTest, KeptSplitsCountAsRecentAndAKeptPickNamesItsTeams) {
  PickSession first = Open();
  const KeptSplit kept = first.Kept(std::chrono::sys_seconds{std::chrono::seconds{1700000000}});
  // One side carries a time and the other a default one, so this also shows that SameSplit goes by
  // the teams and not by when they were kept.
  EXPECT_TRUE(SameSplit(kept, KeptSplitOf(first.Current(), {})));
  EXPECT_EQ(kept.when.time_since_epoch().count(), 1700000000);

  // Roster, rules and number equal those of the first session, so a different first pick can come
  // only from the history.
  PickSession next = Open({}, {kept});
  ASSERT_EQ(next.Recent().size(), 1u);
  EXPECT_FALSE(SameSplit(next.Kept({}), kept)) << "the kept split is not picked again first";
}

}  // namespace
}  // namespace parivo
