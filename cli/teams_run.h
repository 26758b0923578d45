// One run of parivo-teams: load the roster, fill the panes, print or save one.
#pragma once

#include <ostream>

#include "cli/teams_options.h"

namespace parivo {

// Prints the chosen pane's lines to out (or saves them as the report
// document) and problems to err. Returns the exit code.
int RunTeams(const TeamsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace parivo
