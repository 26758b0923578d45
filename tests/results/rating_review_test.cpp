#include "results/rating_review.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "results/rating_model.h"
#include "results_fixtures.h"

namespace parivo {
namespace {

using namespace testing;

// The same nights played twice: once with every suggestion applied before
// the next game is kept (so later lines record the applied grades), once
// with the typed grades never touched. Applied suggestions carry no
// evidence, so both give the very same estimates: nothing is counted twice
// and nothing drifts.
TEST(RatingReview, AppliedSuggestionsAreNotCountedAgain) {
  const std::vector<double> truth = {3, 5, 6, 8, 9, 10, 12, 14};
  std::vector<int32_t> typed = {6, 3, 8, 6, 11, 9, 10, 12};
  std::mt19937 random(7);
  Roster applied;
  for (int slot = 1; slot <= kSlotCount; ++slot) applied.SetActive(slot, slot <= 8);
  for (int slot = 1; slot <= 8; ++slot) {
    applied.SetName(slot, "P" + std::to_string(slot));
    applied.SetRating(slot, RatingCategory::Shooter, typed[slot - 1]);
  }
  std::vector<KeptSplit> withApplied, withTyped;
  std::vector<GameResult> results;
  int changes = 0;
  const ModelConstants eager{4.0, 2.5, 0.6, 1.0};  // suggests early, to move many grades
  for (int night = 0; night < 40; ++night) {
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Player> a1, b1, a2, b2;
    double gap = 0;
    for (int i = 0; i < 8; ++i) {
      const int p = order[i];
      const std::string name = "P" + std::to_string(p + 1);
      const int32_t now = applied.Rating(p + 1, RatingCategory::Shooter);
      (i < 4 ? a1 : b1).push_back({name, now});
      (i < 4 ? a2 : b2).push_back({name, typed[p]});
      gap += i < 4 ? truth[p] : -truth[p];
    }
    withApplied.push_back(Game(night * 24, a1, b1));
    withTyped.push_back(Game(night * 24, a2, b2));
    const bool alphaWon =
        std::uniform_real_distribution<>(0, 1)(random) < 1 / (1 + std::exp(-gap / 4));
    const GameOutcome outcome = alphaWon ? GameOutcome::AlphaWon : GameOutcome::BetaWon;
    results.push_back(Result(withApplied.back(), outcome));
    results.push_back(Result(withTyped.back(), outcome));
    for (const RatingReview& r :
         SuggestedRatings(ReviewRatings(applied, withApplied, results, eager))) {
      ApplySuggestion(applied, r);
      ++changes;
    }
  }
  EXPECT_GT(changes, 3) << "the nights should have moved some grades";
  const CategoryRatings a(RatingCategory::Shooter, withApplied, results, eager);
  const CategoryRatings b(RatingCategory::Shooter, withTyped, results, eager);
  double typedError = 0, learnedError = 0;
  for (int p = 0; p < 8; ++p) {
    const std::string name = "P" + std::to_string(p + 1);
    const RatingEstimate ea = a.Estimate(name, applied.Rating(p + 1, RatingCategory::Shooter));
    const RatingEstimate eb = b.Estimate(name, typed[p]);
    EXPECT_NEAR(ea.mean, eb.mean, 1e-6) << name;
    EXPECT_NEAR(ea.sd, eb.sd, 1e-6) << name;
    EXPECT_EQ(ea.games, 40);
    typedError += std::abs(typed[p] - truth[p]);
    learnedError += std::abs(applied.Rating(p + 1, RatingCategory::Shooter) - truth[p]);
  }
  EXPECT_LT(learnedError, typedError);
}

TEST(RatingReview, SuggestsOnlyWhatItIsSureOf) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, slot <= 4);
  const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo"};
  for (int slot = 1; slot <= 4; ++slot) {
    roster.SetName(slot, names[slot - 1]);
    roster.SetRating(slot, RatingCategory::Shooter, 8);
  }
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  const auto play = [&](int nights) {
    for (int night = 0; night < nights; ++night) {
      // Kim always wins, whoever plays beside her.
      const int mate = 2 + night % 3;
      std::vector<Player> alpha = {{"Kim", 8}, {names[mate - 1], 8}}, beta;
      for (int slot = 2; slot <= 4; ++slot)
        if (slot != mate) beta.push_back({names[slot - 1], 8});
      history.push_back(Game(static_cast<int>(history.size()) * 24, alpha, beta));
      results.push_back(Result(history.back(), GameOutcome::AlphaWon));
    }
  };
  play(1);
  std::vector<RatingReview> reviews = ReviewRatings(roster, history, results);
  ASSERT_EQ(reviews.size(), 4u) << "every active player with a result, in Team Shooter only";
  EXPECT_TRUE(SuggestedRatings(reviews).empty()) << "one game is not enough";
  play(20);
  reviews = ReviewRatings(roster, history, results);
  const std::vector<RatingReview> suggested = SuggestedRatings(reviews);
  ASSERT_FALSE(suggested.empty());
  EXPECT_EQ(suggested[0].name, "Kim");
  EXPECT_GT(suggested[0].suggested, 9);
  EXPECT_GE(suggested[0].sure, 0.8);
  EXPECT_EQ(suggested[0].estimate.won, 21);
  ApplySuggestion(roster, suggested[0]);
  EXPECT_EQ(roster.Rating(1, RatingCategory::Shooter), suggested[0].suggested);
  // Applied, it is no longer suggested; nothing else changed.
  for (const RatingReview& r : SuggestedRatings(ReviewRatings(roster, history, results)))
    EXPECT_NE(r.name, "Kim");
}

