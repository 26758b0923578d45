// Recording a result: what the Results dialog's "Set result" and
// parivo-teams --result do with the pick history and the results file.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "play/game_night_files.h"
#include "results/game_results.h"

namespace parivo {

// Records the result for the game `gameId`, or without an id for the
// newest kept game (RecordGameResult), stamped with the current time to the
// second. The files are read anew under the history's lock, so the game's
// earlier result in the returned recording is the one replaced, whatever
// the caller showed before. Throws Error, adding nothing, when the line
// cannot be written.
ResultRecording RecordResultNow(const GameNightFiles& files,
                                const std::optional<std::string>& gameId, GameOutcome outcome,
                                const std::optional<GameScore>& score, bool notPlayed = false);

}  // namespace parivo
