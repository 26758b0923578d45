#include "pick/split_picker.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "core/error.h"
#include "pick_fixtures.h"

namespace parivo {
namespace {

using testing::BruteForce;
using testing::ExpectMatchesBruteForce;
using testing::IdOf;
using testing::Player;
using testing::SplitId;

// Random players on random slots, with random rules: some derived from a
// hidden split (so they can all hold), some drawn blindly (so they may
// contradict each other or leave no split).
PickRequest RandomRequest(std::mt19937& rng, int count) {
  PickRequest request;
  std::vector<int> slots(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) slots[i] = i + 1;
  std::shuffle(slots.begin(), slots.end(), rng);
  slots.resize(static_cast<size_t>(count));
  std::sort(slots.begin(), slots.end());
  std::uniform_int_distribution<int32_t> rating(0, 15);
  for (const int slot : slots)
    request.players.push_back(
        Player(slot, "P" + std::to_string(slot), rating(rng), rating(rng), rating(rng)));
  request.category = static_cast<RatingCategory>(rng() % 3);
  request.rules.sizes = rng() % 3 == 0 ? TeamSizes::Any : TeamSizes::Equal;
  request.rules.fairIn = FairIn::All;  // the brute force ranks by all three categories

  const bool blind = rng() % 4 == 0;
  std::vector<int> hiddenSide(kSlotCount + 1);
  for (int& side : hiddenSide) side = static_cast<int>(rng() % 2);
  auto pickSlot = [&] { return slots[rng() % slots.size()]; };
  const int groups = static_cast<int>(rng() % 3);
  for (int g = 0; g < groups; ++g) {
    std::vector<int> group{pickSlot()};
    const int size = 2 + static_cast<int>(rng() % 2);
    for (int tries = 0; tries < 20 && static_cast<int>(group.size()) < size; ++tries) {
      const int slot = pickSlot();
      if (std::find(group.begin(), group.end(), slot) != group.end()) continue;
      if (blind || hiddenSide[slot] == hiddenSide[group.front()]) group.push_back(slot);
    }
    if (group.size() >= 2) request.rules.together.push_back(group);
  }
  const int pairs = static_cast<int>(rng() % 3);
  for (int p = 0; p < pairs; ++p) {
    for (int tries = 0; tries < 20; ++tries) {
      const int a = pickSlot(), b = pickSlot();
      if (a != b && (blind || hiddenSide[a] != hiddenSide[b])) {
        request.rules.apart.push_back({a, b});
        break;
      }
    }
  }
  return request;
}

TEST(SplitPicker, RanksExactlyTheSplitsTheBruteForceFinds) {
  std::mt19937 rng(20240611);
  int ranked = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    const int count =
        round < 380 ? 2 + static_cast<int>(rng() % 11) : 13 + static_cast<int>(rng() % 4);
    const PickRequest request = RandomRequest(rng, count);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(count) + " players");
    const bool anySplit = !BruteForce(request).empty();
    if (!anySplit) {
      EXPECT_THROW(RankSplits(request, round), Error);
      ++refused;
      continue;
    }
    const SplitRanking ranking = RankSplits(request, static_cast<uint64_t>(round));
    ExpectMatchesBruteForce(request, ranking);
    ++ranked;
    if (HasFatalFailure()) return;
  }
  // Both paths were walked often enough to mean something.
  EXPECT_GT(ranked, 250);
  EXPECT_GT(refused, 10);
}

TEST(SplitPicker, PickIsAmongTheBestAndBestNFollowsTheRanking) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    PickRequest request = RandomRequest(rng, 4 + static_cast<int>(rng() % 9));
    request.rules = {};  // no rule: never refused
    request.rules.fairIn = FairIn::All;
    const auto expected = BruteForce(request);
    FairnessKey best = expected.begin()->second;
    for (const auto& [id, key] : expected) best = std::min(best, key);
    const int32_t bestCount = static_cast<int32_t>(std::count_if(
        expected.begin(), expected.end(), [&](const auto& e) { return e.second == best; }));

    const TeamPick pick = PickTeams(request, static_cast<uint64_t>(round));
    EXPECT_EQ(pick.key, best);
    EXPECT_EQ(pick.equallyFair, bestCount);
    EXPECT_EQ(pick.rank, 0u);

    const SplitRanking ranking = RankSplits(request, static_cast<uint64_t>(round));
    const std::vector<TeamPick> top = BestSplits(ranking, 5);
    ASSERT_EQ(top.size(), std::min<size_t>(5, expected.size()));
    for (size_t i = 0; i < top.size(); ++i) {
      EXPECT_EQ(top[i].key, ranking.splits[i].key);
      EXPECT_EQ(top[i].rank, i);
    }
    EXPECT_EQ(BestSplits(ranking, 100000).size(), expected.size());
  }
}

