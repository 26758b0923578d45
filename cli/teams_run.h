// One run of parivo-teams: load the roster, fill the panes, print or save one.
#pragma once

#include <ostream>

#include "cli/teams_options.h"

namespace parivo {

// Prints the chosen pane's lines to out (or saves them as the report
// document) and problems to err, each as one line starting with
// "parivo-teams: ". Returns the exit code; a standard exception in the run
// (memory running out included) becomes such a line and exit code 1.
int RunTeams(const TeamsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace parivo
