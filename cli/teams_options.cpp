/*
 * Turns the raw arguments into a TeamsCommand: a run with its options, help, version or a usage
 * error. ParseTeamsArguments lets Qt split the arguments, then CommandFrom reads the general
 * options and passes the command through ResultsCommandFrom and PickCommandFrom, which each add
 * their part. The first problem found ends the parsing, and its message is the whole answer. The
 * order matters, since later steps read what earlier ones have stored, such as the output format.
 * Players are only split and compared as text here, because no roster has been read yet.
 */
#include "cli/teams_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <charconv>
#include <string_view>

#include "cli/terminal_text.h"
#include "formats/game_id.h"

namespace parivo {
namespace {

// Every option of the tool, declared once: the parser and --help both take
// them from here.
struct TeamsParser {
  // The option objects are also the keys for isSet and values, so the code below asks by member
  // and does not repeat the option's text.
  QCommandLineOption settings{
      "settings", "Read the roster from FILE instead of the window's settings file.", "FILE"};
  QCommandLineOption category{"category",
                              "Balance this rating category instead of the one selected in the "
                              "window.",
                              "other|shooter|strategy"};
  QCommandLineOption pane{"pane", "Print this pane; the default is equal.", "equal|semi|stats"};
  QCommandLineOption rtf{"rtf", "Write the pane to FILE as an RTF document instead of printing it.",
                         "FILE"};
  QCommandLineOption format{
      "format", "Print plain text (the default) or one JSON document, for programs.", "text|json"};
  QCommandLineOption pick{"pick",
                          "Print the one fair split to play instead of a pane: fair in the "
                          "category played, then fresh teams with teammates mixed, then fair "
                          "in the other two categories."};
  QCommandLineOption best{"best", "With --pick: print the N fairest splits.", "N"};
  QCommandLineOption together{"together",
                              "With --pick: keep these players on one team (names or slot "
                              "numbers such as #3, separated by commas). May be repeated; "
                              "replaces the saved rules.",
                              "NAME,NAME[,...]"};
  QCommandLineOption apart{"apart",
                           "With --pick: put these two players on different teams. May be "
                           "repeated; replaces the saved rules.",
                           "NAME,NAME"};
  QCommandLineOption sizes{"sizes",
                           "With --pick: teams of equal size (differing by at most one "
                           "player) or of any size.",
                           "equal|any"};
  QCommandLineOption fairIn{"fair-in",
                            "With --pick: fair in the category played first (a split up to 2 "
                            "points less fair when the fairest were all played in the last 10 "
                            "games), or in all three categories in turn, the fresh teams only "
                            "among equally fair ones. The default is the saved choice of the "
                            "Pick Teams dialog, played when none is saved.",
                            "played|all"};
  // The option is typed as --seed. Messages built from names().first() therefore say "--seed needs
  // --pick", whatever the member is called.
  QCommandLineOption pickNumber{"seed",
                                "With --pick: choose among equally fair splits by this number, so "
                                "the same roster gives the same pick.",
                                "N"};
  QCommandLineOption keep{"keep",
                          "With --pick: record the pick in the history, so later picks prefer "
                          "other teams."};
  QCommandLineOption result{"result",
                            "Record who won the newest kept game (or the one --game names): "
                            "Team Alpha, Team Beta or a draw; none takes the newest result back; "
                            "void marks a kept pick never played. A later result of a game "
                            "corrects the earlier one.",
                            "alpha|beta|draw|none|void"};
  QCommandLineOption score{"score", "With --result: the score, Team Alpha's first.", "N:M"};
  QCommandLineOption game{"game", "With --result: the game, by the id --games shows.", "ID"};
  QCommandLineOption games{"games", "List the kept games, newest first, with their results."};
  QCommandLineOption suggest{"suggest",
                             "List the ratings the recorded results suggest changing, with how "
                             "sure each is."};
  QCommandLineOption apply{"apply",
                           "With --suggest: write the suggested ratings into the settings file, "
                           "changing nothing else. A window open meanwhile keeps them when it "
                           "closes, unless it changed the same rating itself."};
  QCommandLineOption help{"help", "Print this help and exit."};
  QCommandLineOption version{"version", "Print the version and exit."};
  QCommandLineParser parser;

