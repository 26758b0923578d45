// The command line of parivo-teams.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"
#include "pick/pick_rules.h"
#include "pick/pick_types.h"
#include "play/result_recording.h"

namespace parivo {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The line after the problem when the command line is wrong.
inline constexpr const char* kTryHelp = "Try 'parivo-teams --help'.";

// "parivo-teams: ", the problem, a line break and kTryHelp, without the
// last "\n".
std::string UsageErrorLine(const std::string& problem);

enum class TeamsPane { Equal, SemiEqual, Stats };
enum class OutputFormat { Text, Json };

// "equal", "semi", "stats", as --pane takes it.
std::string_view PaneWord(TeamsPane pane);

// --pick and its options. Players are named as given: a name, or "#3" for
// the player in slot 3; the run finds them in the roster.
struct PickOptions {
  bool enabled = false;
  size_t best = 0;  // --best N: the N fairest splits instead of the one pick
  std::vector<std::vector<std::string>> together;  // each --together: two or more players
  std::vector<std::array<std::string, 2>> apart;   // each --apart: two players
  std::optional<TeamSizes> sizes;
  // --fair-in; without it the saved choice, or the category played when
  // --together or --apart replace the saved rules (and the choice with them).
  std::optional<FairIn> fairIn;
  std::optional<uint64_t> pickNumber;
  bool keep = false;

  // With --together or --apart, only those rules count, not the saved ones.
  bool HasRules() const { return !together.empty() || !apart.empty(); }
};

// --result, --games and --suggest: the results of kept games and the
// ratings learned from them.
struct ResultsOptions {
  enum class Mode { None, Record, List, Suggest };
  Mode mode = Mode::None;
  std::optional<CheckedResult> result;  // --result with its --score, checked
  std::optional<std::string> game;      // --game ID, with --result
  bool apply = false;                   // --apply, with --suggest
};

struct TeamsOptions {
  std::optional<std::string> settingsPath;  // as given (ProgramArguments)
  std::optional<RatingCategory> category;
  TeamsPane pane = TeamsPane::Equal;
  std::optional<std::string> rtfPath;
  OutputFormat format = OutputFormat::Text;
  PickOptions pick;
  ResultsOptions results;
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

// What --help prints: a usage line naming the program parivo-teams, then
// every option with what it does. Each line ends in "\n".
std::string TeamsHelpText();
// What --version prints, without the "\n": "parivo-teams 1.0.0".
std::string TeamsVersionText();

}  // namespace parivo
