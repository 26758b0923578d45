// parivo-teams --pick: the one fair split to play, or the best few, under
// keep-together, keep-apart and head-count rules, preferring teams that
// were not played recently.
#pragma once

#include <ostream>

#include "cli/output_writer.h"
#include "cli/teams_options.h"
#include "core/roster.h"

namespace parivo {

// Picks from the roster's active players in its selected category and
// prints the pick (or the best N) as text or JSON. The rules are those of
// --together, --apart and --sizes when any of the first two is given,
// otherwise the saved rules file's; a saved rule naming a player who
// cannot take part is left out with a note. Notes about the rules file and
// the history go to err and do not stop the pick. With --keep the pick is
// appended to the history before it is printed.
//
// Returns the exit code: 2 for a player named on the command line who is
// not an active player of the roster (with the usage line), 1 when no
// category is selected, the rules cannot be met, the history cannot be
// written or the output fails. Throws what the core throws otherwise.
int RunPick(const TeamsOptions& options, const Roster& roster, OutputWriter& out,
            std::ostream& err);

}  // namespace parivo
