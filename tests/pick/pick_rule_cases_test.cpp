// The rules of a pick, case by case, on the default roster: Kim, Rex, Juno,
// Pix, Nova, Bolt, Zed, Moss and Tiko active in slots 1 to 9, PLAYER 10 to
// PLAYER 16 inactive.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "pick/pick_rules.h"
#include "pick/split_picker.h"
#include "pick_fixtures.h"

namespace parivo {
namespace {

// One row of the table: rules by name, then what they must lead to. Both outcomes are compared in
// every row, so a row can expect ignored rules and a picker error together, as the last one does.
struct RuleCase {
  const char* label;
  NamedRules rules;
  std::string error;                 // empty: the picker ranks, as the brute force does
  std::vector<std::string> ignored;  // IgnoredRuleText of the rules left out
};

using Names = std::vector<std::string>;
using Pair = std::array<std::string, 2>;

// Nine active players split 5 to 4 under equal sizes, and several expected errors follow from
// that. Two groups sharing Juno join 3 + 4 - 1 = 6 players, more than 5. Kim apart from six others
// leaves at most 9 - 6 = 3 in Kim's team, so equal sizes fail while any sizes pass. A ring of
// three apart pairs cannot alternate between two teams; a ring of four can, with Kim and Juno
// against Rex and Pix.
TEST(PickRuleCases, RankOrRefuseNamingTheRule) {
  const RuleCase cases[] = {
      {"no rules", {}, "", {}},
      {"together", {{Names{"Kim", "Rex"}}, {}, TeamSizes::Equal}, "", {}},
      {"apart", {{}, {Pair{"Kim", "Zed"}}, TeamSizes::Equal}, "", {}},
      {"together and apart",
       {{Names{"Kim", "Rex", "Tiko"}},
        {Pair{"Rex", "Zed"}, Pair{"Nova", "Juno"}},
        TeamSizes::Equal},
       "",
       {}},
      {"groups sharing a player",
       {{Names{"Kim", "Rex"}, Names{"Rex", "Juno"}}, {}, TeamSizes::Any},
       "",
       {}},
      {"a large group with any sizes",
       {{Names{"Kim", "Rex", "Juno", "Pix", "Nova", "Bolt"}}, {}, TeamSizes::Any},
       "",
       {}},
      {"together and apart at once",
       {{Names{"Kim", "Rex"}}, {Pair{"Kim", "Rex"}}, TeamSizes::Equal},
       "Players Kim and Rex must be together and apart",
       {}},
      {"together through a shared player, and apart",
       {{Names{"Kim", "Rex"}, Names{"Rex", "Juno"}}, {Pair{"Juno", "Kim"}}, TeamSizes::Any},
       "Players Juno and Kim must be together and apart",
       {}},
      {"three players apart from each other",
       {{}, {Pair{"Kim", "Rex"}, Pair{"Rex", "Juno"}, Pair{"Juno", "Kim"}}, TeamSizes::Any},
       "The rules \"Kim apart from Rex\", \"Rex apart from Juno\" and \"Juno apart from Kim\" "
       "cannot all hold with two teams",
       {}},
      {"an odd ring through a group",
       {{Names{"Kim", "Rex"}},
        {Pair{"Kim", "Juno"}, Pair{"Juno", "Pix"}, Pair{"Pix", "Rex"}},
        TeamSizes::Any},
       "The rules \"Kim apart from Juno\", \"Juno apart from Pix\", \"Pix apart from Rex\" and "
       "\"Kim and Rex together\" cannot all hold with two teams",
       {}},
      {"an even ring holds",
       {{},
        {Pair{"Kim", "Rex"}, Pair{"Rex", "Juno"}, Pair{"Juno", "Pix"}, Pair{"Pix", "Kim"}},
        TeamSizes::Equal},
       "",
       {}},
      {"a group too large for equal sizes",
       {{Names{"Kim", "Rex", "Juno"}, Names{"Juno", "Pix", "Nova", "Bolt"}}, {}, TeamSizes::Equal},
       "The rules \"Kim, Rex and Juno together\" and \"Juno, Pix, Nova and Bolt together\" keep 6 "
       "players "
       "together, but teams of equal size from 9 active players hold at most 5",
       {}},
      {"apart pairs that forbid equal sizes",
       {{},
        {Pair{"Kim", "Rex"}, Pair{"Kim", "Juno"}, Pair{"Kim", "Pix"}, Pair{"Kim", "Nova"},
         Pair{"Kim", "Bolt"}, Pair{"Kim", "Zed"}},
        TeamSizes::Equal},
       "No split into teams of equal size keeps all of the rules \"Kim apart from Rex\", \"Kim "
       "apart from Juno\", "
       "\"Kim apart from Pix\", \"Kim apart from Nova\", \"Kim apart from Bolt\" and \"Kim apart "
       "from Zed\"",
       {}},
      {"the same pairs with any sizes",
       {{},
        {Pair{"Kim", "Rex"}, Pair{"Kim", "Juno"}, Pair{"Kim", "Pix"}, Pair{"Kim", "Nova"},
         Pair{"Kim", "Bolt"}, Pair{"Kim", "Zed"}},
        TeamSizes::Any},
       "",
       {}},
      {"everyone together",
       {{Names{"Kim", "Rex", "Juno", "Pix", "Nova", "Bolt", "Zed", "Moss", "Tiko"}},
        {},
        TeamSizes::Any},
       "The rule \"Kim, Rex, Juno, Pix, Nova, Bolt, Zed, Moss and Tiko together\" puts all 9 "
       "active players "
       "in one team, which leaves the other team empty",
       {}},
      {"one player named twice in a pair",
       {{}, {Pair{"Kim", "Kim"}}, TeamSizes::Equal},
       "The rule \"Kim apart from Kim\" names one player twice",
       {}},
      {"players not active or not in the roster",
       {{Names{"Kim", "PLAYER 10"}, Names{"Rex", "Juno"}},
        {Pair{"Nobody", "Kim"}, Pair{"PLAYER 11", "Ghost"}},
        TeamSizes::Equal},
       "",
       {"Kim and PLAYER 10 together: ignored, PLAYER 10 is not active",
        "Nobody apart from Kim: ignored, Nobody is not in the roster",
        "PLAYER 11 apart from Ghost: ignored, PLAYER 11 is not active and Ghost is not in the "
        "roster"}},
      {"an ignored rule cannot contradict",
       {{Names{"Kim", "Rex"}}, {Pair{"Kim", "Rex"}, Pair{"Kim", "PLAYER 12"}}, TeamSizes::Equal},
       "Players Kim and Rex must be together and apart",
       {"Kim apart from PLAYER 12: ignored, PLAYER 12 is not active"}},
  };
  const Roster roster;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Turns names into slots before the picker runs. A rule naming a player who is inactive or
    // unknown lands in ignored and stays out of resolved.rules, so it cannot cause a picker error.
    const ResolvedRules resolved = ResolveRules(c.rules, roster);
    std::vector<std::string> ignored;
    // An entry refers back into the named rules, so its text needs the same c.rules that were
    // resolved.
    for (const IgnoredRule& rule : resolved.ignored)
      ignored.push_back(IgnoredRuleText(c.rules, rule));
    // Compared ahead of the error branch, because that branch ends in continue and would skip it.
    EXPECT_EQ(ignored, c.ignored);

    PickRequest request;
    request.players = ActivePickPlayers(roster);
    request.rules = resolved.rules;
    request.rules.fairIn = FairIn::All;  // the brute force ranks by all three categories
    if (!c.error.empty()) {
      try {
        RankSplits(request, 1);
        // Reached when RankSplits returns normally; without it, a rule set that should be refused
        // would pass unnoticed.
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        // The std::string on one side makes this compare characters rather than pointers.
        EXPECT_EQ(e.what(), c.error);
      }
      // A refused request has no ranking to hold against the brute force.
      continue;
    }
    const SplitRanking ranking = RankSplits(request, 1);
    EXPECT_FALSE(ranking.splits.empty());
    testing::ExpectMatchesBruteForce(request, ranking);
  }
}

TEST(PickRuleCases, FewerThanTwoActivePlayersIsAnError) {
  Roster roster;
  // Starting at slot 2 leaves Kim in slot 1 as the one active player.
  for (int slot = 2; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  PickRequest request;
  request.players = ActivePickPlayers(roster);
  // EXPECT_THROW checks the type of the error but not its text, so the inner handler compares the
  // message and rethrows. Swallowing the error there would make the outer macro report that
  // nothing was thrown.
  EXPECT_THROW(
      try { RankSplits(request, 0); } catch (const Error& e) {
        // Both sides are C strings, so EXPECT_EQ would compare addresses here.
        EXPECT_STREQ(e.what(),
                     "At least two active players are needed to pick teams; only one is active");
        throw;
      },
      Error);
  roster.SetActive(1, false);
  // The request still holds the list taken earlier, so it has to be filled again after the roster
  // changes.
  request.players = ActivePickPlayers(roster);
  // PickTeams must refuse in the same way as RankSplits, here with the wording for no player at
  // all.
  EXPECT_THROW(
      try { PickTeams(request, 0); } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "At least two active players are needed to pick teams; none is active");
        throw;
      },
      Error);
  // Two players make exactly one split.
  roster.SetActive(3, true);
  roster.SetActive(9, true);
  request.players = ActivePickPlayers(roster);
  const SplitRanking ranking = RankSplits(request, 0);
  // The mirrored split, slot 9 against slot 3, does not count as a second one. ASSERT stops the
  // test before splits[0] could read an empty vector.
  ASSERT_EQ(ranking.splits.size(), 1u);
  // Slot n is bit n - 1 of a team's mask: slot 3 gives 1 << 2 = 4 and slot 9 gives 1 << 8 = 256.
  EXPECT_EQ(ranking.splits[0].alphaSlots, 1u << 2);
  EXPECT_EQ(ranking.splits[0].betaSlots, 1u << 8);
}