TEST(SplitPicker, TeamsListEveryPlayerOnceWithTotalsAndGrades) {
  PickRequest request;
  request.players = {Player(2, "Kim", 3, 14, 14), Player(5, "Rex", 0, 10, 8),
                     Player(6, "Juno", 1, 12, 8), Player(9, "Pix", 2, 7, 6),
                     Player(12, "Nova", 5, 11, 15)};
  request.category = RatingCategory::Strategy;
  const SplitRanking ranking = RankSplits(request, 1);
  for (size_t i = 0; i < ranking.splits.size(); ++i) {
    const TeamPick pick = PickAt(ranking, i);
    std::multiset<std::string> names;
    for (const PickedTeam* team : {&pick.alpha, &pick.beta}) {
      std::array<int32_t, kCategoryCount> totals{};
      for (size_t k = 0; k < team->players.size(); ++k) {
        const PickedPlayer& p = team->players[k];
        names.insert(p.name);
        const auto& source = *std::find_if(request.players.begin(), request.players.end(),
                                           [&](const PickPlayer& q) { return q.slot == p.slot; });
        EXPECT_EQ(p.name, source.name);
        EXPECT_EQ(p.rating, source.ratings[2]);
        EXPECT_EQ(p.grade, GradeText(p.rating));
        for (size_t c = 0; c < kCategoryCount; ++c) totals[c] += source.ratings[c];
        if (k > 0) {
          EXPECT_GE(team->players[k - 1].rating, p.rating) << "strongest first";
        }
      }
      EXPECT_EQ(team->totals, totals);
    }
    EXPECT_EQ(names, (std::multiset<std::string>{"Juno", "Kim", "Nova", "Pix", "Rex"}));
    EXPECT_EQ(std::abs(pick.alpha.totals[2] - pick.beta.totals[2]), pick.key.categoryGap);
    EXPECT_EQ(std::abs(pick.alpha.HeadCount() - pick.beta.HeadCount()), pick.key.headCountGap);
    EXPECT_TRUE(std::any_of(pick.alpha.players.begin(), pick.alpha.players.end(),
                            [](const PickedPlayer& p) { return p.slot == 2; }))
        << "the first active player is in Team Alpha";
  }
}

TEST(SplitPicker, ActivePlayersComeFromTheRosterInSlotOrder) {
  Roster roster;
  roster.SetActive(2, false);
  roster.SetActive(12, true);
  roster.SetRating(12, RatingCategory::Other, 9);
  const std::vector<PickPlayer> players = ActivePickPlayers(roster);
  std::vector<int> slots;
  for (const PickPlayer& p : players) slots.push_back(p.slot);
  EXPECT_EQ(slots, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 12}));
  EXPECT_EQ(players.back().name, "PLAYER 12");
  EXPECT_EQ(players.back().ratings, (std::array<int32_t, 3>{9, 0, 0}));
  EXPECT_EQ(players.front().ratings, (std::array<int32_t, 3>{0, 14, 14}));
}

// --- The pick number ---------------------------------------------------------

std::vector<SplitId> Order(const SplitRanking& ranking) {
  std::vector<SplitId> ids;
  for (const RankedSplit& s : ranking.splits) ids.push_back({s.alphaSlots, s.betaSlots});
  return ids;
}

// Eight players rated alike: every split of 4 against 4 is equally fair.
PickRequest EightAlike() {
  PickRequest request;
  for (int slot = 1; slot <= 8; ++slot)
    request.players.push_back(Player(slot, "P" + std::to_string(slot), 5, 5, 5));
  return request;
}

TEST(SplitPicker, ThePickNumberMakesThePickRepeatable) {
  const PickRequest request = EightAlike();
  std::set<SplitId> picks;
  for (uint64_t pickNumber = 0; pickNumber < 20; ++pickNumber) {
    const SplitRanking first = RankSplits(request, pickNumber);
    EXPECT_EQ(Order(first), Order(RankSplits(request, pickNumber))) << "pick number " << pickNumber;
    EXPECT_EQ(first.splits.front().equallyFair, 35);
    picks.insert(Order(first).front());
  }
  EXPECT_GT(picks.size(), 10u) << "different pick numbers pick different equally fair splits";
}

TEST(SplitPicker, AnotherWalksTheEquallyFairFirstThenTheNextBest) {
  PickRequest request = EightAlike();
  request.players[0].ratings = {5, 9, 5};  // a few splits are now fairer than the rest
  const SplitRanking ranking = RankSplits(request, 3);
  std::set<SplitId> visited;
  size_t index = 0;
  do {
    visited.insert(Order(ranking)[index]);
    const size_t next = NextPickIndex(ranking, index);
    if (next != 0) {
      EXPECT_LE(ranking.splits[index].key, ranking.splits[next].key);
    }
    index = next;
  } while (index != 0);
  EXPECT_EQ(visited.size(), ranking.splits.size());
}

