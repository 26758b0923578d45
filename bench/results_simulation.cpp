// How much the learned ratings help: game nights of simulated groups, each
// played three times from the same start, with the same draws:
//   typed   the grades the organiser typed, never changed;
//   learned the typed grades, each night's result recorded and every
//           suggested rating applied before the next pick;
//   true    the players' true skills, rounded.
// A group is 10 players with true skills drawn uniformly from 0..15; a
// typed grade is the true skill plus a normal error (standard deviation
// 2.5), rounded and clamped to 0..15. Each night a Pick Teams session
// picks and keeps a split (preferring teams not among the last 10 kept;
// with results, the equally fair split the model finds closest), and Team
// Alpha wins with probability 1 / (1 + exp(-(true Alpha - true Beta) / 4)).
// The figure is the mean true gap |true Alpha - true Beta| of the picked
// teams over games 1-10, 21-30 and 51-60.
//
//   results_simulation [--groups N] [--scale S] [--prior-sd D] [--sure P] [--hand H] [--closest
//   0|1]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pick/pick_session.h"
#include "results/rating_model.h"

namespace {

using namespace parivo;

constexpr int kPlayers = 10;
constexpr int kNights = 60;
constexpr RatingCategory kCategory = RatingCategory::Shooter;

enum class Policy { Typed, Learned, True };

struct Group {
  std::vector<double> truth;
  std::vector<int32_t> typed;
  std::vector<uint64_t> pickDraws;  // one per night: the picker's choice among equals
  std::vector<double> winDraws;     // one per night: uniform 0..1 for the winner
};

Group MakeGroup(std::mt19937_64& random) {
  Group group;
  std::uniform_real_distribution<double> skill(0, 15), unit(0, 1);
  std::normal_distribution<double> error(0, 2.5);
  for (int p = 0; p < kPlayers; ++p) {
    group.truth.push_back(skill(random));
    group.typed.push_back(
        static_cast<int32_t>(std::clamp(std::lround(group.truth.back() + error(random)), 0L, 15L)));
  }
  for (int night = 0; night < kNights; ++night) {
    group.pickDraws.push_back(random() & kLargestSeed);
    group.winDraws.push_back(unit(random));
  }
  return group;
}

// The true gap of each night's picked teams.
std::vector<double> PlayNights(const Group& group, Policy policy, const ModelConstants& constants,
                               bool closest) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, slot <= kPlayers);
    for (RatingCategory c : kAllCategories) roster.SetRating(slot, c, 0);
  }
  for (int p = 0; p < kPlayers; ++p) {
    roster.SetName(p + 1, "Player" + std::to_string(p + 1));
    roster.SetRating(p + 1, kCategory,
                     policy == Policy::True ? static_cast<int32_t>(std::lround(group.truth[p]))
                                            : group.typed[p]);
  }
  roster.SelectCategory(kCategory);
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  std::vector<double> gaps;
  const std::chrono::sys_seconds start{std::chrono::seconds{1700000000}};
  for (int night = 0; night < kNights; ++night) {
    PickSession session(roster, kCategory, PickRules{}, history, group.pickDraws[night]);
    if (policy == Policy::Learned && closest)
      session.SetFirstChoice(
          ClosestByModelChoice(std::make_shared<CategoryModels>(history, results, constants)));
    const TeamPick pick = session.Current();
    const KeptSplit kept = session.Kept(start + std::chrono::days{night});
    history.push_back(kept);
    double gap = 0;
    for (const PickedPlayer& p : pick.alpha.players) gap += group.truth[p.slot - 1];
    for (const PickedPlayer& p : pick.beta.players) gap -= group.truth[p.slot - 1];
    gaps.push_back(std::abs(gap));
    if (policy != Policy::Learned) continue;
    const bool alphaWon = group.winDraws[night] < 1 / (1 + std::exp(-gap / 4));
    results.push_back({kept.when + std::chrono::hours{3}, kept.gameId,
                       alphaWon ? GameOutcome::AlphaWon : GameOutcome::BetaWon, std::nullopt});
    for (const RatingReview& review :
         SuggestedRatings(ReviewRatings(roster, history, results, constants)))
      ApplySuggestion(roster, review);
  }
  return gaps;
}

double Mean(const std::vector<double>& sums, int first, int last, int groups) {
  double total = 0;
  for (int night = first - 1; night < last; ++night) total += sums[night];
  return total / ((last - first + 1) * groups);
}

}  // namespace

int main(int argc, char** argv) {
  int groups = 200;
  bool closest = true;
  ModelConstants constants;
  for (int i = 1; i + 1 < argc; i += 2) {
    const double value = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--groups"))
      groups = static_cast<int>(value);
    else if (!std::strcmp(argv[i], "--scale"))
      constants.scale = value;
    else if (!std::strcmp(argv[i], "--prior-sd"))
      constants.priorSd = value;
    else if (!std::strcmp(argv[i], "--sure"))
      constants.sureChance = value;
    else if (!std::strcmp(argv[i], "--hand"))
      constants.handChange = value;
    else if (!std::strcmp(argv[i], "--closest"))
      closest = value != 0;
    else {
      std::fprintf(stderr,
                   "usage: results_simulation [--groups N] [--scale S] [--prior-sd D] "
                   "[--sure P] [--hand H] [--closest 0|1]\n");
      return 2;
    }
  }
  std::mt19937_64 random(20250314);
  std::vector<double> typed(kNights), learned(kNights), truth(kNights);
  for (int g = 0; g < groups; ++g) {
    const Group group = MakeGroup(random);
    const auto add = [](std::vector<double>& sums, const std::vector<double>& gaps) {
      for (int night = 0; night < kNights; ++night) sums[night] += gaps[night];
    };
    add(typed, PlayNights(group, Policy::Typed, constants, false));
    add(learned, PlayNights(group, Policy::Learned, constants, closest));
    add(truth, PlayNights(group, Policy::True, constants, false));
  }
  std::printf(
      "%d groups of %d players, %d nights; model: scale %.2f, prior sd %.2f, "
      "sure %.2f, hand change %.2f\n",
      groups, kPlayers, kNights, constants.scale, constants.priorSd, constants.sureChance,
      constants.handChange);
  std::printf("games   typed  learned  true   learned/typed\n");
  for (const auto& [first, last] : {std::pair{1, 10}, {21, 30}, {51, 60}}) {
    const double t = Mean(typed, first, last, groups), l = Mean(learned, first, last, groups),
                 r = Mean(truth, first, last, groups);
    std::printf("%2d-%-2d   %5.2f  %5.2f    %5.2f  %5.2f\n", first, last, t, l, r, l / t);
  }
  return 0;
}
