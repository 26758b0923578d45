// How much the learned ratings help: game nights of simulated groups, each
// played three times from the same start, with the same draws:
//   typed   the grades the organiser typed, never changed;
//   learned the typed grades, each night's result recorded and every
//           suggested rating applied before the next pick;
//   true    the players' true skills, rounded.
// A group is 10 players with true skills drawn uniformly from 0..15; a
// typed grade is the true skill plus a normal error (standard deviation
// 2.5), rounded and clamped to 0..15. The other two categories are rated
// too, as users' rosters are: drawn uniformly from 0..15 for each player
// (--roster independent, the default) or the played category's typed
// grade plus a normal error of 3, rounded and clamped (--roster
// correlated). Every group is played with both rankings of a pick: fair
// in all three categories (as before) and fair in the category played. Each night a Pick Teams
// session picks and keeps a split (preferring teams not among the last 10 kept; with results, the
// learned ratings have their say among equally fair splits, ByModelChoice), and Team Alpha wins
// with probability 1 / (1 + exp(-(true Alpha - true Beta) / 4)). The figure is the mean true gap
// |true Alpha - true Beta| of the picked teams over games 1-10, 21-30 and 51-60, with the number of
// different splits among those 10 (learned nights: the mean over the groups and the fewest of any
// group), and the fewest different splits in any 10 nights running, with the share of such
// stretches below 9. For the learned nights it also gives how far the model expected the picked
// teams' true gap to be from its estimate (the root of the gap's variance, averaged as a mean
// square) against how far it was: the model is as sure as it should be when the two agree, and then
// only more evidence per game can make it surer; and the favourite's stated chance to win against
// how often it won, the stated chance of a draw against how often the game was drawn. For every arm
// it prints the most repeated pair of teammates in each window of 10 nights and the other
// categories' larger gap, so that a pick that learns cannot quietly stop mixing teams.
//
// The game played:
//   --scores 0        the winner as above, and only the winner recorded;
//   --scores 1        a game of 12 rounds, each won by Team Alpha with probability
//                     1 / (1 + exp(-(true gap / 9 + luck))), luck one normal draw per game
//                     with standard deviation 0.5; its score recorded, 6:6 a draw;
//   --scores winner   the same game of 12 rounds with only its winner recorded (or a draw):
//                     what the score adds over its winner alone.
// The game is the same whatever the model's constants are: they are what is tuned against it.
//
// What-ifs, for the learned nights only:
//   --recent K        only the last K kept splits count as recent (0: the
//                     pick no longer prefers teams not kept recently);
//   --weight W        the weight of the model's expected true gap against
//                     the teammates and the other categories (ByModelChoice);
//   --choice expected among the fairest splits, the one with the smallest
//                     expected true gap E|N(mean, variance)| by the model,
//                     each split with its own variance, the teammates and
//                     the other categories left out.
//
//   results_simulation [--groups N] [--scale S] [--prior-sd D] [--sure P] [--hand H]
//                      [--round-scale R] [--score-luck L] [--scores 0|1|winner]
//                      [--closest 0|1] [--weight W] [--recent K] [--choice closest|expected]
//                      [--roster independent|correlated] [--fair-in all|played|both]
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pick/pick_session.h"
#include "results/first_choice.h"
#include "results/rating_model.h"
#include "results/rating_review.h"