// --- History ---------------------------------------------------------------

KeptSplit KeptOf(const PickRequest& request, uint16_t alphaSlots, bool swapSides) {
  KeptSplit kept;
  for (const PickPlayer& p : request.players)
    kept.sides[(((alphaSlots >> (p.slot - 1)) & 1) == 0) != swapSides].push_back(p.name);
  return kept;
}

TEST(SplitPicker, PrefersEquallyFairSplitsNotPlayedRecently) {
  PickRequest request = EightAlike();
  request.rules.fairIn = FairIn::All;
  const SplitRanking plain = RankSplits(request, 0);
  const auto tier = Order(plain);  // all 35 splits are equally fair
  // Every split but one was played recently, written either way round.
  const SplitId fresh = tier[17];
  std::set<SplitId> recent;
  for (size_t i = 0; i < tier.size(); ++i) {
    if (tier[i] == fresh) continue;
    request.recent.push_back(KeptOf(request, tier[i].first, i % 2 == 1));
    recent.insert(IdOf(tier[i].first, tier[i].second));
  }
  for (uint64_t pickNumber = 0; pickNumber < 10; ++pickNumber) {
    const SplitRanking ranking = RankSplits(request, pickNumber);
    EXPECT_EQ(Order(ranking).front(), fresh) << "pick number " << pickNumber;
    EXPECT_FALSE(ranking.splits.front().recent);
    EXPECT_EQ(ranking.splits.front().equallyFair, 35);
    ExpectMatchesBruteForce(request, ranking, recent);
  }
  // With every split recent, one is still picked, marked as recent.
  request.recent.push_back(KeptOf(request, fresh.first, false));
  const TeamPick pick = PickTeams(request, 4);
  EXPECT_TRUE(pick.recent);
  EXPECT_EQ(pick.equallyFair, 35);
}

// Four players rated alike make three equally fair splits; when all were
// kept recently, the one kept longest ago comes first, and a split kept
// again counts from its last keeping.
TEST(SplitPicker, AmongRecentSplitsTheOneKeptLongestAgoComesFirst) {
  PickRequest request;
  for (int slot = 1; slot <= 4; ++slot)
    request.players.push_back(Player(slot, "P" + std::to_string(slot), 5, 5, 5));
  const std::vector<SplitId> splits = Order(RankSplits(request, 0));
  ASSERT_EQ(splits.size(), 3u);
  struct Case {
    std::vector<size_t> kept;      // indexes into `splits`, oldest first
    std::vector<size_t> expected;  // the ranking's order
  };
  const Case cases[] = {
      {{0, 1, 2}, {0, 1, 2}},
      {{2, 0, 1}, {2, 0, 1}},
      {{1, 2, 0, 1}, {2, 0, 1}},  // kept twice: its last keeping counts
      {{2, 1}, {0, 2, 1}},        // the split never kept comes first
  };
  for (const Case& c : cases) {
    request.recent.clear();
    for (size_t i = 0; i < c.kept.size(); ++i)
      request.recent.push_back(KeptOf(request, splits[c.kept[i]].first, i % 2 == 1));
    std::vector<SplitId> expected;
    for (const size_t i : c.expected) expected.push_back(splits[i]);
    for (uint64_t pickNumber = 0; pickNumber < 8; ++pickNumber) {
      EXPECT_EQ(Order(RankSplits(request, pickNumber)), expected)
          << "case " << &c - cases << ", pick number " << pickNumber;
    }
  }
}

TEST(SplitPicker, AFairerSplitWinsOverAFreshOneUnlessTwoPointsKeepItFresh) {
  PickRequest request;
  request.players = {Player(1, "A", 0, 9, 0), Player(2, "B", 0, 8, 0), Player(3, "C", 0, 1, 0),
                     Player(4, "D", 0, 2, 0)};
  const SplitRanking plain = RankSplits(request, 0);
  ASSERT_EQ(plain.splits.front().equallyFair, 1);  // A+C against B+D: 10 and 10
  request.recent.push_back(KeptOf(request, plain.splits.front().alphaSlots, false));
  // Fair in all three categories, fairness wins over fresh teams.
  request.rules.fairIn = FairIn::All;
  TeamPick pick = PickTeams(request, 0);
  EXPECT_EQ(pick.key.categoryGap, 0);
  EXPECT_TRUE(pick.recent);
  // Fair in the category played, A+D against B+C (11 and 9) is two
  // points less fair and fresh: taken, and said.
  request.rules.fairIn = FairIn::Played;
  pick = PickTeams(request, 0);
  EXPECT_EQ(pick.key.categoryGap, 2);
  EXPECT_FALSE(pick.recent);
  EXPECT_TRUE(pick.staysFresh);
  EXPECT_EQ(pick.GapAboveBest(), 2);
}

