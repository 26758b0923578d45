// The players named in --together and --apart: by name, or by slot number
// as "#3", found among the roster's active players.
#pragma once

#include <string>
#include <variant>

#include "cli/teams_options.h"
#include "core/roster.h"
#include "pick/pick_rules.h"

namespace parivo {

// The slot of the one active player the text names, or what is wrong with
// it: no such player, a player who is not active, or a name that several
// active players share (which "#3" then tells apart). "#" followed by
// digits is always a slot number.
std::variant<int, std::string> FindNamedPlayer(const Roster& roster, const std::string& given);

// The rules of --together, --apart and --sizes by slot, or the problem with
// the first player that cannot be found, naming the option and the player.
std::variant<PickRules, std::string> RulesFromOptions(const PickOptions& pick,
                                                      const Roster& roster);

}  // namespace parivo
