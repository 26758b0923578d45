// Fresh teams over an evening: for each roster size, rosters whose three
// categories are drawn independently from 0..15 for every player; ten
// "Use these teams" one day apart, each through a real Pick Teams session
// with the history kept so far. Per size it prints
//   distinct   different splits among the 10 kept (mean and the fewest);
//   above      how far the played category's gap was above the best gap
//              the roster allows (mean and the most);
//   pair       the times the most repeated pair of teammates shared a team
//              in the 10 games (mean);
//   others     the larger of the other two categories' gaps (mean);
// and then the time of one pick of 16 players with rules and ten recent
// splits (mean over many picks), for both rankings.
//
//   fresh_teams_bench [--rosters N] [--fair-in played|all]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pick/pick_session.h"

namespace {

using namespace parivo;

constexpr RatingCategory kPlayed = RatingCategory::Shooter;
constexpr int kKeeps = 10;

Roster RandomRoster(int players, std::mt19937_64& random) {
  std::uniform_int_distribution<int32_t> rating(kMinRating, kMaxRating);
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot <= players);
    roster.SetName(slot, "P" + std::to_string(slot));
    for (RatingCategory c : kAllCategories) roster.SetRating(slot, c, rating(random));
  }
  roster.SelectCategory(kPlayed);
  return roster;
}

struct Evening {
  int distinct = 0;
  int mostAbove = 0;
  double above = 0;   // mean over the keeps
  int pair = 0;       // the most repeated pair's games together
  double others = 0;  // mean larger other gap
};

Evening PlayEvening(const Roster& roster, FairIn fairIn, std::mt19937_64& random) {
  std::vector<KeptSplit> history;
  const std::chrono::sys_seconds start{std::chrono::seconds{1700000000}};
  std::set<std::pair<uint16_t, uint16_t>> splits;
  Evening evening;
  std::vector<std::vector<int>> together(kSlotCount + 1, std::vector<int>(kSlotCount + 1, 0));
  for (int keep = 0; keep < kKeeps; ++keep) {
    RulesDocument rules;
    rules.SetFairIn(fairIn);
    PickSession session(roster, kPlayed, std::move(rules), history, random() >> 11);
    const TeamPick pick = session.Current();
    const RankedSplit& shown = session.Ranking().splits[session.Position()];
    splits.insert(std::minmax(shown.alphaSlots, shown.betaSlots));
    // The best gap the roster allows, whatever the history.
    int32_t bestGap = pick.best.categoryGap;
    for (const RankedSplit& split : session.Ranking().splits)
      bestGap = std::min(bestGap, split.key.categoryGap);
    const int above = pick.key.categoryGap - bestGap;
    evening.mostAbove = std::max(evening.mostAbove, above);
    evening.above += above / double(kKeeps);
    int32_t otherMax = 0;
    for (RatingCategory c : kAllCategories) {
      if (c == kPlayed) continue;
      const size_t i = static_cast<size_t>(c);
      otherMax = std::max(otherMax, std::abs(pick.alpha.totals[i] - pick.beta.totals[i]));
    }
    evening.others += otherMax / double(kKeeps);
    for (const PickedTeam* team : {&pick.alpha, &pick.beta})
      for (const PickedPlayer& a : team->players)
        for (const PickedPlayer& b : team->players)
          if (a.slot < b.slot) evening.pair = std::max(evening.pair, ++together[a.slot][b.slot]);
    history.push_back(session.Kept(start + std::chrono::days{keep}));
  }
  evening.distinct = static_cast<int>(splits.size());
  return evening;
}

double PickMicroseconds(FairIn fairIn) {
  std::mt19937_64 random(7);
  Roster roster = RandomRoster(kSlotCount, random);
  PickRules rules;
  rules.together = {{2, 5, 11}};
  rules.apart = {{1, 7}};
  rules.fairIn = fairIn;
  // Ten recent splits from earlier picks of the same roster.
  std::vector<KeptSplit> history;
  for (int keep = 0; keep < kKeeps; ++keep) {
    PickSession session(roster, kPlayed, rules, history, random() >> 11);
    history.push_back(session.Kept(std::chrono::sys_seconds{std::chrono::days{keep}}));
  }
  PickRequest request;
  request.players = ActivePickPlayers(roster);
  request.category = kPlayed;
  request.rules = rules;
  request.recent = RecentSplits(history);
  constexpr int kRounds = 2000;
  size_t sink = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    sink += PickAt(RankSplits(request, static_cast<uint64_t>(round)), 0).alpha.players.size();
  const auto end = std::chrono::steady_clock::now();
  if (sink == 0) std::puts("");
  return std::chrono::duration<double, std::micro>(end - begin).count() / kRounds;
}

}  // namespace

int main(int argc, char** argv) {
  int rosters = 24;
  std::vector<FairIn> rankings = {FairIn::Played, FairIn::All};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rosters")) {
      rosters = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--fair-in") && FairInFromKey(argv[i + 1])) {
      rankings = {*FairInFromKey(argv[i + 1])};
    } else {
      std::fprintf(stderr, "usage: fresh_teams_bench [--rosters N] [--fair-in played|all]\n");
      return 2;
    }
  }
  for (const FairIn fairIn : rankings) {
    std::printf("fair in %s: %d rosters per size, %d keeps one day apart\n",
                std::string(FairInKey(fairIn)).c_str(), rosters, kKeeps);
    std::printf(
        "players  distinct (mean, fewest)  above best (mean, most)  pair (mean)  "
        "others (mean)\n");
    for (const int players : {8, 10, 12, 14}) {
      std::mt19937_64 random(20250314 + players);
      double distinct = 0, above = 0, pair = 0, others = 0;
      int fewest = kKeeps, most = 0;
      for (int r = 0; r < rosters; ++r) {
        const Roster roster = RandomRoster(players, random);
        const Evening e = PlayEvening(roster, fairIn, random);
        distinct += e.distinct;
        fewest = std::min(fewest, e.distinct);
        above += e.above;
        most = std::max(most, e.mostAbove);
        pair += e.pair;
        others += e.others;
      }
      std::printf("%7d  %8.2f  %6d          %8.2f  %6d          %8.2f     %8.2f\n", players,
                  distinct / rosters, fewest, above / rosters, most, pair / rosters,
                  others / rosters);
    }
    std::printf("16 players with rules: %.0f microseconds a pick\n\n", PickMicroseconds(fairIn));
  }
  return 0;
}
