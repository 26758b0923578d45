#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "play/result_recording.h"

namespace parivo {
namespace {

// What the Results dialog and parivo-teams --result both refuse before
// anything is written: a score that is not one, or that contradicts the
// outcome. Every outcome goes without a score, a take-back included.
TEST(ResultCheckTest, ScoreIsReadAndCheckedAgainstTheOutcome) {
  using Problem = ResultCheck::Problem;
  const struct {
    GameOutcome outcome;
    std::optional<std::string_view> score;
    Problem problem;
    std::string why;
  } cases[] = {
      {GameOutcome::AlphaWon, std::nullopt, Problem::None, ""},
      {GameOutcome::TakenBack, std::nullopt, Problem::None, ""},
      {GameOutcome::NotPlayed, std::nullopt, Problem::None, ""},
      {GameOutcome::AlphaWon, "3:2", Problem::None, ""},
      {GameOutcome::Draw, "0:0", Problem::None, ""},
      {GameOutcome::BetaWon, "0:999999", Problem::None, ""},
      {GameOutcome::AlphaWon, "", Problem::NotAScore, ""},
      {GameOutcome::AlphaWon, "3-2", Problem::NotAScore, ""},
      {GameOutcome::AlphaWon, "1234567:0", Problem::NotAScore, ""},
      // A win the score shows the other way round offers the turned score;
      // an even score has nothing to offer.
      {GameOutcome::AlphaWon, "2:3", Problem::ScoreDoesNotFit,
       "Team Alpha cannot have won 2:3; did you mean 3:2?"},
      {GameOutcome::BetaWon, "4:0", Problem::ScoreDoesNotFit,
       "Team Beta cannot have won 4:0; did you mean 0:4?"},
      {GameOutcome::BetaWon, "1:1", Problem::ScoreDoesNotFit, "Team Beta cannot have won 1:1"},
      {GameOutcome::AlphaWon, "0:0", Problem::ScoreDoesNotFit, "Team Alpha cannot have won 0:0"},
      {GameOutcome::Draw, "2:1", Problem::ScoreDoesNotFit, "a draw cannot end 2:1"},
      {GameOutcome::NotPlayed, "1:0", Problem::ScoreDoesNotFit, "a score needs a result"},
      {GameOutcome::TakenBack, "0:0", Problem::ScoreDoesNotFit, "a score needs a result"},
  };
  for (const auto& c : cases) {
    const std::string shown =
        std::string(OutcomeWord(c.outcome)) + " " + std::string(c.score.value_or("(none)"));
    const ResultCheck check = CheckResult(c.outcome, c.score);
    EXPECT_EQ(check.problem, c.problem) << shown;
    EXPECT_EQ(check.why, c.why) << shown;
    ASSERT_EQ(check.result.has_value(), c.problem == Problem::None) << shown;
    if (!check.result) continue;
    EXPECT_EQ(check.result->Outcome(), c.outcome) << shown;
    EXPECT_EQ(check.result->Score(), c.score ? ScoreFromText(*c.score) : std::optional<GameScore>())
        << shown;
  }
}

}  // namespace
}  // namespace parivo
