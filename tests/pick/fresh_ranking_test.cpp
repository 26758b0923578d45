// The ranking of a pick fair in the category played, held against a brute
// force of its objective, and the teammate measure it mixes teams by.
#include "pick/fresh_ranking.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "pick/pick_text.h"
#include "pick/split_picker.h"
#include "pick/teammates.h"
#include "pick_fixtures.h"

namespace parivo {
namespace {

using testing::BruteForce;
using testing::IdOf;
using testing::Player;
using testing::SplitId;

// The kept split whose Team Alpha holds these slots.
KeptSplit KeptOf(const std::vector<PickPlayer>& players, uint16_t alphaSlots) {
  KeptSplit kept;
  for (const PickPlayer& p : players)
    kept.sides[((alphaSlots >> (p.slot - 1)) & 1) == 0].push_back(p.name);
  return kept;
}

uint16_t SlotsOf(const std::vector<PickPlayer>& players, const std::vector<std::string>& names) {
  uint16_t slots = 0;
  for (const PickPlayer& p : players)
    if (std::find(names.begin(), names.end(), p.name) != names.end())
      slots |= static_cast<uint16_t>(1u << (p.slot - 1));
  return slots;
}

// The objective, plainly: the preference of a split from hand-counted
// teammates and the other categories' gaps.
int32_t PlainPreference(const PickRequest& request, SplitId id, const FairnessKey& key) {
  int32_t cost = kOtherGapWeight * key.otherGapMax;
  for (const uint16_t team : {id.first, id.second}) {
    for (const PickPlayer& a : request.players) {
      for (const PickPlayer& b : request.players) {
        if (a.slot >= b.slot || !(team >> (a.slot - 1) & 1) || !(team >> (b.slot - 1) & 1))
          continue;
        int32_t together = 0;
        for (const KeptSplit& game : request.recent)
          for (const auto& side : game.sides)
            together += std::count(side.begin(), side.end(), a.name) > 0 &&
                        std::count(side.begin(), side.end(), b.name) > 0;
        cost += PairCost(together);
      }
    }
  }
  return cost;
}

TEST(FreshRanking, ThePickIsBestByTheObjectiveOverRandomRostersAndHistories) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> rating(0, 15);
  for (int round = 0; round < 150; ++round) {
    PickRequest request;
    const int count = 4 + static_cast<int>(rng() % 7);
    for (int slot = 1; slot <= count; ++slot)
      request.players.push_back(
          Player(slot, "P" + std::to_string(slot), rating(rng), rating(rng), rating(rng)));
    request.category = static_cast<RatingCategory>(rng() % 3);
    request.rules.sizes = rng() % 3 == 0 ? TeamSizes::Any : TeamSizes::Equal;
    const auto expected = BruteForce(request);
    std::vector<SplitId> all;
    for (const auto& [id, key] : expected) all.push_back(id);
    // Up to ten kept splits, often the fairest ones, so that the
    // allowance is tried as often as the plain case.
    std::vector<SplitId> byGap = all;
    std::sort(byGap.begin(), byGap.end(),
              [&](SplitId a, SplitId b) { return expected.at(a) < expected.at(b); });
    const size_t kept = rng() % (kRecentSplitCount + 1);
    std::map<SplitId, size_t> lastKept;  // 1 for the oldest
    for (size_t i = 0; i < kept; ++i) {
      const SplitId id =
          rng() % 2 ? byGap[std::min<size_t>(i, byGap.size() - 1)] : all[rng() % all.size()];
      request.recent.push_back(KeptOf(request.players, id.first));
      lastKept[id] = i + 1;
    }

    int32_t bestGap = 1000;
    for (const auto& [id, key] : expected) bestGap = std::min(bestGap, key.categoryGap);
    bool freshAtBest = false;
    for (const auto& [id, key] : expected)
      freshAtBest = freshAtBest || (key.categoryGap == bestGap && !lastKept.contains(id));
    const int32_t allowed = bestGap + (freshAtBest ? 0 : kFreshAllowance);
    // The best by the objective: among fresh splits within the allowed
    // gap, the smallest (gap, head counts, preference); without any, the
    // recent split of the best gap kept longest ago.
    std::tuple<int32_t, int32_t, int32_t> best{1000, 0, 0};
    size_t bestKept = 1000;
    bool anyFresh = false;
    for (const auto& [id, key] : expected) {
      if (!lastKept.contains(id) && key.categoryGap <= allowed) {
        anyFresh = true;
        best =
            std::min(best, {key.categoryGap, key.headCountGap, PlainPreference(request, id, key)});
      }
    }
    if (!anyFresh) {
      for (const auto& [id, key] : expected)
        if (key.categoryGap == bestGap)
          best = std::min(best, {key.categoryGap, key.headCountGap, 0});
      for (const auto& [id, key] : expected)
        if (key.categoryGap == bestGap && key.headCountGap == std::get<1>(best))
          bestKept = std::min(bestKept, lastKept.at(id));
    }

    const SplitRanking ranking = RankSplits(request, static_cast<uint64_t>(round));
    ASSERT_EQ(ranking.splits.size(), expected.size()) << "round " << round;
    const RankedSplit& first = ranking.splits.front();
    const SplitId id = IdOf(first.alphaSlots, first.betaSlots);
    const FairnessKey& key = expected.at(id);
    EXPECT_EQ(first.key, key) << "round " << round;
    EXPECT_LE(key.categoryGap, bestGap + kFreshAllowance) << "never more than the allowance";
    EXPECT_EQ(first.recent, !anyFresh) << "round " << round;
    EXPECT_EQ(first.staysFresh, key.categoryGap > bestGap) << "round " << round;
    EXPECT_EQ(ranking.best.categoryGap, bestGap) << "round " << round;
    if (anyFresh) {
      EXPECT_EQ(
          std::make_tuple(key.categoryGap, key.headCountGap, PlainPreference(request, id, key)),
          best)
          << "round " << round;
    } else {
      EXPECT_EQ(key.categoryGap, bestGap) << "round " << round;
      EXPECT_EQ(lastKept.at(id), bestKept) << "round " << round;
    }
    // Every split once; equally fair counts as the brute force finds them.
    std::set<SplitId> seen;
    for (const RankedSplit& split : ranking.splits) {
      EXPECT_TRUE(seen.insert(IdOf(split.alphaSlots, split.betaSlots)).second);
      const auto alike = std::count_if(expected.begin(), expected.end(), [&](const auto& e) {
        return EquallyFair(FairIn::Played, e.second, split.key);
      });
      EXPECT_EQ(split.equallyFair, alike);
    }
  }
}

// A, B, C, D with shooter ratings 9, 8, 1 and 2: A+C against B+D is even,
// A+D against B+C 2 apart, A+B against C+D 14 apart.
std::vector<PickPlayer> FourPlayers() {
  return {Player(1, "A", 3, 9, 7), Player(2, "B", 6, 8, 1), Player(3, "C", 0, 1, 4),
          Player(4, "D", 2, 2, 9)};
}

TEST(FreshRanking, TheAllowanceIsTwoPointsAndNeverMore) {
  PickRequest request;
  request.players = FourPlayers();
  // The even split kept: the one 2 apart is fresh and taken, and said.
  request.recent = {KeptOf(request.players, SlotsOf(request.players, {"A", "C"}))};
  TeamPick pick = PickTeams(request, 3);
  EXPECT_EQ(pick.alpha.players.size(), 2u);
  EXPECT_EQ(pick.alpha.totals[1], 11);  // A+D against B+C
  EXPECT_EQ(pick.key.categoryGap, 2);
  EXPECT_TRUE(pick.staysFresh);
  EXPECT_FALSE(pick.recent);
  EXPECT_EQ(StandingText(pick),
            "Less fair than the best: Team Shooter 2 apart instead of even: the fairest teams "
            "were all played in the last 10 games");
  // Both kept: A+B is fresh but 14 apart, too far; the even split comes
  // back, as it was kept longest ago.
  request.recent.push_back(KeptOf(request.players, SlotsOf(request.players, {"A", "D"})));
  pick = PickTeams(request, 3);
  EXPECT_EQ(pick.key.categoryGap, 0);
  EXPECT_TRUE(pick.recent);
  EXPECT_FALSE(pick.staysFresh);
  EXPECT_EQ(StandingText(pick), "No other split is as fair; played recently");
}

TEST(FreshRanking, TenKeptSplitsHoldingEveryFairestOneUseTheAllowanceAndSayIt) {
  // Ten players; the history holds every split of the best gap, the rest
  // of the ten being the least fair splits.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int32_t> rating(0, 15);
  for (int attempt = 0; attempt < 200; ++attempt) {
    PickRequest request;
    for (int slot = 1; slot <= 10; ++slot)
      request.players.push_back(
          Player(slot, "P" + std::to_string(slot), rating(rng), rating(rng), rating(rng)));
    const SplitRanking plain = RankSplits(request, 1);
    const int32_t bestGap = plain.best.categoryGap;
    std::vector<uint16_t> fairest, worst;
    for (const RankedSplit& split : plain.splits)
      if (split.key.categoryGap == bestGap) fairest.push_back(split.alphaSlots);
    if (fairest.size() < 3 || fairest.size() > 8) continue;
    for (size_t i = plain.splits.size(); fairest.size() + worst.size() < 10; --i)
      worst.push_back(plain.splits[i - 1].alphaSlots);
    for (const uint16_t slots : worst) request.recent.push_back(KeptOf(request.players, slots));
    for (const uint16_t slots : fairest) request.recent.push_back(KeptOf(request.players, slots));
    ASSERT_EQ(request.recent.size(), kRecentSplitCount);

    const SplitRanking ranking = RankSplits(request, 2);
    const TeamPick pick = PickAt(ranking, 0);
    EXPECT_EQ(pick.key.categoryGap, bestGap + 2);
    EXPECT_FALSE(pick.recent);
    EXPECT_TRUE(pick.staysFresh);
    EXPECT_EQ(pick.GapAboveBest(), 2);
    EXPECT_NE(StandingText(pick).find("the fairest teams were all played in the last 10 games"),
              std::string::npos)
        << StandingText(pick);
    // "Another" walks the fresh ones of that gap, then the fairest again,
    // the one kept longest ago first.
    size_t at = 0;
    while (ranking.splits[at].staysFresh) at = NextPickIndex(ranking, at);
    EXPECT_EQ(ranking.splits[at].key.categoryGap, bestGap);
    EXPECT_TRUE(ranking.splits[at].recent);
    EXPECT_EQ(ranking.splits[at].alphaSlots, fairest.front());
    return;
  }
  FAIL() << "no roster with a few fairest splits found";
}

TEST(Teammates, CountsPairsOnTheSameTeamByNameOverAnyGames) {
  const std::vector<PickPlayer> players = {Player(1, "A", 0, 0, 0), Player(2, "B", 0, 0, 0),
                                           Player(3, "C", 0, 0, 0), Player(4, "D", 0, 0, 0),
                                           Player(5, "E", 0, 0, 0), Player(6, "F", 0, 0, 0)};
  std::vector<KeptSplit> games(3);
  games[0].sides[0] = {"A", "B", "C"};
  games[0].sides[1] = {"D", "E", "F"};
  games[1].sides[0] = {"A", "B", "D"};
  games[1].sides[1] = {"C", "E", "F"};
  games[1].category = RatingCategory::Strategy;  // any category counts
  games[2].sides[0] = {"B", "A", "X"};
  games[2].sides[1] = {"F", "C", "D"};  // X is not playing now
  const std::vector<int32_t> counts = TeammateCounts(players, games);
  const auto at = [&](size_t i, size_t j) { return counts[i * players.size() + j]; };
  EXPECT_EQ(at(0, 1), 3);  // A and B, every game
  EXPECT_EQ(at(1, 0), 3);
  EXPECT_EQ(at(4, 5), 2);  // E and F
  EXPECT_EQ(at(2, 5), 2);  // C and F
  EXPECT_EQ(at(0, 2), 1);  // A and C
  EXPECT_EQ(at(0, 4), 0);  // A and E, never
  EXPECT_EQ(at(3, 3), 0);
  // A+B+C: AB 3 games (4), AC 1 (1), BC 1 (1).
  EXPECT_EQ(TeamCost(counts, players.size(), 0b000111), 6);
  // The tables agree with the plain sum on every team.
  const TeammateCosts costs(counts, players.size());
  for (uint32_t team = 0; team < 64; ++team)
    EXPECT_EQ(costs.Of(team), TeamCost(counts, players.size(), team)) << team;
}

TEST(Teammates, TablesAgreeForSixteenPlayers) {
  std::mt19937 rng(3);
  const size_t n = 16;
  std::vector<int32_t> counts(n * n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) counts[i * n + j] = counts[j * n + i] = rng() % 11;
  const TeammateCosts costs(counts, n);
  for (int round = 0; round < 2000; ++round) {
    const uint32_t team = rng() & 0xFFFF;
    EXPECT_EQ(costs.Of(team), TeamCost(counts, n, team)) << team;
  }
}

}  // namespace
}  // namespace parivo