namespace {

using namespace parivo;

constexpr int kPlayers = 10;
constexpr int kNights = 60;
constexpr RatingCategory kCategory = RatingCategory::Shooter;

enum class Policy { Typed, Learned, True };

// What a night's game is and what of it is recorded (see --scores above).
enum class Game { Winner, RoundsScore, RoundsWinner };

// The nights measured, from 1.
constexpr std::array<std::pair<int, int>, 3> kWindows = {{{1, 10}, {21, 30}, {51, 60}}};

struct Options {
  int groups = 200;
  ModelConstants constants;
  bool closest = true;                // learned nights: the model chooses among the fairest splits
  double weight = kLearnedGapWeight;  // learned nights: the weight of the model's expected gap
  size_t recent = kRecentSplitCount;  // learned nights: kept splits that count as recent
  bool expected = false;              // learned nights: choose by the expected true gap
  bool correlated = false;            // the other categories follow the played one
  std::vector<FairIn> rankings = {FairIn::All, FairIn::Played};
  FairIn fairIn = FairIn::Played;
  Game game = Game::Winner;
};

// The game of rounds: each round is won by Team Alpha with probability
// 1 / (1 + exp(-(gap / kGameRoundScale + luck))), where luck is one normal
// draw per game with standard deviation kGameLuck. Fixed, whatever the
// model assumes: the model's constants are tuned against it, never it
// against the model.
constexpr int kRounds = 12;
constexpr double kGameRoundScale = 9;
constexpr double kGameLuck = 0.5;

struct Group {
  std::vector<double> truth;
  std::vector<int32_t> typed;
  std::vector<std::array<int32_t, 2>> others;  // the other two categories' ratings
  std::vector<uint64_t> pickDraws;             // one per night: the picker's choice among equals
  std::vector<double> winDraws;                // one per night: uniform 0..1 for the winner
};

Group MakeGroup(std::mt19937_64& random, bool correlated) {
  Group group;
  std::uniform_real_distribution<double> skill(0, 15), unit(0, 1);
  std::normal_distribution<double> error(0, 2.5), otherError(0, 3);
  std::uniform_int_distribution<int32_t> rating(0, 15);
  for (int p = 0; p < kPlayers; ++p) {
    group.truth.push_back(skill(random));
    group.typed.push_back(
        static_cast<int32_t>(std::clamp(std::lround(group.truth.back() + error(random)), 0L, 15L)));
    std::array<int32_t, 2> others{};
    for (int32_t& other : others)
      other = correlated ? static_cast<int32_t>(std::clamp(
                               std::lround(group.typed.back() + otherError(random)), 0L, 15L))
                         : rating(random);
    group.others.push_back(others);
  }
  for (int night = 0; night < kNights; ++night) {
    group.pickDraws.push_back(random() & kLargestPickNumber);
    group.winDraws.push_back(unit(random));
  }
  return group;
}

CategoryRatings::Side SideOf(const SplitRanking& ranking, uint16_t slots) {
  CategoryRatings::Side side;
  const size_t index = static_cast<size_t>(ranking.category);
  for (const PickPlayer& p : ranking.players)
    if (slots & (1u << (p.slot - 1)))
      side.emplace_back(PlayerKey::OfSlot(p.slot), p.ratings[index]);
  return side;
}

// Among the splits as fair as the first and, like it, recent or not, the
// one with the smallest expected true gap by the model.
PickSession::FirstChoice ExpectedGapChoice(std::shared_ptr<CategoryModels> models) {
  if (!models->HasResults()) return {};
  return [models](const SplitRanking& ranking) {
    const CategoryRatings& model = models->Of(ranking.category);
    size_t best = 0;
    double bestGap = 0;
    for (size_t i = 0; CanComeFirst(ranking, i); ++i) {
      const RankedSplit& split = ranking.splits[i];
      const CategoryRatings::GapEstimate gap =
          model.Gap(SideOf(ranking, split.alphaSlots), SideOf(ranking, split.betaSlots));
      const double expected = ExpectedAbsoluteGap(gap.mean, gap.variance);
      if (i == 0 || expected < bestGap) {
        best = i;
        bestGap = expected;
      }
    }
    return PickSession::ChosenFirst{best, FirstChosenBy::Closest};
  };
}

// The chance line states three chances, a draw its own outcome, so the
// favourite's stated chance to win is held against the share of games it
// won, a draw being no win, and the stated chance of a draw against the
// share drawn. (Counting a draw as half a win would hold a chance that
// leaves draws out against an expected score.) Where no game was drawn the
// model states no draw, and its two chances add up to 1.
struct Night {
  double gap = 0;           // the picked teams' true gap
  double expectedSq = 0;    // learned: the model's variance of that gap
  double actualSq = 0;      // learned: (true gap - estimated gap)^2
  uint32_t split = 0;       // the picked split: both teams' slot masks
  double favourite = 0;     // learned: the model's stated chance of the favourite to win
  double favouriteWon = 0;  // learned: 1 when the favourite won
  double draw = 0;          // learned: the model's stated chance of a draw
  double drawn = 0;         // learned: 1 when the game was drawn
  double otherMax = 0;      // the larger of the other two categories' gaps
  bool drawStated = false;  // learned: a draw chance was stated (a game had been drawn)
};

std::vector<Night> PlayNights(const Group& group, Policy policy, const Options& options) {
  const ModelConstants& constants = options.constants;
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot <= kPlayers);
    for (RatingCategory c : kAllCategories) roster.SetRating(slot, c, 0);
  }
  for (int p = 0; p < kPlayers; ++p) {
    roster.SetName(p + 1, "Player" + std::to_string(p + 1));
    roster.SetRating(p + 1, RatingCategory::Other, group.others[p][0]);
    roster.SetRating(p + 1, RatingCategory::Strategy, group.others[p][1]);
    roster.SetRating(p + 1, kCategory,
                     policy == Policy::True ? static_cast<int32_t>(std::lround(group.truth[p]))
                                            : group.typed[p]);
  }
  roster.SelectCategory(kCategory);
  const bool learned = policy == Policy::Learned;
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  std::vector<Night> nights;
  const std::chrono::sys_seconds start{std::chrono::seconds{1700000000}};
  for (int night = 0; night < kNights; ++night) {
    const size_t recent = learned ? std::min(options.recent, history.size()) : history.size();
    const std::vector<KeptSplit> sessionHistory(history.end() - static_cast<std::ptrdiff_t>(recent),
                                                history.end());
    PickRules rules;
    rules.fairIn = options.fairIn;
    PickSession session(roster, kCategory, rules, sessionHistory, group.pickDraws[night]);
    const auto models = std::make_shared<CategoryModels>(history, results, constants);
    if (learned && options.closest)
      session.SetFirstChoice(options.expected ? ExpectedGapChoice(models)
                                              : ByModelChoice(models, options.weight));
    const TeamPick pick = session.Current();
    const RankedSplit& shown = session.Ranking().splits[session.Position()];
    const KeptSplit kept = session.Kept(start + std::chrono::days{night});
    history.push_back(kept);
    Night result;
    OutcomeChances chances;
    CategoryRatings::Side alpha, beta;
    for (const PickedPlayer& p : pick.alpha.players) {
      result.gap += group.truth[p.slot - 1];
      alpha.emplace_back(PlayerKey::OfSlot(p.slot), p.rating);
    }
    for (const PickedPlayer& p : pick.beta.players) {
      result.gap -= group.truth[p.slot - 1];
      beta.emplace_back(PlayerKey::OfSlot(p.slot), p.rating);
    }
    if (learned && models->HasResults()) {
      const CategoryRatings::GapEstimate estimate = models->Of(kCategory).Gap(alpha, beta);
      result.expectedSq = estimate.variance;
      result.actualSq = (result.gap - estimate.mean) * (result.gap - estimate.mean);
      chances = models->Of(kCategory).Chances(alpha, beta);
    }
    const double gap = result.gap;
    result.gap = std::abs(gap);
    result.split = std::min(shown.alphaSlots, shown.betaSlots) << 16 |
                   std::max(shown.alphaSlots, shown.betaSlots);
    for (const RatingCategory c : {RatingCategory::Other, RatingCategory::Strategy}) {
      const size_t i = static_cast<size_t>(c);
      result.otherMax =
          std::max<double>(result.otherMax, std::abs(pick.alpha.totals[i] - pick.beta.totals[i]));
    }
    nights.push_back(result);
    if (!learned) continue;
    if (options.game != Game::Winner) {
      std::mt19937_64 game(std::bit_cast<uint64_t>(group.winDraws[night]));
      const double luck = std::normal_distribution<double>(0, kGameLuck)(game);
      std::binomial_distribution<int> rounds(kRounds,
                                             1 / (1 + std::exp(-(gap / kGameRoundScale + luck))));
      const int alpha = rounds(game);
      const GameScore score{alpha, kRounds - alpha};
      const GameOutcome outcome = score.alpha > score.beta   ? GameOutcome::AlphaWon
                                  : score.alpha < score.beta ? GameOutcome::BetaWon
                                                             : GameOutcome::Draw;
      results.push_back({kept.when + std::chrono::hours{3}, kept.gameId, outcome,
                         options.game == Game::RoundsScore ? std::optional{score} : std::nullopt});
    } else {
      const bool alphaWon = group.winDraws[night] < 1 / (1 + std::exp(-gap / 4));
      results.push_back({kept.when + std::chrono::hours{3}, kept.gameId,
                         alphaWon ? GameOutcome::AlphaWon : GameOutcome::BetaWon, std::nullopt});
    }
    if (models->HasResults()) {
      const GameOutcome outcome = results.back().outcome;
      const bool alphaFavoured = chances.alpha >= chances.beta;
      Night& stated = nights.back();
      stated.favourite = std::max(chances.alpha, chances.beta);
      stated.favouriteWon =
          outcome == (alphaFavoured ? GameOutcome::AlphaWon : GameOutcome::BetaWon) ? 1 : 0;
      stated.draw = chances.draw;
      stated.drawn = outcome == GameOutcome::Draw ? 1 : 0;
      stated.drawStated = models->Of(kCategory).HasDraws();
    }
    for (const RatingReview& review :
         SuggestedRatings(ReviewRatings(roster, history, results, constants)))
      ApplySuggestion(roster, review);
  }
  return nights;
}