// Skills are not held within the rating scale: a player rated 14 who wins
// 30 of 30 is estimated above 15, and the evidence is shared with the
// loser as anywhere else on the scale. Only the suggested grade is held to
// 0..15, and how sure it is is worked out for that grade.
TEST(RatingReview, AtTheScalesEndsOnlyTheSuggestionIsClamped) {
  Roster roster;
  const std::vector<std::pair<std::string, int32_t>> players = {
      {"Kim", 14}, {"Rex", 14}, {"Ann", 1}, {"Bo", 1}};
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, slot <= 4);
  for (int slot = 1; slot <= 4; ++slot) {
    roster.SetName(slot, players[slot - 1].first);
    roster.SetRating(slot, RatingCategory::Shooter, players[slot - 1].second);
  }
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
  for (int night = 0; night < 30; ++night) {
    history.push_back(Game(night * 24, {{"Kim", 14}}, {{"Rex", 14}}));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
    history.push_back(Game(night * 24 + 1, {{"Ann", 1}}, {{"Bo", 1}}));
    results.push_back(Result(history.back(), GameOutcome::AlphaWon));
  }
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  const RatingEstimate kim = model.Estimate("Kim", 14), rex = model.Estimate("Rex", 14),
                       ann = model.Estimate("Ann", 1), bo = model.Estimate("Bo", 1);
  EXPECT_GT(kim.mean, 15.5);
  EXPECT_LT(bo.mean, -0.5);
  // As anywhere on the scale, the winner gains what the loser gives.
  EXPECT_NEAR(kim.mean - 14, 14 - rex.mean, 1e-9);
  EXPECT_NEAR(ann.mean - 1, 1 - bo.mean, 1e-9);
  EXPECT_NEAR(kim.mean - 14, ann.mean - 1, 1e-9);

  const std::vector<RatingReview> reviews = ReviewRatings(roster, history, results);
  ASSERT_EQ(reviews.size(), 4u);
  for (const RatingReview& review : reviews) {
    const RatingEstimate& e = review.estimate;
    EXPECT_EQ(review.suggested, std::clamp<int32_t>(std::lround(e.mean), 0, 15)) << review.name;
    // The chance that the skill is nearer the suggested grade than the
    // grade now: beyond the middle of the two, by the unclamped posterior.
    const double middle = (review.suggested + review.grade) / 2.0;
    const double z = (e.mean - middle) / e.sd * (review.suggested > review.grade ? 1 : -1);
    EXPECT_NEAR(review.sure, 0.5 * std::erfc(-z / std::sqrt(2.0)), 1e-12) << review.name;
  }
  EXPECT_EQ(reviews[0].name, "Kim");
  EXPECT_EQ(reviews[0].suggested, 15);
  EXPECT_EQ(reviews[3].name, "Bo");
  EXPECT_EQ(reviews[3].suggested, 0);
  // 30 wins make Kim surely better than 14.5, though the estimate is not
  // sure of much more.
  EXPECT_GT(reviews[0].sure, 0.8);
}

}  // namespace
}  // namespace parivo
