#include "cli/teams_options.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

using Action = TeamsCommand::Action;

TEST(TeamsOptionsTest, ReadsEveryOption) {
  const TeamsCommand command = ParseTeamsArguments(
      {"--settings", "my settings.ini", "--category", "strategy", "--pane=semi", "--rtf", "out.rtf"});
  ASSERT_EQ(command.action, Action::Run);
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

  const TeamsCommand later = ParseTeamsArguments({"--category", "other", "--category=shooter",
                                                  "--pane", "stats", "--settings="});
  EXPECT_EQ(later.options.category, RatingCategory::Shooter);
  EXPECT_EQ(later.options.pane, TeamsPane::Stats);
  EXPECT_EQ(later.options.settingsPath, "");
}

TEST(TeamsOptionsTest, AskingForHelp) {
  EXPECT_EQ(ParseTeamsArguments({"--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--pane", "semi", "--help"}).action, Action::Help);
  EXPECT_EQ(ParseTeamsArguments({"--help", "--bogus"}).action, Action::UsageError);
}

TEST(TeamsOptionsTest, RefusesWhatItDoesNotKnow) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"},        {"teams.ini"},          {"-h"},
      {"--settings"},     {"--rtf"},              {"--category"},
      {"--pane"},         {"--category", "Shooter"}, {"--category", ""},
      {"--pane", "all"},  {"--pane=SEMI"},        {"--help=yes"},
      {"--settings=a", "--rtf"}};
  for (const std::vector<std::string>& arguments : wrong) {
    const TeamsCommand command = ParseTeamsArguments(arguments);
    EXPECT_EQ(command.action, Action::UsageError) << ::testing::PrintToString(arguments);
    EXPECT_FALSE(command.problem.empty());
  }
}

}  // namespace
}  // namespace parivo
