#include "cli/teams_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <string_view>

namespace parivo {
namespace {

// Every option of the tool, declared once: the parser and --help both take
// them from here.
struct TeamsParser {
  QCommandLineOption settings{"settings",
                              "Read the roster from FILE instead of the window's settings file.",
                              "FILE"};
  QCommandLineOption category{"category",
                              "Balance this rating category instead of the one selected in the "
                              "window.",
                              "other|shooter|strategy"};
  QCommandLineOption pane{"pane", "Print this pane; the default is equal.", "equal|semi|stats"};
  QCommandLineOption rtf{"rtf", "Write the pane to FILE as an RTF document instead of printing it.",
                         "FILE"};
  QCommandLineOption help{"help", "Print this help and exit."};
  QCommandLineOption version{"version", "Print the version and exit."};
  QCommandLineParser parser;

  TeamsParser() {
    parser.setApplicationDescription(
        "Prints fair teams for the saved Parivo roster without opening a window.");
    parser.addOptions({settings, category, pane, rtf, help, version});
  }
};

// Arguments travel through Qt as Latin-1, one character per byte, so every
// value comes back as the very bytes given: a file name that is no valid
// text still reaches the run's file name check unchanged. The option names
// and their fixed values are plain ASCII either way.
QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// The value given last, as bytes, or nothing when the option was not given.
std::optional<std::string> LastValue(const QCommandLineParser& parser,
                                     const QCommandLineOption& option) {
  const QStringList values = parser.values(option);
  if (values.isEmpty()) return std::nullopt;
  return ToBytes(values.last());
}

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

// The parser's own message ("Unknown option 'x'."), without its full stop:
// the usage text follows it on the same line.
std::string ParserProblem(const QCommandLineParser& parser) {
  std::string problem = ToBytes(parser.errorText());
  if (!problem.empty() && problem.back() == '.') problem.pop_back();
  return problem;
}

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

// The parsed options as TeamsOptions, or the problem with one of them.
TeamsCommand CommandFrom(const TeamsParser& teams) {
  const QCommandLineParser& parser = teams.parser;
  TeamsCommand command;
  TeamsOptions& options = command.options;
  options.settingsPath = LastValue(parser, teams.settings);
  options.rtfPath = LastValue(parser, teams.rtf);
  if (const std::optional<std::string> name = LastValue(parser, teams.category)) {
    options.category = CategoryNamed(*name);
    if (!options.category) return UsageError("Unknown category " + Quoted(*name));
  }
  if (const std::optional<std::string> name = LastValue(parser, teams.pane)) {
    const std::optional<TeamsPane> pane = PaneNamed(*name);
    if (!pane) return UsageError("Unknown pane " + Quoted(*name));
    options.pane = *pane;
  }
  return command;
}

}  // namespace

TeamsCommand ParseTeamsArguments(const std::vector<std::string>& arguments) {
  TeamsParser teams;
  QStringList list{"parivo-teams"};  // the parser skips the program name
  for (const std::string& argument : arguments) list.append(FromBytes(argument));
  if (!teams.parser.parse(list)) return UsageError(ParserProblem(teams.parser));
  if (const QStringList extra = teams.parser.positionalArguments(); !extra.isEmpty())
    return UsageError("Unexpected argument " + Quoted(ToBytes(extra.first())));

  TeamsCommand command;
  if (teams.parser.isSet(teams.help)) {
    command.action = TeamsCommand::Action::Help;
  } else if (teams.parser.isSet(teams.version)) {
    command.action = TeamsCommand::Action::Version;
  } else {
    command = CommandFrom(teams);
  }
  return command;
}

std::string TeamsHelpText() { return TeamsParser().parser.helpText().toStdString(); }

std::string TeamsVersionText() { return "parivo-teams " PARIVO_VERSION; }

}  // namespace parivo
