#include "play/result_recording.h"

#include <chrono>

namespace parivo {

ResultRecording RecordResultNow(const QString& historyPath, const QString& resultsPath,
                                const std::optional<std::string>& gameId, GameOutcome outcome,
                                const std::optional<GameScore>& score, bool notPlayed) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return RecordGameResult(historyPath, resultsPath, gameId, outcome, score, now, notPlayed);
}

}  // namespace parivo