constexpr int kStretch = 10;        // nights in a stretch whose splits should all differ
constexpr size_t kFewDistinct = 9;  // a stretch of 10 nights with fewer different splits

// The most games any two players shared a team over nights first..last
// (from 1).
int MostRepeatedPair(const std::vector<Night>& nights, int first, int last) {
  std::array<std::array<int, kSlotCount>, kSlotCount> together{};
  int most = 0;
  for (int n = first - 1; n < last; ++n) {
    for (const uint32_t team : {nights[n].split >> 16, nights[n].split & 0xFFFFu})
      for (int a = 0; a < kSlotCount; ++a)
        for (int b = a + 1; b < kSlotCount; ++b)
          if ((team >> a & 1) && (team >> b & 1)) most = std::max(most, ++together[a][b]);
  }
  return most;
}

// The number of different splits over nights first..last (from 1).
size_t DistinctSplits(const std::vector<Night>& nights, int first, int last) {
  std::set<uint32_t> splits;
  for (int n = first - 1; n < last; ++n) splits.insert(nights[n].split);
  return splits.size();
}

struct Totals {
  std::vector<Night> sums = std::vector<Night>(kNights);
  std::array<double, 3> distinct{};  // different splits in each window, summed over groups
  std::array<double, 3> pair{};      // the most repeated pair in each window, summed over groups
  std::array<size_t, 3> fewestDistinct = {kStretch, kStretch, kStretch};  // of any group
  // Every stretch of kStretch nights running, of every group.
  size_t stretches = 0, fewStretches = 0, fewestInStretch = kStretch;

