/*
 * Simulates a long run of games from a seeded generator, so the same argument repeats the same
 * draws. Each player gets a hidden true skill near the starting grade; every game then may change
 * a grade, draws who plays, lets a pick session split them using the history so far, and decides
 * the outcome from the true skills. The history grows inside the loop, so the order of the steps
 * and of the random draws shapes all later games.
 */
#include "results_nights.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "pick/pick_session.h"

namespace parivo::bench {
namespace {

constexpr int kRosterSize = 14;
constexpr int kGames = 1000;
constexpr RatingCategory kCategory = RatingCategory::Shooter;

}  // namespace

ResultNights MakeResultNights(int changeEvery) {
  std::mt19937_64 random(1000 + changeEvery);
  std::uniform_real_distribution<double> unit(0, 1);
  ResultNights night;
  Roster& roster = night.roster;
  std::vector<double> truth;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  for (int slot = 1; slot <= kRosterSize; ++slot) {
    roster.SetName(slot, "Player " + std::to_string(slot));
    // The three categories differ for every player.
    roster.SetRating(slot, RatingCategory::Other, static_cast<int32_t>(random() % 16));
    roster.SetRating(slot, RatingCategory::Shooter, static_cast<int32_t>(2 + random() % 12));
    roster.SetRating(slot, RatingCategory::Strategy, static_cast<int32_t>(random() % 16));
    // The true skill lies within 1.5 points of the starting grade and stays fixed while grades
    // change.
    truth.push_back(roster.Rating(slot, kCategory) + 3 * (unit(random) - 0.5));
  }
  roster.SelectCategory(kCategory);
  const std::chrono::sys_seconds start{std::chrono::seconds{1700000000}};
  for (int game = 0; game < kGames; ++game) {
    if (changeEvery > 0 && game > 0 && game % changeEvery == 0) {
      const int slot = 1 + static_cast<int>(random() % kRosterSize);
      const int32_t now = roster.Rating(slot, kCategory);
      // With changeEvery 5, game 5 moves the grade one point by the true skill, game 10 moves it
      // three points at random, and so on in turn.
      const bool byHand = (game / changeEvery) % 2 == 0;
      const int32_t step = byHand ? (random() % 2 ? 3 : -3) : (truth[slot - 1] > now ? 1 : -1);
      roster.SetRating(slot, kCategory, std::clamp(now + step, kMinRating, kMaxRating));
    }
    std::vector<int> slots;
    for (int slot = 1; slot <= kRosterSize; ++slot) slots.push_back(slot);
    std::shuffle(slots.begin(), slots.end(), random);
    const size_t playing = 10 + random() % 3;
    for (int slot = 1; slot <= kRosterSize; ++slot) roster.SetActive(slot, false);
    for (size_t i = 0; i < playing; ++i) roster.SetActive(slots[i], true);
    PickSession session(roster, kCategory, PickRules{}, night.history, random() >> 11);
    const KeptSplit kept = session.Kept(start + std::chrono::hours{24 * game});
    double gap = 0;
    // Kept splits hold names, so the slot is read back from the name: "Player 12" gives 12 after
    // seven characters, index 11 in truth. Another name format would break this.
    for (size_t side = 0; side < 2; ++side)
      for (const std::string& name : kept.sides[side])
        gap += (side == 0 ? 1 : -1) * truth[std::stoi(name.substr(7)) - 1];
    const double u = unit(random), alpha = 1 / (1 + std::exp(-gap / 4));
    // One draw decides all three outcomes: with alpha 0.5, u below 0.1 is a draw, below 0.55 a win
    // for Alpha, otherwise for Beta.
    const GameOutcome outcome = u < 0.1                 ? GameOutcome::Draw
                                : u < 0.1 + 0.9 * alpha ? GameOutcome::AlphaWon
                                                        : GameOutcome::BetaWon;
    night.results.push_back(
        {kept.when + std::chrono::hours{3}, kept.gameId, outcome, std::nullopt});
    night.history.push_back(kept);
  }
  // The last game left a random set active, so a fixed one of 12 is restored.
  for (int slot = 1; slot <= kRosterSize; ++slot) roster.SetActive(slot, slot <= 12);
  return night;
}

}  // namespace parivo::bench
