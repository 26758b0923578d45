// parivo-teams --result, --games and --suggest: recording who won a kept
// game, listing the kept games, and the ratings the results suggest.
#pragma once

#include <QString>

#include <ostream>

#include "cli/output_writer.h"
#include "cli/teams_options.h"
#include "core/roster.h"

namespace parivo {

// Runs the mode of options.results on the roster loaded from
// settingsPath, with the history and results files in the state folder.
// --result appends one line to the results file and says what it recorded;
// --suggest --apply writes the suggested ratings into settingsPath
// (SaveRatings) and says what it changed. Notes about damaged files go to
// err and do not stop the run.
//
// Returns the exit code: 2 for a game id that names no kept game (with the
// usage line), 1 when there is no game to record, the game takes no result,
// a file cannot be written or the output fails.
int RunResults(const TeamsOptions& options, Roster& roster, const QString& settingsPath,
               OutputWriter& out, std::ostream& err);

}  // namespace parivo
