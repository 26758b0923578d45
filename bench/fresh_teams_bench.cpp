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
// Each evening is played twice, with the same draws: without results, and
// with a result recorded two hours after every keep, as a group that
// records its games does; from the first result on, the learned ratings
// have their say among the fairest splits (ByModelChoice; --weight the
// weight of their expected gap, kLearnedGapWeight by default, 0 to leave
// them out, a large one for the closest split by the results alone). A
// game is 12 rounds,
// each won by Team Alpha with probability 1 / (1 + exp(-(true gap / 9 +
// luck))), a player's true skill the played grade plus a normal error of
// 2.5, luck one normal draw per game with standard deviation 0.5; its
// score is recorded.
//
//   fresh_teams_bench [--rosters N] [--fair-in played|all] [--weight W]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pick/pick_session.h"
#include "results/first_choice.h"
#include "results/rating_model.h"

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
  double above = 0;    // mean over the keeps
  int pair = 0;        // the most repeated pair's games together
  double others = 0;   // mean larger other gap
  double trueGap = 0;  // mean |true Alpha - true Beta| of the picked teams
};

// One evening's draws, the same for both arms.
struct EveningDraws {
  std::vector<double> truth;      // by slot - 1
  std::vector<uint64_t> numbers;  // pick numbers, one per keep
  std::vector<uint64_t> games;    // a game's own random source, one per keep
};

EveningDraws DrawEvening(const Roster& roster, std::mt19937_64& random) {
  EveningDraws draws;
  std::normal_distribution<double> error(0, 2.5);
  for (int slot = 1; slot <= kSlotCount; ++slot)
    draws.truth.push_back(roster.Rating(slot, kPlayed) + error(random));
  for (int keep = 0; keep < kKeeps; ++keep) {
    draws.numbers.push_back(random() >> 11);
    draws.games.push_back(random());
  }
  return draws;
}

// The score of 12 rounds between the picked teams (see above).
GameResult PlayGame(const TeamPick& pick, const KeptSplit& kept, const EveningDraws& draws,
                    int keep) {
  double gap = 0;
  for (const PickedPlayer& p : pick.alpha.players) gap += draws.truth[p.slot - 1];
  for (const PickedPlayer& p : pick.beta.players) gap -= draws.truth[p.slot - 1];
  std::mt19937_64 game(draws.games[keep]);
  const double luck = std::normal_distribution<double>(0, 0.5)(game);
  constexpr int kRounds = 12;
  const int alpha =
      std::binomial_distribution<int>(kRounds, 1 / (1 + std::exp(-(gap / 9 + luck))))(game);
  const GameOutcome outcome = alpha * 2 > kRounds   ? GameOutcome::AlphaWon
                              : alpha * 2 < kRounds ? GameOutcome::BetaWon
                                                    : GameOutcome::Draw;
  return {kept.when + std::chrono::hours{2}, kept.gameId, outcome,
          GameScore{alpha, kRounds - alpha}};
}

Evening PlayEvening(const Roster& roster, FairIn fairIn, const EveningDraws& draws,
                    bool withResults, double weight) {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  const std::chrono::sys_seconds start{std::chrono::seconds{1700000000}};
  std::set<std::pair<uint16_t, uint16_t>> splits;
  Evening evening;
  std::vector<std::vector<int>> together(kSlotCount + 1, std::vector<int>(kSlotCount + 1, 0));
  for (int keep = 0; keep < kKeeps; ++keep) {
    RulesDocument rules;
    rules.SetFairIn(fairIn);
    PickSession session(roster, kPlayed, std::move(rules), history, draws.numbers[keep]);
    if (withResults)
      session.SetFirstChoice(
          ByModelChoice(std::make_shared<CategoryModels>(history, results), weight));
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
    double trueGap = 0;
    for (const PickedPlayer& p : pick.alpha.players) trueGap += draws.truth[p.slot - 1];
    for (const PickedPlayer& p : pick.beta.players) trueGap -= draws.truth[p.slot - 1];
    evening.trueGap += std::abs(trueGap) / kKeeps;
    for (const PickedTeam* team : {&pick.alpha, &pick.beta})
      for (const PickedPlayer& a : team->players)
        for (const PickedPlayer& b : team->players)
          if (a.slot < b.slot) evening.pair = std::max(evening.pair, ++together[a.slot][b.slot]);
    history.push_back(session.Kept(start + std::chrono::days{keep}));
    if (withResults) results.push_back(PlayGame(pick, history.back(), draws, keep));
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
  double weight = kLearnedGapWeight;
  std::vector<FairIn> rankings = {FairIn::Played, FairIn::All};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rosters")) {
      rosters = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--fair-in") && FairInFromKey(argv[i + 1])) {
      rankings = {*FairInFromKey(argv[i + 1])};
    } else if (!std::strcmp(argv[i], "--weight")) {
      weight = std::atof(argv[i + 1]);
    } else {
      std::fprintf(stderr,
                   "usage: fresh_teams_bench [--rosters N] [--fair-in played|all] [--weight W]\n");
      return 2;
    }
  }
  for (const FairIn fairIn : rankings) {
    std::printf(
        "fair in %s: %d rosters per size, %d keeps one day apart; with results: a score "
        "after every keep, the learned gap's weight %.1f\n",
        std::string(FairInKey(fairIn)).c_str(), rosters, kKeeps, weight);
    std::printf(
        "players  results  distinct (mean, fewest)  above best (mean, most)  pair (mean)  "
        "others (mean)  true gap (mean)\n");
    for (const int players : {8, 10, 12, 14}) {
      std::mt19937_64 random(20250314 + players);
      std::vector<std::pair<Roster, EveningDraws>> evenings;
      for (int r = 0; r < rosters; ++r) {
        Roster roster = RandomRoster(players, random);
        EveningDraws draws = DrawEvening(roster, random);
        evenings.emplace_back(std::move(roster), std::move(draws));
      }
      for (const bool withResults : {false, true}) {
        double distinct = 0, above = 0, pair = 0, others = 0, trueGap = 0;
        int fewest = kKeeps, most = 0;
        for (const auto& [roster, draws] : evenings) {
          const Evening e = PlayEvening(roster, fairIn, draws, withResults, weight);
          distinct += e.distinct;
          fewest = std::min(fewest, e.distinct);
          above += e.above;
          most = std::max(most, e.mostAbove);
          pair += e.pair;
          others += e.others;
          trueGap += e.trueGap;
        }
        std::printf("%7d  %-7s  %8.2f  %6d          %8.2f  %6d          %8.2f     %8.2f  %10.2f\n",
                    players, withResults ? "every" : "none", distinct / rosters, fewest,
                    above / rosters, most, pair / rosters, others / rosters, trueGap / rosters);
      }
    }
    std::printf("16 players with rules: %.0f microseconds a pick\n\n", PickMicroseconds(fairIn));
  }
  return 0;
}
