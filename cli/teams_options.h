// The command line of parivo-teams.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"

namespace parivo {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Follows the problem when the command line is wrong.
inline constexpr const char* kTeamsUsage =
    "usage: parivo-teams [--settings FILE] [--category other|shooter|strategy] "
    "[--pane equal|semi|stats] [--rtf FILE]";

enum class TeamsPane { Equal, SemiEqual, Stats };

struct TeamsOptions {
  std::optional<std::string> settingsPath;  // as given (ProgramArguments)
  std::optional<RatingCategory> category;
  TeamsPane pane = TeamsPane::Equal;
  std::optional<std::string> rtfPath;
};

struct TeamsCommand {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  TeamsOptions options;
  std::string problem;  // UsageError only: what was wrong
};

// The arguments after the program name, byte for byte as ProgramArguments
// gives them. "--name value" and "--name=value" both work; a later option
// overrides an earlier one. --help wins over --version, and both over a
// wrong option value, but not over an unknown option.
TeamsCommand ParseTeamsArguments(const std::vector<std::string>& arguments);

// What --help prints: a usage line naming the program as it was started,
// then every option with what it does. Each line ends in "\n".
std::string TeamsHelpText();
// What --version prints, without the "\n": "parivo-teams 1.0.0".
std::string TeamsVersionText();

}  // namespace parivo