TEST(SplitPicker, HistoryMatchesByNamesEvenWhenPlayersShareOne) {
  PickRequest request;
  request.players = {Player(1, "Sam", 5, 5, 5), Player(3, "Ann", 5, 5, 5),
                     Player(4, "Sam", 5, 5, 5), Player(7, "Bo", 5, 5, 5)};
  request.rules.fairIn = FairIn::All;
  KeptSplit kept;
  kept.sides = {std::vector<std::string>{"Ann", "Sam"}, std::vector<std::string>{"Bo", "Sam"}};
  request.recent = {kept};
  // Both ways of placing the two Sams match; Sam with Sam does not.
  const SplitRanking ranking = RankSplits(request, 0);
  ExpectMatchesBruteForce(request, ranking, {IdOf(0b0101, 0b1001000), IdOf(0b1100, 0b1000001)});

  // An entry naming someone who is not playing, or missing someone who is,
  // matches nothing.
  KeptSplit stranger = kept;
  stranger.sides[1] = {"Bo", "Zoe"};
  KeptSplit shortOne = kept;
  shortOne.sides[1] = {"Sam"};  // Bo is playing but not named
  request.recent = {stranger, shortOne};
  ExpectMatchesBruteForce(request, RankSplits(request, 0));
}

TEST(SplitPicker, AKeptPickReadsBackAsRecent) {
  const PickRequest plain = EightAlike();
  const TeamPick pick = PickTeams(plain, 11);
  uint16_t alphaSlots = 0;
  for (const PickedPlayer& p : pick.alpha.players)
    alphaSlots |= static_cast<uint16_t>(1u << (p.slot - 1));

  const KeptSplit kept =
      KeptSplitOf(pick, std::chrono::sys_seconds{std::chrono::seconds{1700000000}});
  // The keep carries the line to append, and the id it reads back with.
  EXPECT_EQ(kept.line, HistoryLine(kept));
  const HistoryText read = ParseHistory(kept.line);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].gameId, kept.gameId);
  PickRequest again = plain;
  again.recent = RecentSplits(read.entries);
  const SplitRanking ranking = RankSplits(again, 11);
  for (const RankedSplit& split : ranking.splits)
    EXPECT_EQ(split.recent, split.alphaSlots == alphaSlots) << split.alphaSlots;
  EXPECT_NE(ranking.splits.front().alphaSlots, alphaSlots)
      << "the same pick number now picks other teams";
}

// A split moves to the front only from among those exactly as fair as the
// first and, like it, recent or not; the splits it passes keep their order.
TEST(SplitPicker, MoveToFrontStaysAmongTheFairest) {
  // Splits 0..2 equally fair and fresh, 3 as fair but recent, 4 less fair.
  SplitRanking ranking;
  for (uint16_t alpha = 1; alpha <= 5; ++alpha) {
    RankedSplit split;
    split.alphaSlots = alpha;
    split.key.categoryGap = alpha == 5 ? 2 : 0;
    split.recent = alpha == 4;
    ranking.splits.push_back(split);
  }
  struct Case {
    size_t index;
    std::vector<uint16_t> order;  // alphaSlots after the move
  } cases[] = {
      {2, {3, 1, 2, 4, 5}}, {1, {2, 1, 3, 4, 5}},
      {0, {1, 2, 3, 4, 5}}, {3, {1, 2, 3, 4, 5}},  // recent, behind fresh ones
      {4, {1, 2, 3, 4, 5}},                        // less fair
      {9, {1, 2, 3, 4, 5}},                        // past the end
  };
  for (const Case& c : cases) {
    SplitRanking moved = ranking;
    MoveToFront(moved, c.index);
    std::vector<uint16_t> order;
    for (const RankedSplit& split : moved.splits) order.push_back(split.alphaSlots);
    EXPECT_EQ(order, c.order) << "index " << c.index;
  }
  // When every split as fair as the first was kept recently, fair in all
  // three categories any of them may come first; fair in the category
  // played only the one kept longest ago, which the ranking puts first.
  for (RankedSplit& split : ranking.splits) split.recent = split.key.categoryGap == 0;
  for (const FairIn fairIn : {FairIn::All, FairIn::Played}) {
    ranking.fairIn = fairIn;
    SplitRanking moved = ranking;
    MoveToFront(moved, 2);
    EXPECT_EQ(moved.splits.front().alphaSlots, fairIn == FairIn::All ? 3 : 1) << FairInKey(fairIn);
    EXPECT_EQ(CanComeFirst(ranking, 1), fairIn == FairIn::All) << FairInKey(fairIn);
  }
}

}  // namespace
}  // namespace parivo
