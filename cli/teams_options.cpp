#include "cli/teams_options.h"

#include <string_view>

namespace parivo {
namespace {

std::optional<RatingCategory> CategoryNamed(std::string_view name) {
  if (name == "other") return RatingCategory::Other;
  if (name == "shooter") return RatingCategory::Shooter;
  if (name == "strategy") return RatingCategory::Strategy;
  return std::nullopt;
}

std::optional<TeamsPane> PaneNamed(std::string_view name) {
  if (name == "equal") return TeamsPane::Equal;
  if (name == "semi") return TeamsPane::SemiEqual;
  if (name == "stats") return TeamsPane::Stats;
  return std::nullopt;
}

TeamsCommand UsageError(std::string problem) {
  TeamsCommand command;
  command.action = TeamsCommand::Action::UsageError;
  command.problem = std::move(problem);
  return command;
}

}  // namespace

TeamsCommand ParseTeamsArguments(const std::vector<std::string>& arguments) {
  TeamsCommand command;
  bool help = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "--help" && !value) {
      help = true;
      continue;
    }
    if (name != "--settings" && name != "--category" && name != "--pane" && name != "--rtf") {
      return UsageError("unknown option " + arguments[i]);
    }
    if (!value) {
      if (i + 1 == arguments.size()) return UsageError("missing value for " + name);
      value = arguments[++i];
    }
    if (name == "--settings") {
      command.options.settingsPath = *value;
    } else if (name == "--rtf") {
      command.options.rtfPath = *value;
    } else if (name == "--category") {
      command.options.category = CategoryNamed(*value);
      if (!command.options.category) return UsageError("unknown category " + *value);
    } else {
      const std::optional<TeamsPane> pane = PaneNamed(*value);
      if (!pane) return UsageError("unknown pane " + *value);
      command.options.pane = *pane;
    }
  }
  if (help) command.action = TeamsCommand::Action::Help;
  return command;
}

}  // namespace parivo