  TeamsParser() {
    parser.setApplicationDescription(
        "Prints fair teams for the saved Parivo roster without opening a window.");
    // An option missing from this list is unknown to the parser even though it is a member. The
    // order here is the order in the help text.
    parser.addOptions({settings, category, pane,  rtf,     format,     pick, best,
                       together, apart,    sizes, fairIn,  pickNumber, keep, result,
                       score,    game,     games, suggest, apply,      help, version});
  }
};

// Arguments travel through Qt as Latin-1, one character per byte, so every
// value comes back as the very bytes given: a file name that is no valid
// text still reaches the run's file name check unchanged. The option names
// and their fixed values are plain ASCII either way.
QString FromBytes(const std::string& bytes) {
  // An "é" given as the two UTF-8 bytes C3 A9 becomes two characters, and ToBytes turns them back
  // into the same two bytes.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Right only for text that came in through FromBytes or is plain ASCII. Latin-1 has no place for
// characters above U+00FF, so other Qt text would lose them here.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// The value given last, as bytes, or nothing when the option was not given.
std::optional<std::string> LastValue(const QCommandLineParser& parser,
                                     const QCommandLineOption& option) {
  // Qt returns an option's default values when it was not given. None of the options declares one,
  // which is why an empty list means "not given"; a default added above would make the option look
  // set.
  const QStringList values = parser.values(option);
  if (values.isEmpty()) return std::nullopt;
  return ToBytes(values.last());
}

std::optional<TeamsPane> PaneNamed(std::string_view name) {
  // The accepted words are those PaneWord returns, so the two cannot drift apart. A new pane still
  // has to be added to this list to be found.
  for (TeamsPane pane : {TeamsPane::Equal, TeamsPane::SemiEqual, TeamsPane::Stats})
    if (name == PaneWord(pane)) return pane;
  return std::nullopt;
}

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  if (name == "text") return OutputFormat::Text;
  if (name == "json") return OutputFormat::Json;
  return std::nullopt;
}

// A whole decimal number, nothing before or after it.
std::optional<uint64_t> NumberIn(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  // For an unsigned type from_chars takes no sign and skips no blanks, so "+5", "-5" and " 5" are
  // refused, while "007" gives 7. A number beyond 64 bits sets the error, and "12x" stops at the
  // x, which the comparison with the end catches.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns a view into the given text, so that text must outlive the result. For " Kim " the first
// kept character is at 1 and the last at 3, which gives a length of 3. A text of blanks alone
// gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The players of one --together or --apart value, split at the commas and
// trimmed; nothing when one of them is empty.
std::optional<std::vector<std::string>> PlayersIn(std::string_view value) {
  std::vector<std::string> players;
  size_t start = 0;
  // Each round takes the piece up to the next comma, and the last round, with no comma left, takes
  // the rest. "Kim, Lee" gives "Kim" and then "Lee". After "Kim," the start equals the length,
  // which substr allows; the piece is empty and the whole value is refused, as are "" and
  // "Kim,,Lee".
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string_view player =
        TrimBlanks(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (player.empty()) return std::nullopt;
    players.emplace_back(player);
    if (comma == std::string_view::npos) return players;
    start = comma + 1;
  }
}

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

TeamsCommand UsageError(std::string problem) {
  // Starts from a fresh command, so options read before the problem are dropped. CommandFrom
  // recognizes the failure by the action alone.
  TeamsCommand command;
  command.action = TeamsCommand::Action::UsageError;
  command.problem = std::move(problem);
  return command;
}

// The parser's own message without its full stop ("Missing value after
// '--pane'"), but an unknown option named as it was given, dashes and all:
// "Unknown option '--frobnicate'", or "Unknown option '-pick'" for short
// options run together. Only the first of several is named.
std::string ParserProblem(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.first();
    // The spelling used when no argument matches below: one dash for a single letter, two for a
    // longer name.
    QString given = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    // The first entry is the program name, which is no option. A bare "--" ends the options, so
    // anything behind it cannot be the one that was refused.
    for (const QString& argument : arguments.mid(1)) {
      if (argument == QLatin1String("--")) break;
      const bool isLong = argument.startsWith(QLatin1String("--"));
      // Cuts off a value given with "=", so "--frobnicate=3" is named as "--frobnicate".
      const QString bare = argument.section(QLatin1Char('='), 0, 0);
      // A long option must match in full. For a run of short options Qt reports single letters:
      // "-pick" is refused because of "p", which is found at index 1, and so the whole "-pick" is
      // shown. The search starts at 1 to pass over the dash.
      if ((isLong && bare == "--" + name) ||
          (!isLong && name.size() == 1 && argument.startsWith(QLatin1Char('-')) &&
           argument.indexOf(name, 1) > 0)) {
        given = bare;
        break;
      }
    }
    return "Unknown option " + Quoted(ToBytes(given));
  }
  std::string problem = ToBytes(parser.errorText());
  if (!problem.empty() && problem.back() == '.') problem.pop_back();
  return problem;
}

// The first player named twice in one rule, as written. A rule must name
// different players: "Kim,Kim" binds no one together and cannot be kept
// apart. Two spellings of one player ("#3" and the name in slot 3) are
// found once the roster is read.
std::optional<std::string> RepeatedPlayer(const std::vector<std::string>& players) {
  // The outer loop moves over the later mention, so the earliest completed repeat wins: for
  // "A,B,B,A" the second B at index 2 is found before the second A. The comparison is exact, so
  // "kim,Kim" passes here.
  for (size_t i = 0; i < players.size(); ++i) {
    for (size_t j = 0; j < i; ++j)
      if (players[j] == players[i]) return players[i];
  }
  return std::nullopt;
}

std::string NamedTwice(const char* option, const std::string& player, const std::string& value) {
  return std::string(option) + " " + Quoted(value) + " names " + Quoted(player) + " twice";
}

// Adds --pick and the options that go with it.
TeamsCommand PickCommandFrom(const TeamsParser& teams, TeamsCommand command) {
  const QCommandLineParser& parser = teams.parser;
  PickOptions& pick = command.options.pick;
  pick.enabled = parser.isSet(teams.pick);
  if (!pick.enabled) {
    // The order of this list, not the order typed, decides which option is named when several are
    // given.
    for (const QCommandLineOption* option :
         {&teams.best, &teams.together, &teams.apart, &teams.sizes, &teams.fairIn,
          &teams.pickNumber, &teams.keep}) {
      if (parser.isSet(*option))
        return UsageError("--" + ToBytes(option->names().first()) + " needs --pick");
    }
    return command;
  }
  if (parser.isSet(teams.pane)) return UsageError("--pick cannot be combined with --pane");
  if (parser.isSet(teams.rtf)) return UsageError("--pick cannot be combined with --rtf");
  if (const std::optional<std::string> text = LastValue(parser, teams.best)) {
    const std::optional<uint64_t> best = NumberIn(*text);
    // The comparison with SIZE_MAX protects the cast below where size_t is narrower than 64 bits.
    // Zero is refused because a best of 0 means that --best was not given.
    if (!best || *best == 0 || *best > SIZE_MAX)
      return UsageError("Invalid --best " + Quoted(*text));
    pick.best = static_cast<size_t>(*best);
  }
  // Takes all values, not just the last, because each --together is a rule of its own.
  for (const QString& value : parser.values(teams.together)) {
    const std::string text = ToBytes(value);
    const auto players = PlayersIn(text);
    if (!players) return UsageError("Empty player name in --together " + Quoted(text));
    if (const std::optional<std::string> twice = RepeatedPlayer(*players))
      return UsageError(NamedTwice("--together", *twice, text));
    if (players->size() < 2)
      return UsageError("--together needs two or more players: " + Quoted(text));
    pick.together.push_back(*players);
  }
  for (const QString& value : parser.values(teams.apart)) {
    const std::string text = ToBytes(value);
    const auto players = PlayersIn(text);
    if (!players) return UsageError("Empty player name in --apart " + Quoted(text));
    // Repeats are looked for before the players are counted. "Kim,Lee,Kim" is thus reported as
    // naming Kim twice, not as having the wrong number of players.
    if (const std::optional<std::string> twice = RepeatedPlayer(*players))
      return UsageError(NamedTwice("--apart", *twice, text));
    if (players->size() != 2) return UsageError("--apart needs two players: " + Quoted(text));
    pick.apart.push_back({(*players)[0], (*players)[1]});
  }
  if (const std::optional<std::string> name = LastValue(parser, teams.sizes)) {
    // The field stays empty when the option is absent. RunPick relies on this to leave the saved
    // choice alone, so no default may be filled in here.
    pick.sizes = TeamSizesFromKey(*name);
    if (!pick.sizes) return UsageError("Unknown --sizes " + Quoted(*name));
  }
  if (const std::optional<std::string> name = LastValue(parser, teams.fairIn)) {
    pick.fairIn = FairInFromKey(*name);
    if (!pick.fairIn) return UsageError("Unknown --fair-in " + Quoted(*name));
  }
  if (const std::optional<std::string> text = LastValue(parser, teams.pickNumber)) {
    pick.pickNumber = NumberIn(*text);
    // NumberIn leaves the field empty for a text that is no number, and the limit is checked only
    // after that. One message covers both cases and states the range.
    if (!pick.pickNumber || *pick.pickNumber > kLargestPickNumber)
      return UsageError("Invalid pick number " + Quoted(*text) + " (0 to " +
                        std::to_string(kLargestPickNumber) + ")");
  }
  pick.keep = parser.isSet(teams.keep);
  return command;
}

// Adds --result, --games, --suggest and the options that go with them.
TeamsCommand ResultsCommandFrom(const TeamsParser& teams, TeamsCommand command) {
  const QCommandLineParser& parser = teams.parser;
  ResultsOptions& results = command.options.results;
  // Becomes the one mode option that was given. It is compared by address further down, so it must
  // point at the members of teams and not at copies.
  const QCommandLineOption* chosen = nullptr;
  for (const QCommandLineOption* option :
       {&teams.pick, &teams.result, &teams.games, &teams.suggest}) {
    if (!parser.isSet(*option)) continue;
    // A second mode is refused. The pair is named in the order of the list, so "--games --pick"
    // also reads "--pick cannot be combined with --games".
    if (chosen)
      return UsageError("--" + ToBytes(chosen->names().first()) + " cannot be combined with --" +
                        ToBytes(option->names().first()));
    chosen = option;
  }
  // Gives a usage error when the option was given without the one it belongs to, and nothing
  // otherwise.
  const auto needs = [&](const QCommandLineOption& option, const QCommandLineOption& base) {
    return parser.isSet(option) && !parser.isSet(base)
               ? std::optional(UsageError("--" + ToBytes(option.names().first()) + " needs --" +
                                          ToBytes(base.names().first())))
               : std::nullopt;
  };
  if (auto problem = needs(teams.score, teams.result)) return *problem;
  if (auto problem = needs(teams.game, teams.result)) return *problem;
  if (auto problem = needs(teams.apply, teams.suggest)) return *problem;
  // These checks apply to a pick as well, but its own options are left to PickCommandFrom.
  if (!chosen || chosen == &teams.pick) return command;
  const std::string name = "--" + ToBytes(chosen->names().first());
  for (const QCommandLineOption* option : {&teams.pane, &teams.rtf})
    if (parser.isSet(*option))
      return UsageError(name + " cannot be combined with --" + ToBytes(option->names().first()));
  if (chosen == &teams.games) {
    results.mode = ResultsOptions::Mode::List;
    return command;
  }
  if (chosen == &teams.suggest) {
    results.mode = ResultsOptions::Mode::Suggest;
    results.apply = parser.isSet(teams.apply);
    return command;
  }
  results.mode = ResultsOptions::Mode::Record;
  // Reads the format that CommandFrom has already stored, so --format must be handled before this
  // function is called.
  if (command.options.format == OutputFormat::Json)
    return UsageError("--result cannot be combined with --format json");
  // The other modes have returned by now, so --result was given. Since that option takes a value,
  // the list behind LastValue is not empty and the dereference holds.
  const std::string word = *LastValue(parser, teams.result);
  const std::optional<GameOutcome> outcome = OutcomeFromWord(word);
  if (!outcome) return UsageError("Unknown --result " + Quoted(word));
  const std::optional<std::string> text = LastValue(parser, teams.score);
  // The score goes in as an optional, because a result can be given without one. Both score
  // problems below dereference text and so must arise only when a score was given.
  ResultCheck check = CheckResult(*outcome, text);
  switch (check.problem) {
    case ResultCheck::Problem::NotAScore:
      return UsageError("Invalid --score " + Quoted(*text) + " (N:M)");
    case ResultCheck::Problem::ScoreDoesNotFit:
      return UsageError("--score " + *text + " does not fit --result " + word + ": " + check.why);
    case ResultCheck::Problem::None:
      break;
  }
  results.result = check.result;
  if (const std::optional<std::string> id = LastValue(parser, teams.game)) {
    // Only the form of the id is checked here. Whether a kept game has it is found out when the
    // result is recorded.
    if (!IsGameId(*id))
      return UsageError("Invalid --game " + Quoted(*id) + " (an id --games shows)");
    results.game = *id;
  }
  return command;
}

// The parsed options as TeamsOptions, or the problem with one of them.
TeamsCommand CommandFrom(const TeamsParser& teams) {
  const QCommandLineParser& parser = teams.parser;
  TeamsCommand command;
  TeamsOptions& options = command.options;
  options.settingsPath = LastValue(parser, teams.settings);
  options.rtfPath = LastValue(parser, teams.rtf);
  if (const std::optional<std::string> name = LastValue(parser, teams.category)) {
    options.category = CategoryFromWord(*name);
    if (!options.category) return UsageError("Unknown --category " + Quoted(*name));
  }
  if (const std::optional<std::string> name = LastValue(parser, teams.pane)) {
    const std::optional<TeamsPane> pane = PaneNamed(*name);
    if (!pane) return UsageError("Unknown --pane " + Quoted(*name));
    options.pane = *pane;
  }
  if (const std::optional<std::string> name = LastValue(parser, teams.format)) {
    const std::optional<OutputFormat> format = FormatNamed(*name);
    if (!format) return UsageError("Unknown --format " + Quoted(*name));
    options.format = *format;
  }
  // Compares two stored options, so it has to follow the reading of both. With --pick or a result
  // mode, --rtf is refused later in any case.
  if (options.format == OutputFormat::Json && options.rtfPath)
    return UsageError("--format json cannot be combined with --rtf");
  // The result options go first because that step finds two modes given together. Its failure must
  // be returned at once: PickCommandFrom does not look at the action and would go on to fill in or
  // replace the command.
  command = ResultsCommandFrom(teams, std::move(command));
  if (command.action == TeamsCommand::Action::UsageError) return command;
  return PickCommandFrom(teams, std::move(command));
}

}  // namespace

TeamsCommand ParseTeamsArguments(const std::vector<std::string>& arguments) {
  TeamsParser teams;
  QStringList list{"parivo-teams"};  // the parser skips the program name
  for (const std::string& argument : arguments) list.append(FromBytes(argument));
  // The parser's parse reports a problem by its return value, whereas process would print a
  // message and end the program itself. That keeps the wording and the exit code with the caller.
  if (!teams.parser.parse(list)) return UsageError(ParserProblem(teams.parser, list));
  // The tool takes no arguments besides options. This check precedes --help, so "--help extra" is
  // a usage error.
  if (const QStringList extra = teams.parser.positionalArguments(); !extra.isEmpty())
    return UsageError("Unexpected argument " + Quoted(ToBytes(extra.first())));

  TeamsCommand command;
  // Help wins over version, and both win over the checks of values in CommandFrom: "--help --pane
  // wrong" prints the help.
  if (teams.parser.isSet(teams.help)) {
    command.action = TeamsCommand::Action::Help;
  } else if (teams.parser.isSet(teams.version)) {
    command.action = TeamsCommand::Action::Version;
  } else {
    command = CommandFrom(teams);
  }
  return command;
}

std::string_view PaneWord(TeamsPane pane) {
  switch (pane) {
    case TeamsPane::Equal:
      return "equal";
    case TeamsPane::SemiEqual:
      return "semi";
    case TeamsPane::Stats:
      return "stats";
  }
  // Reached only by a value outside the enum; the empty word is what the caller then gets.
  return {};
}

std::string UsageErrorLine(const std::string& problem) {
  // Two parts with a line break between them and none added at the end, since callers in the other
  // files append it themselves.
  return ToolMessage(problem) + "\n" + kTryHelp;
}

std::string TeamsHelpText() {
  // Qt names the program by the path it was started from (or a placeholder
  // without an application object); the help names it as it is installed.
  std::string text = TeamsParser().parser.helpText().toStdString();
  const std::string_view usage = "Usage: ";
  // Searches backwards from the end of the first line, so a program path that itself contains "
  // [options]" does not cut the name short, and the text below the usage line is left out.
  const std::size_t options = text.rfind(" [options]", text.find('\n'));
  // The name lies between the two markers. "Usage: ./build/tool [options]" has it from index 7 up
  // to the blank before "[options]", and that stretch is replaced. If the first line has another
  // shape, the text stays as Qt wrote it.
  if (text.starts_with(usage) && options != std::string::npos && options >= usage.size())
    text.replace(usage.size(), options - usage.size(), "parivo-teams");
  return text;
}

// The two literals are joined at compile time, so PARIVO_VERSION has to be a macro that expands to
// a string literal.
std::string TeamsVersionText() { return "parivo-teams " PARIVO_VERSION; }

}  // namespace parivo
