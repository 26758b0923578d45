// One run of parivo-teams: load the roster, then run the balancing and print
// or save one pane, or hand the roster to the team pick (--pick) or to the
// results (--result, --games, --suggest).
#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/output_writer.h"
#include "cli/teams_options.h"

namespace parivo {

// Prints the chosen pane's lines to out as the run makes them (or saves
// them as the report document) and problems to err, each problem as one
// line that begins "parivo-teams: ". Returns the exit code.
int RunTeams(const TeamsOptions& options, OutputWriter& out, std::ostream& err);

// Writes text to out and flushes it, for --help and --version. Returns the
// exit code.
int PrintTeamsText(std::string_view text, OutputWriter& out, std::ostream& err);

// The line a failure ends the tool with, "parivo-teams: " and the problem,
// without the "\n".
std::string FailureLine(const std::exception& failure);

}  // namespace parivo
