// Recording a result: what the Results dialog's "Set result" and "Take
// back" and parivo-teams --result do with the pick history and the results
// file. A result is checked first (CheckResult) and only a checked one is
// recorded, so both front ends refuse the same results.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "play/game_night_files.h"
#include "results/game_results.h"

namespace parivo {

struct ResultCheck;

// An outcome with a score that fits it, or none; made only by CheckResult.
class CheckedResult {
 public:
  GameOutcome Outcome() const { return outcome_; }
  const std::optional<GameScore>& Score() const { return score_; }

 private:
  friend ResultCheck CheckResult(GameOutcome outcome, std::optional<std::string_view> scoreText);
  CheckedResult(GameOutcome outcome, std::optional<GameScore> score)
      : outcome_(outcome), score_(score) {}

  GameOutcome outcome_;
  std::optional<GameScore> score_;
};

// What CheckResult found: the result to record, or why there is none.
struct ResultCheck {
  enum class Problem {
    None,             // `result` is set
    NotAScore,        // the score's text is not two whole numbers (ScoreFromText)
    ScoreDoesNotFit,  // the score contradicts the outcome: `why` says how (ScoreProblem)
  };
  Problem problem = Problem::None;
  std::string why;
  std::optional<CheckedResult> result;
};

// Reads the score's text, Team Alpha's first ("3:2"; nullopt for no
// score), and checks it against the outcome. An outcome without a score
// is always a result, GameOutcome::TakenBack among them.
ResultCheck CheckResult(GameOutcome outcome, std::optional<std::string_view> scoreText);

// Records the checked result for the game `gameId`, or without an id for
// the newest kept game (RecordGameResult), stamped with the current time
// to the second. The files are read anew under the history's lock, so the
// game's earlier result in the returned recording is the one replaced,
// whatever the caller showed before. Throws Error, adding nothing, when
// the line cannot be written.
ResultRecording RecordResultNow(const GameNightFiles& files,
                                const std::optional<std::string>& gameId,
                                const CheckedResult& result);

}  // namespace parivo