// Every block breaks one thing in a copy of a valid request. The picker has to reject such input
// itself, since these slots and ratings do not come through ResolveRules or a roster.
TEST(PickRuleCases, RequestsTheRosterCannotProduceAreErrors) {
  const PickRequest good{ActivePickPlayers(Roster()), RatingCategory::Shooter, {}, {}};
  PickRequest request = good;
  request.rules.apart = {{1, 12}};  // slot 12 is not playing
  EXPECT_THROW(RankSplits(request, 0), Error);
  // Going back to the valid request keeps the previous change from causing the next error.
  request = good;
  // Slots count from 1, so 0 names no player.
  request.rules.together = {{2, 0}};
  EXPECT_THROW(RankSplits(request, 0), Error);
  request = good;
  // Two players now claim slot 3 and would share one bit in a team's mask.
  request.players[3].slot = request.players[2].slot;
  EXPECT_THROW(RankSplits(request, 0), Error);
  request = good;
  // One above 15, the rating that is shown as grade 1+.
  request.players[4].ratings[2] = 16;
  EXPECT_THROW(RankSplits(request, 0), Error);
  // The unchanged request passes, so the errors above come from the changes and not from the base.
  EXPECT_NO_THROW(RankSplits(good, 0));
}

}  // namespace
}  // namespace parivo
