// Compacting the results file drops lines, never what the model learns
// from them.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "results/game_results.h"
#include "results/rating_model.h"
#include "results/rating_review.h"
#include "results_fixtures.h"

namespace parivo {
namespace {

using namespace testing;
using std::chrono::minutes;

struct Learned {
  std::vector<std::string> reviews;  // "Kim 11 -> 6" for each reviewed player
  OutcomeChances chances;
};

Learned Learn(const Roster& roster, const std::vector<KeptSplit>& history,
              const std::string& text) {
  const std::vector<GameResult> results = ParseResults(text).results;
  Learned learned;
  for (const RatingReview& r : ReviewRatings(roster, history, results))
    learned.reviews.push_back(r.name + " " + std::to_string(r.grade) + " -> " +
                              std::to_string(r.suggested) + (r.suggest ? " suggested" : ""));
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  learned.chances = model.Chances({{"Kim", 11}}, {{"Rex", 8}});
  return learned;
}

// Kim wins five games and is raised by hand from 8 to 11 for the sixth,
// which is drawn; later the five are corrected to Rex's wins. When Kim was
// raised the model saw five wins, so the raise followed it and Kim's games
// count on; the compacted file must keep those five lines for the model to
// see the same. A result corrected before the next game was kept (a slip
// put right at once) is read by nothing and goes.
TEST(ResultCompaction, LearnsTheSameAsTheWholeFile) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, slot <= 2);
  roster.SetName(1, "Kim");
  roster.SetName(2, "Rex");
  roster.SetRating(1, RatingCategory::Shooter, 11);
  roster.SetRating(2, RatingCategory::Shooter, 8);
  std::vector<KeptSplit> history;
  std::string text;
  for (int game = 0; game < 5; ++game) {
    history.push_back(Game(game * 24, {{"Kim", 8}}, {{"Rex", 8}}));
    // A slip, put right ten minutes later.
    text += ResultLine(Result(history.back(), GameOutcome::BetaWon, 60));
    text += ResultLine(Result(history.back(), GameOutcome::AlphaWon, 70));
  }
  history.push_back(Game(5 * 24, {{"Kim", 11}}, {{"Rex", 8}}));
  text += ResultLine(Result(history.back(), GameOutcome::Draw));
  for (int game = 0; game < 5; ++game)
    text += ResultLine(Result(history[game], GameOutcome::BetaWon, 8 * 24 * 60));

  std::set<std::string, std::less<>> ids;
  std::vector<std::chrono::sys_seconds> keptAt;
  for (const KeptSplit& split : history) {
    ids.insert(split.gameId);
    keptAt.push_back(split.when);
  }
  const std::optional<std::string> compacted = CompactedResults(text, &ids, keptAt);
  ASSERT_TRUE(compacted);
  // The five slips go; the five wins Kim's raise was judged by stay.
  EXPECT_EQ(ParseResults(*compacted).results.size(), 16u - 5u);
  EXPECT_EQ(CompactedResults(*compacted, &ids, keptAt), std::nullopt) << "compacted once is done";

  const Learned whole = Learn(roster, history, text), kept = Learn(roster, history, *compacted);
  EXPECT_EQ(kept.reviews, whole.reviews);
  EXPECT_NEAR(kept.chances.alpha, whole.chances.alpha, 1e-12);
  EXPECT_NEAR(kept.chances.draw, whole.chances.draw, 1e-12);
  EXPECT_NEAR(kept.chances.beta, whole.chances.beta, 1e-12);
  // The case is one where it matters: without the lines of that time the
  // raise is judged against five losses, and Kim starts again from 11.
  const Learned latestOnly = Learn(roster, history, *CompactedResults(text, &ids));
  EXPECT_NE(latestOnly.reviews, whole.reviews);
  EXPECT_GT(std::abs(latestOnly.chances.alpha - whole.chances.alpha), 0.05);
}

}  // namespace
}  // namespace parivo
