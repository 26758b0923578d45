// parivo --help and --version print and end, as parivo-teams's do, without
// a screen; any other command line opens the window.
#include "ui/window_arguments.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(WindowArguments, HelpAndVersionAreAnsweredAndAnythingElseOpensTheWindow) {
  const std::optional<std::string> help = WindowArgumentsText({"--help"});
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->starts_with("Usage: parivo [--help | --version]\n")) << *help;
  EXPECT_TRUE(help->ends_with("\n"));
  EXPECT_EQ(WindowArgumentsText({"-h"}), help);
  EXPECT_EQ(WindowArgumentsText({"--version", "--help"}), help);  // help first, as the tool
  EXPECT_EQ(WindowArgumentsText({"--version"}), "parivo " PARIVO_VERSION "\n");
  for (const std::vector<std::string>& opens :
       {std::vector<std::string>{}, {"-platform", "offscreen"}, {"--helpful"}, {"help"}})
    EXPECT_EQ(WindowArgumentsText(opens), std::nullopt) << ::testing::PrintToString(opens);
}

// The real program, with no screen to open a window on: it answers and
// ends without one.
TEST(WindowArguments, TheProgramPrintsAndEndsWithoutAScreen) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  for (const auto& [argument, expected] :
       std::vector<std::pair<QString, std::string>>{{"--version", "parivo " PARIVO_VERSION "\n"},
                                                    {"--help", *WindowArgumentsText({"--help"})}}) {
    SCOPED_TRACE(argument.toStdString());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PARIVO_BINARY), {argument});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // On Windows standard output is a text stream: lines end in CR LF.
    EXPECT_EQ(program.readAllStandardOutput().replace("\r\n", "\n").toStdString(), expected);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
  }
}

}  // namespace
}  // namespace parivo
