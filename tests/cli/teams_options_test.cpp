#include "cli/teams_options.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

using Action = TeamsCommand::Action;

TEST(TeamsOptionsTest, ReadsEveryOption) {
  const TeamsCommand command = ParseTeamsArguments(
      {"--settings", "my settings.ini", "--category", "strategy", "--pane=semi", "--rtf", "out.rtf"});
  ASSERT_EQ(command.action, Action::Run) << command.problem;
  EXPECT_EQ(command.options.settingsPath, "my settings.ini");
  EXPECT_EQ(command.options.category, RatingCategory::Strategy);
  EXPECT_EQ(command.options.pane, TeamsPane::SemiEqual);
  EXPECT_EQ(command.options.rtfPath, "out.rtf");
}

TEST(TeamsOptionsTest, DefaultsAndOverrides) {
  const TeamsCommand none = ParseTeamsArguments({});
  EXPECT_EQ(none.action, Action::Run);
  EXPECT_EQ(none.options.settingsPath, std::nullopt);
  EXPECT_EQ(none.options.category, std::nullopt);
  EXPECT_EQ(none.options.pane, TeamsPane::Equal);
  EXPECT_EQ(none.options.rtfPath, std::nullopt);

  const TeamsCommand later =
      ParseTeamsArguments({"--category", "other", "--category=shooter", "--pane", "stats",
                           "--settings=first.ini", "--settings=", "--rtf=a.rtf", "--rtf", "b.rtf"});
  ASSERT_EQ(later.action, Action::Run) << later.problem;
  EXPECT_EQ(later.options.category, RatingCategory::Shooter);
  EXPECT_EQ(later.options.pane, TeamsPane::Stats);
  EXPECT_EQ(later.options.settingsPath, "");
  EXPECT_EQ(later.options.rtfPath, "b.rtf");
}

// File names are bytes: whatever they hold comes through unchanged, for the
// run to check whether Qt can name the file.
TEST(TeamsOptionsTest, FileNamesKeepTheirBytes) {
  const std::string utf8 = "J\xC3\xBCrgen.ini";
  const std::string notText = "a\xff\xfe=b.rtf";
  const TeamsCommand command = ParseTeamsArguments({"--settings", utf8, "--rtf=" + notText});
  ASSERT_EQ(command.action, Action::Run) << command.problem;
  EXPECT_EQ(command.options.settingsPath, utf8);
  EXPECT_EQ(command.options.rtfPath, notText);
}

TEST(TeamsOptionsTest, HelpAndVersion) {
  EXPECT_EQ(ParseTeamsArguments({"--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--pane", "all", "--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--version", "--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--version"}).action, Action::Version);
  EXPECT_EQ(ParseTeamsArguments({"--help", "--bogus"}).action, Action::UsageError);
  EXPECT_EQ(TeamsVersionText(), "parivo-teams " PARIVO_VERSION);

  const std::string help = TeamsHelpText();
  for (const char* option : {"--settings <FILE>", "--category <other|shooter|strategy>",
                             "--pane <equal|semi|stats>", "--rtf <FILE>", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
  }
}

TEST(TeamsOptionsTest, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--bogus"}, "Unknown option 'bogus'"},
      {{"--bogus=1", "--pane", "semi"}, "Unknown option 'bogus'"},
      {{"-h"}, "Unknown option 'h'"},
      {{"teams.ini"}, "Unexpected argument 'teams.ini'"},
      {{"--pane", "semi", "-"}, "Unexpected argument '-'"},
      {{"--settings"}, "Missing value after '--settings'"},
      {{"--settings=a", "--rtf"}, "Missing value after '--rtf'"},
      {{"--category"}, "Missing value after '--category'"},
      {{"--pane"}, "Missing value after '--pane'"},
      {{"--help=yes"}, "Unexpected value after '--help'"},
      {{"--category", "Shooter"}, "Unknown category 'Shooter'"},
      {{"--category", ""}, "Unknown category ''"},
      {{"--category=strategy", "--category=chess"}, "Unknown category 'chess'"},
      {{"--pane", "all"}, "Unknown pane 'all'"},
      {{"--pane=SEMI"}, "Unknown pane 'SEMI'"},
  };
  for (const Case& c : cases) {
    const TeamsCommand command = ParseTeamsArguments(c.arguments);
    EXPECT_EQ(command.action, Action::UsageError) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace parivo
