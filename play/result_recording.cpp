/*
 * Checks a typed score against its outcome, then records the checked result under the current
 * time.
 */
#include "play/result_recording.h"

#include <chrono>

namespace parivo {

ResultCheck CheckResult(GameOutcome outcome, std::optional<std::string_view> scoreText) {
  // No score text at all fits every outcome; an empty text is still parsed as a score.
  if (!scoreText) return {ResultCheck::Problem::None, {}, CheckedResult(outcome, std::nullopt)};
  const std::optional<GameScore> score = ScoreFromText(*scoreText);
  if (!score) return {ResultCheck::Problem::NotAScore, {}, std::nullopt};
  if (std::string problem = ScoreProblem(outcome, *score); !problem.empty())
    return {ResultCheck::Problem::ScoreDoesNotFit, std::move(problem), std::nullopt};
  return {ResultCheck::Problem::None, {}, CheckedResult(outcome, score)};
}

ResultRecording RecordResultNow(const GameNightFiles& files,
                                const std::optional<std::string>& gameId,
                                const CheckedResult& result) {
  // Floor drops the fraction, so a result set at 20:30:59.9 is stamped 20:30:59, never a second
  // ahead.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return RecordGameResult(files.history, files.results, gameId, result.Outcome(), result.Score(),
                          now);
}

}  // namespace parivo