  // Games before the category's first draw, which state no draw chance:
  // their number and how many were drawn.
  std::array<double, 2> drawUnstated{};
  // The stated draw chance in bins of 0.05 (the last 0.30 and up): games,
  // stated and drawn summed, and every game's (stated, drawn) for Brier.
  std::array<std::array<double, 3>, 7> drawBins{};
  std::vector<std::pair<double, double>> drawCalls;

  void Add(const std::vector<Night>& nights) {
    for (int n = 1; n < kNights; ++n) {  // night 1 has no model yet
      if (!nights[n].drawStated) {
        drawUnstated[0] += 1;
        drawUnstated[1] += nights[n].drawn;
        continue;
      }
      const size_t bin = std::min<size_t>(static_cast<size_t>(nights[n].draw / 0.05), 6);
      drawBins[bin][0] += 1;
      drawBins[bin][1] += nights[n].draw;
      drawBins[bin][2] += nights[n].drawn;
      drawCalls.emplace_back(nights[n].draw, nights[n].drawn);
    }
    for (size_t w = 0; w < kWindows.size(); ++w) {
      const size_t count = DistinctSplits(nights, kWindows[w].first, kWindows[w].second);
      distinct[w] += static_cast<double>(count);
      pair[w] += MostRepeatedPair(nights, kWindows[w].first, kWindows[w].second);
      fewestDistinct[w] = std::min(fewestDistinct[w], count);
    }
    for (int first = 1; first + kStretch - 1 <= kNights; ++first) {
      const size_t count = DistinctSplits(nights, first, first + kStretch - 1);
      ++stretches;
      fewStretches += count < kFewDistinct;
      fewestInStretch = std::min(fewestInStretch, count);
    }
    for (int n = 0; n < kNights; ++n) {
      sums[n].gap += nights[n].gap;
      sums[n].expectedSq += nights[n].expectedSq;
      sums[n].actualSq += nights[n].actualSq;
      sums[n].favourite += nights[n].favourite;
      sums[n].favouriteWon += nights[n].favouriteWon;
      sums[n].draw += nights[n].draw;
      sums[n].drawn += nights[n].drawn;
      sums[n].otherMax += nights[n].otherMax;
    }
  }
  // The mean over nights first..last (from 1) of one field.
  double Mean(double Night::*field, int first, int last, int groups) const {
    double total = 0;
    for (int night = first - 1; night < last; ++night) total += sums[night].*field;
    return total / ((last - first + 1) * groups);
  }
};

