#include "play/result_recording.h"

#include <chrono>

namespace parivo {

ResultRecording RecordResultNow(const GameNightFiles& files,
                                const std::optional<std::string>& gameId, GameOutcome outcome,
                                const std::optional<GameScore>& score, bool notPlayed) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return RecordGameResult(files.history, files.results, gameId, outcome, score, now, notPlayed);
}

}  // namespace parivo
