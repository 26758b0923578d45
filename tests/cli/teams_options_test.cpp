/*
 * Checks how a list of argument strings becomes a TeamsCommand, and does so in this process,
 * without starting the tool. Tests hand ParseTeamsArguments a vector and look at the action: Run
 * means the options are filled in, UsageError means problem holds the message. The refusal tests
 * are tables that compare that message word for word, so rewording one means changing its case
 * here. The help and version texts are checked as well, and the second half covers --pick and the
 * options that depend on it.
 */
#include "cli/teams_options.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace parivo {
namespace {

using Action = TeamsCommand::Action;

// Mixes both spellings, "--pane=semi" and "--rtf out.rtf". The space in "my settings.ini" needs no
// quoting, because the arguments arrive already split.
TEST(TeamsOptionsTest, ReadsEveryOption) {
  const TeamsCommand command = ParseTeamsArguments({"--settings", "my settings.ini", "--category",
                                                    "strategy", "--pane=semi", "--rtf", "out.rtf"});
  // ASSERT ends the test when the line is refused, so the options are compared only after a
  // successful parse, and the printed problem tells why it failed.
  ASSERT_EQ(command.action, Action::Run) << command.problem;
  EXPECT_EQ(command.options.settingsPath, "my settings.ini");
  EXPECT_EQ(command.options.category, RatingCategory::Strategy);
  EXPECT_EQ(command.options.pane, TeamsPane::SemiEqual);
  EXPECT_EQ(command.options.rtfPath, "out.rtf");
}

TEST(TeamsOptionsTest, DefaultsAndOverrides) {
  const TeamsCommand none = ParseTeamsArguments({});
  EXPECT_EQ(none.action, Action::Run);
  // nullopt means the option was not given, which the run can tell apart from a given but empty
  // name. The pane has no such state and is simply Equal.
  EXPECT_EQ(none.options.settingsPath, std::nullopt);
  EXPECT_EQ(none.options.category, std::nullopt);
  EXPECT_EQ(none.options.pane, TeamsPane::Equal);
  EXPECT_EQ(none.options.rtfPath, std::nullopt);

  // A repeated option replaces its earlier value, whichever spelling either one uses: "other"
  // gives way to "shooter", "a.rtf" to "b.rtf".
  const TeamsCommand later =
      ParseTeamsArguments({"--category", "other", "--category=shooter", "--pane", "stats",
                           "--settings=first.ini", "--settings=", "--rtf=a.rtf", "--rtf", "b.rtf"});
  ASSERT_EQ(later.action, Action::Run) << later.problem;
  EXPECT_EQ(later.options.category, RatingCategory::Shooter);
  EXPECT_EQ(later.options.pane, TeamsPane::Stats);
  // Nothing after the equals sign still counts as a value, so "--settings=" overrides first.ini
  // with an empty string instead of going back to nullopt.
  EXPECT_EQ(later.options.settingsPath, "");
  EXPECT_EQ(later.options.rtfPath, "b.rtf");
}

// File names are bytes: whatever they hold comes through unchanged, for the
// run to check whether Qt can name the file.
TEST(TeamsOptionsTest, FileNamesKeepTheirBytes) {
  const std::string utf8 = "J\xC3\xBCrgen.ini";
  // Two bytes that are not valid UTF-8, then a second equals sign. Only the first one in
  // "--rtf=a..=b.rtf" separates name from value; the rest belongs to the file name.
  const std::string notText = "a\xff\xfe=b.rtf";
  const TeamsCommand command = ParseTeamsArguments({"--settings", utf8, "--rtf=" + notText});
  ASSERT_EQ(command.action, Action::Run) << command.problem;
  EXPECT_EQ(command.options.settingsPath, utf8);
  EXPECT_EQ(command.options.rtfPath, notText);
}

// Pins which finding wins. Help beats --version even when it comes later, and beats the value
// "all", which --pane alone would refuse. An unknown option beats help.
TEST(TeamsOptionsTest, HelpAndVersion) {
  EXPECT_EQ(ParseTeamsArguments({"--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--pane", "all", "--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--version", "--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--version"}).action, Action::Version);
  EXPECT_EQ(ParseTeamsArguments({"--help", "--bogus"}).action, Action::UsageError);
  EXPECT_EQ(TeamsVersionText(), "parivo-teams " PARIVO_VERSION);

  const std::string help = TeamsHelpText();
  // The value placeholders are part of the searched text, so a choice added to or renamed in the
  // help also has to change here.
  for (const char* option :
       {"--settings <FILE>", "--category <other|shooter|strategy>", "--pane <equal|semi|stats>",
        "--rtf <FILE>", "--format <text|json>", "--pick", "--best <N>",
        "--together <NAME,NAME[,...]>", "--apart <NAME,NAME>", "--sizes <equal|any>", "--seed <N>",
        "--keep", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
  }
}

// Qt's usage line names the program by the path it was started from, or by a
// placeholder before there is an application object; the help names it
// parivo-teams either way.
TEST(TeamsOptionsTest, HelpNamesTheProgram) {
  // rfind from position 0 can match only at the very start, which makes this a "starts with"
  // check.
  EXPECT_EQ(TeamsHelpText().rfind("Usage: parivo-teams [options]\n", 0), 0u) << TeamsHelpText();
  char program[] = "/opt/a folder/parivo-teams.exe";
  char* argv[] = {program, nullptr};
  int argc = 1;
  // Created only after the first check, so the help is built once without and once with an
  // application object. argc and argv are declared before it because Qt requires them to outlive
  // it.
  const QCoreApplication application(argc, argv);
  EXPECT_EQ(TeamsHelpText().rfind("Usage: parivo-teams [options]\n", 0), 0u) << TeamsHelpText();
}

TEST(TeamsOptionsTest, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // With several unknown options the first is reported, --frob and not --zork, and without its
  // value: "--bogus=1" gives '--bogus'. A single dash does not start a group of letters, so
  // "-pick" is named whole, while a lone "-" is a plain argument. Choices are case-sensitive, and
  // an empty one is refused like any unknown word.
  const Case cases[] = {
      {{"--bogus"}, "Unknown option '--bogus'"},
      {{"--bogus=1", "--pane", "semi"}, "Unknown option '--bogus'"},
      {{"--pane", "semi", "--frob", "--zork"}, "Unknown option '--frob'"},
      {{"-pick"}, "Unknown option '-pick'"},
      {{"-h"}, "Unknown option '-h'"},
      {{"teams.ini"}, "Unexpected argument 'teams.ini'"},
      {{"--pane", "semi", "-"}, "Unexpected argument '-'"},
      {{"--settings"}, "Missing value after '--settings'"},
      {{"--settings=a", "--rtf"}, "Missing value after '--rtf'"},
      {{"--category"}, "Missing value after '--category'"},
      {{"--pane"}, "Missing value after '--pane'"},
      {{"--help=yes"}, "Unexpected value after '--help'"},
      {{"--category", "Shooter"}, "Unknown --category 'Shooter'"},
      {{"--category", ""}, "Unknown --category ''"},
      {{"--category=strategy", "--category=chess"}, "Unknown --category 'chess'"},
      {{"--pane", "all"}, "Unknown --pane 'all'"},
      {{"--pane=SEMI"}, "Unknown --pane 'SEMI'"},
  };
  for (const Case& c : cases) {
    const TeamsCommand command = ParseTeamsArguments(c.arguments);
    // EXPECT lets the remaining cases run after a mismatch; the printed arguments show which case
    // failed.
    EXPECT_EQ(command.action, Action::UsageError) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

using Action = TeamsCommand::Action;

// --together adds a group each time it is given, where a repeated --category replaces. Spaces
// around names are trimmed, so "Kim, Rex ,#3" gives Kim, Rex and #3. The seed is the largest one
// accepted; the next number up is refused in the test below.
TEST(PickOptionsTest, ReadsThePickAndItsRules) {
  const TeamsCommand command = ParseTeamsArguments(
      {"--pick", "--best", "3", "--together", "Kim, Rex ,#3", "--together=Juno,Moss", "--apart",
       "Zed,J\xC3\xBCrgen", "--sizes", "any", "--seed=9007199254740991", "--keep", "--format",
       "json", "--category", "other"});
  ASSERT_EQ(command.action, Action::Run) << command.problem;
  const TeamsOptions& options = command.options;
  const PickOptions& pick = options.pick;
  EXPECT_TRUE(pick.enabled);
  EXPECT_EQ(pick.best, 3u);
  EXPECT_EQ(pick.together,
            (std::vector<std::vector<std::string>>{{"Kim", "Rex", "#3"}, {"Juno", "Moss"}}));
  EXPECT_EQ(pick.apart, (std::vector<std::array<std::string, 2>>{{"Zed", "J\xC3\xBCrgen"}}));
  EXPECT_EQ(pick.sizes, TeamSizes::Any);
  EXPECT_EQ(pick.pickNumber, kLargestPickNumber);
  EXPECT_TRUE(pick.keep);
  EXPECT_EQ(options.format, OutputFormat::Json);
  EXPECT_EQ(options.category, RatingCategory::Other);

  const TeamsCommand plain = ParseTeamsArguments({"--pick"});
  ASSERT_EQ(plain.action, Action::Run) << plain.problem;
  EXPECT_TRUE(plain.options.pick.enabled);
  // 0 can stand for "not given" because "--best 0" is itself refused as input.
  EXPECT_EQ(plain.options.pick.best, 0u);
  EXPECT_FALSE(plain.options.pick.HasRules());
  EXPECT_EQ(plain.options.pick.sizes, std::nullopt);
  // Here 0 would not do as a marker, since it is a valid pick number; hence nullopt.
  EXPECT_EQ(plain.options.pick.pickNumber, std::nullopt);
  EXPECT_FALSE(plain.options.pick.keep);
  EXPECT_EQ(plain.options.format, OutputFormat::Text);

  EXPECT_FALSE(ParseTeamsArguments({"--pane", "semi"}).options.pick.enabled);
  // Unlike the pick's own rules, --format works without --pick.
  EXPECT_EQ(ParseTeamsArguments({"--pane", "semi", "--format=json"}).options.format,
            OutputFormat::Json);
}

TEST(PickOptionsTest, RefusesWhatDoesNotFit) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // Giving an option counts, not its value: --pane equal clashes with --pick although Equal is the
  // default. Numbers must be digits throughout, so " 5" is not trimmed the way names are. "Kim, "
  // fails because its second name is empty after trimming. Repeated names are found after trimming
  // too, as in "#3, #3", and are reported before a wrong count: "Kim,Kim,Rex" names Kim twice
  // rather than asking for two players.
  const Case cases[] = {
      {{"--keep"}, "--keep needs --pick"},
      {{"--best", "2"}, "--best needs --pick"},
      {{"--together", "a,b"}, "--together needs --pick"},
      {{"--apart=a,b", "--pane", "semi"}, "--apart needs --pick"},
      {{"--sizes", "any"}, "--sizes needs --pick"},
      {{"--seed", "1"}, "--seed needs --pick"},
      {{"--pick", "--pane", "equal"}, "--pick cannot be combined with --pane"},
      {{"--pick", "--rtf", "a.rtf"}, "--pick cannot be combined with --rtf"},
      {{"--format", "json", "--rtf", "a.rtf"}, "--format json cannot be combined with --rtf"},
      {{"--format", "xml"}, "Unknown --format 'xml'"},
      {{"--pick", "--best", "0"}, "Invalid --best '0'"},
      {{"--pick", "--best", "-1"}, "Invalid --best '-1'"},
      {{"--pick", "--best", "2x"}, "Invalid --best '2x'"},
      {{"--pick", "--best="}, "Invalid --best ''"},
      {{"--pick", "--seed", "9007199254740992"},
       "Invalid pick number '9007199254740992' (0 to 9007199254740991)"},
      {{"--pick", "--seed", " 5"}, "Invalid pick number ' 5' (0 to 9007199254740991)"},
      {{"--pick", "--sizes", "big"}, "Unknown --sizes 'big'"},
      {{"--pick", "--together", "Kim"}, "--together needs two or more players: 'Kim'"},
      {{"--pick", "--together", "Kim,,Rex"}, "Empty player name in --together 'Kim,,Rex'"},
      {{"--pick", "--together", "Kim, "}, "Empty player name in --together 'Kim, '"},
      {{"--pick", "--apart", "Kim,Rex,Juno"}, "--apart needs two players: 'Kim,Rex,Juno'"},
      {{"--pick", "--apart", "Kim"}, "--apart needs two players: 'Kim'"},
      {{"--pick", "--apart", ",Kim"}, "Empty player name in --apart ',Kim'"},
      {{"--pick", "--together", "Kim,Rex,Kim"}, "--together 'Kim,Rex,Kim' names 'Kim' twice"},
      {{"--pick", "--together", "#3, #3"}, "--together '#3, #3' names '#3' twice"},
      {{"--pick", "--apart", "Kim,Kim"}, "--apart 'Kim,Kim' names 'Kim' twice"},
      {{"--pick", "--apart", "Kim,Kim,Rex"}, "--apart 'Kim,Kim,Rex' names 'Kim' twice"},
  };
  for (const Case& c : cases) {
    const TeamsCommand command = ParseTeamsArguments(c.arguments);
    EXPECT_EQ(command.action, Action::UsageError) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace parivo