constexpr const char* kUsage =
    "usage: results_simulation [--groups N] [--scale S] [--prior-sd D] [--sure P] [--hand H]\n"
    "                          [--round-scale R] [--score-luck L] [--scores 0|1|winner]\n"
    "                          [--closest 0|1] [--weight W] [--recent K] [--choice "
    "closest|expected]\n"
    "                          [--roster independent|correlated] [--fair-in all|played|both]\n"
    "  --scores 0       a winner by the logistic of the true gap / 4, recorded (the default)\n"
    "  --scores 1       a game of 12 rounds with a luck of its own, its score recorded\n"
    "  --scores winner  the same game of 12 rounds, only its winner (or a draw) recorded\n";

const char* GameName(Game game) {
  switch (game) {
    case Game::Winner:
      return "the winner recorded";
    case Game::RoundsScore:
      return "12 rounds, the score recorded";
    case Game::RoundsWinner:
      return "12 rounds, only the winner recorded";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  ModelConstants& constants = options.constants;
  if (argc % 2 == 0) {
    // An option without its value, or --help.
    const bool help = !std::strcmp(argv[argc - 1], "--help");
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* name = argv[i];
    const char* text = argv[i + 1];
    const double value = std::atof(text);
    if (!std::strcmp(name, "--groups"))
      options.groups = static_cast<int>(value);
    else if (!std::strcmp(name, "--scale"))
      constants.scale = value;
    else if (!std::strcmp(name, "--prior-sd"))
      constants.priorSd = value;
    else if (!std::strcmp(name, "--sure"))
      constants.sureChance = value;
    else if (!std::strcmp(name, "--hand"))
      constants.handChange = value;
    else if (!std::strcmp(name, "--round-scale"))
      constants.roundScale = value;
    else if (!std::strcmp(name, "--score-luck"))
      constants.scoreLuck = value;
    else if (!std::strcmp(name, "--scores") &&
             (!std::strcmp(text, "0") || !std::strcmp(text, "1") || !std::strcmp(text, "winner")))
      options.game = !std::strcmp(text, "0")   ? Game::Winner
                     : !std::strcmp(text, "1") ? Game::RoundsScore
                                               : Game::RoundsWinner;
    else if (!std::strcmp(name, "--weight"))
      options.weight = value;
    else if (!std::strcmp(name, "--closest"))
      options.closest = value != 0;
    else if (!std::strcmp(name, "--recent"))
      options.recent = static_cast<size_t>(value);
    else if (!std::strcmp(name, "--roster") &&
             (!std::strcmp(text, "independent") || !std::strcmp(text, "correlated")))
      options.correlated = !std::strcmp(text, "correlated");
    else if (!std::strcmp(name, "--choice") &&
             (!std::strcmp(text, "closest") || !std::strcmp(text, "expected")))
      options.expected = !std::strcmp(text, "expected");
    else if (!std::strcmp(name, "--fair-in") &&
             (!std::strcmp(text, "all") || !std::strcmp(text, "played") ||
              !std::strcmp(text, "both")))
      options.rankings = !std::strcmp(text, "all")      ? std::vector{FairIn::All}
                         : !std::strcmp(text, "played") ? std::vector{FairIn::Played}
                                                        : std::vector{FairIn::All, FairIn::Played};
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  std::printf("other categories: %s; game: %s\n",
              options.correlated ? "the played grade plus an error of 3" : "independent, 0..15",
              GameName(options.game));
  for (const FairIn fairIn : options.rankings) {
    options.fairIn = fairIn;
    std::mt19937_64 random(20250314);
    Totals typed, learned, truth;
    for (int g = 0; g < options.groups; ++g) {
      const Group group = MakeGroup(random, options.correlated);
      typed.Add(PlayNights(group, Policy::Typed, options));
      learned.Add(PlayNights(group, Policy::Learned, options));
      truth.Add(PlayNights(group, Policy::True, options));
    }
    const int groups = options.groups;
    std::printf(
        "fair in %s: %d groups of %d players, %d nights; model: scale %.2f, prior sd %.2f, "
        "sure %.2f, hand change %.2f, round scale %.2f, score luck %.2f\n",
        std::string(FairInKey(fairIn)).c_str(), groups, kPlayers, kNights, constants.scale,
        constants.priorSd, constants.sureChance, constants.handChange, constants.roundScale,
        constants.scoreLuck);
    if (options.recent != kRecentSplitCount || options.expected)
      std::printf("learned nights: the last %zu kept splits count as recent; %s\n", options.recent,
                  options.expected ? "smallest expected true gap" : "closest by the model");
    std::printf(
        "games   typed  learned  true   learned/typed   model's error: expected  actual   "
        "distinct splits (learned): mean fewest   favourite: stated  won     draw: stated  "
        "drawn\n");
    for (size_t w = 0; w < kWindows.size(); ++w) {
      const auto [first, last] = kWindows[w];
      const double t = typed.Mean(&Night::gap, first, last, groups),
                   l = learned.Mean(&Night::gap, first, last, groups),
                   r = truth.Mean(&Night::gap, first, last, groups);
      // Night 1 has no results, so no model, yet.
      const int from = std::max(first, 2);
      const double expected = std::sqrt(learned.Mean(&Night::expectedSq, from, last, groups)),
                   actual = std::sqrt(learned.Mean(&Night::actualSq, from, last, groups));
      std::printf(
          "%2d-%-2d   %5.2f  %5.2f    %5.2f  %5.2f           %5.2f    %5.2f"
          "                             %5.2f  %2zu              %5.3f  %5.3f   %5.3f  %5.3f\n",
          first, last, t, l, r, l / t, expected, actual, learned.distinct[w] / groups,
          learned.fewestDistinct[w], learned.Mean(&Night::favourite, from, last, groups),
          learned.Mean(&Night::favouriteWon, from, last, groups),
          learned.Mean(&Night::draw, from, last, groups),
          learned.Mean(&Night::drawn, from, last, groups));
    }
    // The stated draw chance against the share drawn, and its Brier score
    // against a constant guess of the share drawn over the same games; the
    // games before the first draw, which state none, apart.
    double drawnAll = 0, brier = 0, constant = 0;
    for (const auto& [said, drawn] : learned.drawCalls) drawnAll += drawn;
    const double calls = static_cast<double>(std::max<size_t>(learned.drawCalls.size(), 1)),
                 rate = drawnAll / calls;
    for (const auto& [said, drawn] : learned.drawCalls) {
      brier += (said - drawn) * (said - drawn) / calls;
      constant += (rate - drawn) * (rate - drawn) / calls;
    }
    std::printf(
        "draw: %.0f games before the first draw, %.3f of them drawn; stated in %zu: Brier "
        "%.5f, constant %.3f: %.5f; by stated chance:",
        learned.drawUnstated[0], learned.drawUnstated[1] / std::max(learned.drawUnstated[0], 1.0),
        learned.drawCalls.size(), brier, rate, constant);
    for (size_t b = 0; b < learned.drawBins.size(); ++b)
      if (learned.drawBins[b][0] > 0)
        std::printf("  %.2f+ n=%.0f %.3f/%.3f", 0.05 * static_cast<double>(b),
                    learned.drawBins[b][0], learned.drawBins[b][1] / learned.drawBins[b][0],
                    learned.drawBins[b][2] / learned.drawBins[b][0]);
    std::printf("\n");
    for (const auto& [name, totals] :
         {std::pair{"typed", &typed}, std::pair{"learned", &learned}, std::pair{"true", &truth}})
      std::printf(
          "any %d nights running (%s): fewest distinct splits %zu; %.2f %% of the %zu "
          "stretches below %zu\n",
          kStretch, name, totals->fewestInStretch,
          100.0 * static_cast<double>(totals->fewStretches) /
              static_cast<double>(totals->stretches),
          totals->stretches, kFewDistinct);
    // Whether the teams stay mixed and the other categories balanced, in
    // every arm: the learned ratings must not buy the played category's
    // fairness with the same teammates night after night.
    std::printf("most repeated pair of 10 / other categories' larger gap:");
    for (size_t w = 0; w < kWindows.size(); ++w) {
      std::printf("  %d-%d", kWindows[w].first, kWindows[w].second);
      for (const auto& [name, totals] :
           {std::pair{"typed", &typed}, std::pair{"learned", &learned}, std::pair{"true", &truth}})
        std::printf(" %s %.2f / %.2f", name, totals->pair[w] / groups,
                    totals->Mean(&Night::otherMax, kWindows[w].first, kWindows[w].second, groups));
      std::printf(";");
    }
    std::printf("\n\n");
  }
  return 0;
}
