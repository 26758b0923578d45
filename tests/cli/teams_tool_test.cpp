// Runs the built parivo-teams as a user would, with its own config folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <new>
#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_UNIX
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#endif

#include "cli/teams_options.h"
#include "cli/teams_run.h"
#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "formats/rtf_document.h"
#include "storage/settings_file.h"
#include "storage/settings_passes.h"
#include "tool_test_support.h"

namespace parivo {
namespace {

using testing::IsolatedEnvironment;
using testing::ReadBytes;
using testing::RunTool;
using testing::ToolRun;
using testing::WithLfLineEnds;
using testing::WriteBytes;

// What the tool should print for this roster: the run done in this process.
std::string PaneText(const Roster& roster, TeamsPane pane) {
  BalancingState state;
  LineListPane equal;
  LineListPane semiEqual;
  NoProgress progress;
  if (pane == TeamsPane::Stats) {
    ShowPlayerStats(roster, equal);
  } else {
    CreateFairTeams(roster, state, equal, semiEqual, progress);
  }
  return (pane == TeamsPane::SemiEqual ? semiEqual : equal).Text();
}

class TeamsToolTest : public ::testing::Test {
 protected:
  ToolRun Run(const QStringList& arguments) { return RunWithOutput(arguments, {}); }

  // Runs the tool with its standard output going to outputFile instead of
  // the test (nothing to read then), or, with brokenPipe, into a pipe whose
  // reading end is already closed.
  ToolRun RunWithOutput(const QStringList& arguments, const QString& outputFile,
                        bool brokenPipe = false) {
    QProcess process;
    process.setProcessEnvironment(IsolatedEnvironment(home_));
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
#ifdef Q_OS_UNIX
    int pipeEnds[2] = {-1, -1};
    if (brokenPipe) {
      EXPECT_EQ(::pipe(pipeEnds), 0);
      ::close(pipeEnds[0]);
      process.setStandardOutputFile(QProcess::nullDevice());
      process.setChildProcessModifier(
          [writeEnd = pipeEnds[1]] { ::dup2(writeEnd, STDOUT_FILENO); });
    }
#else
    EXPECT_FALSE(brokenPipe) << "handing the tool a broken pipe is Unix only";
#endif
    const ToolRun run = RunTool(process, arguments);
#ifdef Q_OS_UNIX
    if (brokenPipe) ::close(pipeEnds[1]);
#endif
    return run;
  }
  QString DefaultSettings() const { return home_.filePath("config/parivo/pvsetup.ini"); }

  QTemporaryDir home_;
};

TEST_F(TeamsToolTest, PrintsTheEqualPaneOfTheDefaultsWithoutWritingSettings) {
  const ToolRun run = Run({});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.out, ReadBytes(QString(PARIVO_CLI_TEST_DATA) + "/default_equal.ref"));
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(QFileInfo::exists(home_.filePath("config")));
}

TEST_F(TeamsToolTest, PrintsTheChosenPaneOfTheSavedRoster) {
  Roster roster;
  roster.SetName(1, "J\xC3\xBCrgen {the \\ boss}");
  roster.SetActive(10, true);
  roster.SetRating(10, RatingCategory::Strategy, 9);
  roster.SelectCategory(RatingCategory::Strategy);
  SaveSettings(roster, DefaultSettings());
  const std::string settingsBefore = ReadBytes(DefaultSettings());

  EXPECT_EQ(Run({"--pane", "semi"}).out, PaneText(roster, TeamsPane::SemiEqual));
  EXPECT_EQ(Run({"--pane", "stats"}).out, PaneText(roster, TeamsPane::Stats));
  Roster asOther = roster;
  asOther.SelectCategory(RatingCategory::Other);
  EXPECT_EQ(Run({"--category", "other"}).out, PaneText(asOther, TeamsPane::Equal));
  EXPECT_EQ(ReadBytes(DefaultSettings()), settingsBefore);
}

TEST_F(TeamsToolTest, ReadsANamedSettingsFile) {
  const QString named = home_.filePath("elsewhere/team.ini");
  WriteBytes(named, "[Playernames]\n1=Named\n[Type]\nShooter=0\nOther=1\n");
  Roster expected;
  expected.SetName(1, "Named");
  expected.SelectCategory(RatingCategory::Other);
  const ToolRun run = Run({"--settings", named});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.out, PaneText(expected, TeamsPane::Equal));

  const ToolRun missing = Run({"--settings", home_.filePath("no such.ini")});
  EXPECT_EQ(missing.exitCode, kExitFailure);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no such.ini"), std::string::npos) << missing.err;
}

TEST_F(TeamsToolTest, NeedsACategoryOnlyForTheTeams) {
  WriteBytes(DefaultSettings(), "[Type]\nShooter=0\n");
  const ToolRun run = Run({});
  EXPECT_EQ(run.exitCode, kExitFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "parivo-teams: Select a rating category first\n");

  EXPECT_EQ(Run({"--category", "shooter"}).exitCode, kExitSuccess);
  EXPECT_EQ(Run({"--pane", "stats"}).exitCode, kExitSuccess);
}

TEST_F(TeamsToolTest, SavesThePaneAsTheReportDocument) {
  const QString report = home_.filePath("teams.txt");
  const ToolRun run = Run({"--pane", "stats", "--rtf", report});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.out, "");
  Roster defaults;
  LineListPane stats;
  ShowPlayerStats(defaults, stats);
  EXPECT_EQ(ReadBytes(report), RtfDocument(stats.Lines()));

  const QString nowhere = home_.filePath("missing/teams.rtf");
  const ToolRun failed = Run({"--rtf", nowhere});
  EXPECT_EQ(failed.exitCode, kExitFailure);
  EXPECT_EQ(failed.err.rfind("parivo-teams: Datei " + nowhere.toStdString() +
                                 " kann nicht erstellt werden (no new file can be made in its "
                                 "folder (",
                             0),
            0u)
      << failed.err;
  EXPECT_FALSE(QFileInfo::exists(home_.filePath("missing")));

  // A name the file system refuses cannot be created either.
  for (const QString& refused : {home_.filePath(QString(300, u'n') + ".rtf"), QString()}) {
    const ToolRun run = Run({"--rtf", refused});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_EQ(
        run.err.rfind(
            "parivo-teams: Datei " + refused.toStdString() + " kann nicht erstellt werden (", 0),
        0u)
        << run.err;
  }
}

// A FIFO where the settings file belongs is not waited on: the tool says so
// in one line and runs on the defaults.
TEST_F(TeamsToolTest, ASettingsFifoIsNotWaitedOn) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no FIFOs on Windows";
#else
  ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultSettings()).path()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(DefaultSettings()).constData(), 0600), 0);
  const ToolRun run = Run({});
  EXPECT_EQ(run.exitCode, kExitSuccess);
  EXPECT_EQ(run.out, ReadBytes(QString(PARIVO_CLI_TEST_DATA) + "/default_equal.ref"));
  EXPECT_EQ(run.err.rfind("parivo-teams: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(DefaultSettings().toStdString()), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
#endif
}

// A settings file larger than the tool reads: as the default file it gives
// the built-in roster with a warning; named with --settings, it stops the
// run, as any named file that cannot be used does.
TEST_F(TeamsToolTest, ASettingsFileTooLargeToReadIsAWarningByDefaultAndAnErrorByName) {
  std::string large = "[Playernames]\n1=Never read\n[Notes]\nnote=";
  large.resize(static_cast<size_t>(kMaxSettingsFileBytes) + 1, 'n');
  WriteBytes(DefaultSettings(), large);

  const ToolRun byDefault = Run({});
  EXPECT_EQ(byDefault.exitCode, kExitSuccess);
  EXPECT_EQ(byDefault.out, ReadBytes(QString(PARIVO_CLI_TEST_DATA) + "/default_equal.ref"));
  EXPECT_EQ(byDefault.err,
            "parivo-teams: " + QDir::toNativeSeparators(DefaultSettings()).toStdString() +
                ": settings file not read (larger than 16 MB); the roster starts "
                "from its defaults\n");

  const ToolRun named = Run({"--settings", DefaultSettings()});
  EXPECT_EQ(named.exitCode, kExitFailure);
  EXPECT_EQ(named.out, "");
  EXPECT_EQ(named.err, "parivo-teams: Settings file not read (larger than 16 MB): " +
                           DefaultSettings().toStdString() + "\n");
  EXPECT_TRUE(ReadBytes(DefaultSettings()) == large) << "the tool changed the file";
}

// Whatever a run throws ends in a message and exit code 1, not an abort:
// the line the tool ends with names the problem.
TEST_F(TeamsToolTest, MemoryRunningOutEndsTheRunWithAMessage) {
  EXPECT_EQ(FailureLine(std::bad_alloc()), "parivo-teams: Out of memory");
  EXPECT_EQ(FailureLine(std::length_error("vector")), "parivo-teams: vector");
}

// Names outside the Windows-1252 code page in both file arguments (lost on
// Windows to programs that read the ANSI command line), written as the
// system writes paths (with a drive letter and backslashes on Windows): the
// tool opens exactly the files named.
TEST_F(TeamsToolTest, TakesFileNamesOutsideWindows1252) {
  const QString folder = home_.filePath(QString::fromUtf8("Łódź 東京"));
  const QString settings = folder + QString::fromUtf8("/Ωμέγα.ini");
  const QString report = folder + QString::fromUtf8("/Ђорђе.rtf");
  WriteBytes(settings, "[Playernames]\n1=Ωμέγα\n[Playeractives]\n2=0\n");
  Roster expected;
  expected.SetName(1, "Ωμέγα");
  expected.SetActive(2, false);

  const ToolRun printed =
      Run({"--settings", QDir::toNativeSeparators(settings), "--pane", "stats"});
  EXPECT_EQ(printed.exitCode, kExitSuccess) << printed.err;
  EXPECT_EQ(printed.out, PaneText(expected, TeamsPane::Stats));

  const ToolRun saved = Run({"--settings", QDir::toNativeSeparators(settings), "--pane", "stats",
                             "--rtf", QDir::toNativeSeparators(report)});
  EXPECT_EQ(saved.exitCode, kExitSuccess) << saved.err;
  LineListPane stats;
  ShowPlayerStats(expected, stats);
  EXPECT_EQ(ReadBytes(report), RtfDocument(stats.Lines()));
}

// File names are handed over as bytes; one that Qt cannot name exactly, or a
// settings path that is no readable file, stops the run before any file is
// touched.
TEST_F(TeamsToolTest, RefusesFileNamesItCannotUseAsGiven) {
  const std::string folder = home_.path().toStdString();
  struct Case {
    const char* label;
    TeamsOptions options;
    const char* problem;
  };
  const Case cases[] = {
      {"settings name not in UTF-8",
       {folder + "/s\xff.ini", {}, TeamsPane::Equal, {}, OutputFormat::Text, {}, {}},
       "Cannot use the file name"},
      {"report name not in UTF-8",
       {{},
        {},
        TeamsPane::Equal,
        folder + "/a\xff"
                 "b.rtf",
        OutputFormat::Text,
        {},
        {}},
       "Cannot use the file name"},
      {"settings path is a folder",
       {folder, {}, TeamsPane::Equal, {}, OutputFormat::Text, {}, {}},
       "Settings file is not a file"},
  };
  WriteBytes(QFile::decodeName(QByteArray::fromStdString(folder + "/s\xff.ini")), "[Type]\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryFile printed;
    ASSERT_TRUE(printed.open());
    OutputWriter out(printed.handle());
    std::ostringstream err;
    EXPECT_EQ(RunTeams(c.options, out, err), kExitFailure);
    EXPECT_EQ(printed.size(), 0);
    EXPECT_EQ(err.str().rfind("parivo-teams: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
  }
  const QString settingsName =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(folder + "/s\xff.ini"))).fileName();
  EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files), QStringList{settingsName})
      << "no report was written under another name";
}

TEST_F(TeamsToolTest, UsageHelpAndVersion) {
  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, kExitSuccess);
  // The program by its name, not by the path (or ".exe" file) the test
  // started it from.
  EXPECT_EQ(help.out.rfind("Usage: parivo-teams [options]\n", 0), 0u) << help.out;
  for (const char* option : {"--settings", "--category", "--pane", "--rtf", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(help.err, "");

  const ToolRun version = Run({"--version"});
  EXPECT_EQ(version.exitCode, kExitSuccess);
  EXPECT_EQ(version.out, "parivo-teams " PARIVO_VERSION "\n");
  EXPECT_EQ(version.err, "");

  for (const QStringList& wrong : {QStringList{"--bogus"}, QStringList{"--pane", "all"},
                                   QStringList{"--category"}, QStringList{"extra"}}) {
    const ToolRun run = Run(wrong);
    EXPECT_EQ(run.exitCode, kExitUsage) << wrong.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("parivo-teams: ", 0), 0u) << run.err;
    // The problem on one line, then where to look.
    const std::string tryHelp = std::string("\n") + kTryHelp + "\n";
    EXPECT_TRUE(run.err.ends_with(tryHelp)) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - tryHelp.size()) << run.err;
  }
}

// A file name that is valid UTF-8 but no ASCII reaches the file unchanged.
TEST_F(TeamsToolTest, ReadsASettingsFileWithANameBeyondAscii) {
  const QString named = home_.filePath(QString::fromUtf8("J\u00fcrgen\u2019s team.ini"));
  WriteBytes(named, "[Playernames]\n1=Umlaut\n");
  Roster expected;
  expected.SetName(1, "Umlaut");
  const ToolRun run = Run({"--settings", named});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.out, PaneText(expected, TeamsPane::Equal));
}

// The largest result, 18 MB, goes out as the run makes it; it is the same
// text as the run into whole panes.
TEST_F(TeamsToolTest, PrintsTheLargestResultWhole) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, true);
    roster.SetRating(slot, RatingCategory::Shooter, 0);
  }
  SaveSettings(roster, DefaultSettings());
  const ToolRun run = Run({});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string expected = PaneText(roster, TeamsPane::Equal);
  EXPECT_EQ(run.out.size(), expected.size());
  EXPECT_TRUE(run.out == expected) << "the printed text differs";
}

// A full disk or a reader that went away: the tool says so and exits with 1,
// for a result far larger than its buffer and for one that fits into it.
TEST_F(TeamsToolTest, FailedOutputEndsWithAMessage) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "needs /dev/full or a broken pipe as the tool's output, which Windows has not";
#endif
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, true);
  const QString large = home_.filePath("sixteen.ini");
  SaveSettings(roster, large);
  const std::string message = "parivo-teams: Cannot write the output\n";
  const QStringList commands[] = {{"--settings", large},
                                  {"--settings", large, "--pane", "semi"},
                                  {"--pane", "stats"},
                                  {"--help"},
                                  {"--version"}};
  for (const QStringList& arguments : commands) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    if (QFileInfo::exists("/dev/full")) {
      const ToolRun full = RunWithOutput(arguments, "/dev/full");
      EXPECT_EQ(full.exitCode, kExitFailure);
      EXPECT_EQ(full.err, message);
    }
    const ToolRun closed = RunWithOutput(arguments, {}, /*brokenPipe=*/true);
    EXPECT_EQ(closed.exitCode, kExitFailure);
    EXPECT_EQ(closed.err, message);
  }
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

using testing::IsolatedEnvironment;
using testing::RunTool;
using testing::ToolRun;
using testing::WriteBytes;

// What the user typed and what the files hold reaches the terminal with its
// control characters shown, and every message is one line.
class ToolTextTest : public ::testing::Test {
 protected:
  // With the configuration and state folders under home, or in its
  // folders of these names.
  ToolRun Run(const QStringList& arguments, const QString& configFolder = {},
              const QString& stateFolder = {}) {
    QProcess process;
    QProcessEnvironment environment = IsolatedEnvironment(home_);
    if (!configFolder.isEmpty()) {
      environment.insert("XDG_CONFIG_HOME", home_.filePath(configFolder));
      environment.insert("LOCALAPPDATA", home_.filePath(configFolder));
    }
    if (!stateFolder.isEmpty()) environment.insert("XDG_STATE_HOME", home_.filePath(stateFolder));
    process.setProcessEnvironment(environment);
    return RunTool(process, arguments);
  }

#ifdef Q_OS_UNIX
  // The tool with its standard output on a terminal: a pseudo-terminal in
  // raw mode, so that its bytes arrive as the tool wrote them.
  std::string ShownOnTerminal(const QStringList& arguments) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return {};
    }
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios mode{};
    EXPECT_EQ(::tcgetattr(terminal, &mode), 0);
    ::cfmakeraw(&mode);
    EXPECT_EQ(::tcsetattr(terminal, TCSANOW, &mode), 0);
    QProcess process;
    process.setProcessEnvironment(IsolatedEnvironment(home_));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setChildProcessModifier([terminal] { ::dup2(terminal, STDOUT_FILENO); });
    const ToolRun run = RunTool(process, arguments);
    EXPECT_EQ(run.exitCode, kExitSuccess) << run.err;
    ::close(terminal);
    // With the terminal's last user gone, reads give what is left, then EIO.
    std::string shown;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
    ::close(master);
    return shown;
  }
#endif

  QString SettingsPath() const { return home_.filePath("config/parivo/pvsetup.ini"); }
  QTemporaryDir home_;
};

TEST_F(ToolTextTest, EveryMessageIsOneLineWithControlCharactersShown) {
  const std::string usage = std::string("\n") + kTryHelp + "\n";
  const std::string home = QDir::toNativeSeparators(home_.path()).toStdString();
  WriteBytes(home_.filePath("config/parivo/pickrules.ini"),
             "[Together]\n\"Kim\" \"Gh\\nost\x1b[2J\"\n");
  // Paths and names that reach a message through the files: a settings
  // file and a results file that are folders, and a rule no split keeps.
#ifndef Q_OS_WIN  // no control characters in its file names
  ASSERT_TRUE(QDir(home_.path()).mkpath("con\x1b[2Jfig/parivo/pvsetup.ini"));
  ASSERT_TRUE(QDir(home_.path()).mkpath("st\nate/parivo/pickresults.txt"));
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, slot <= 4);
  roster.SetName(1, "Gh\x1bost\xE2\x80\xAE");
  roster.SelectCategory(RatingCategory::Shooter);
  SaveSettings(roster, home_.filePath("rule/parivo/pvsetup.ini"));
#endif
  const std::string sep(1, QDir::separator().toLatin1());
  struct Case {
    QStringList arguments;
    int exitCode;
    std::string err;
    QString configFolder = {};  // under home, when not the usual one
    QString stateFolder = {};
  };
  const Case cases[] = {
      {{"--category", "a\nb"}, kExitUsage, "parivo-teams: Unknown --category 'a\\nb'" + usage},
      {{"--pane", "\x1b[31mred\t\x7f"},
       kExitUsage,
       "parivo-teams: Unknown --pane '\\x1b[31mred\\t\\x7f'" + usage},
      {{"--pick", "--together", "Kim,Gh\rost\xC2\x9B"},
       kExitUsage,
       "parivo-teams: Unknown player 'Gh\\rost\\u009b' in --together" + usage},
      {{"--settings", QDir::toNativeSeparators(home_.filePath("two\nlines.ini"))},
       kExitFailure,
       "parivo-teams: Settings file not found: " + home + QDir::separator().toLatin1() +
           "two\\nlines.ini\n"},
      {{"--pick", "--seed", "1"},
       kExitSuccess,
       "parivo-teams: Kim and Gh\\nost\\x1b[2J together: ignored, Gh\\nost\\x1b[2J is not in the "
       "roster\n"},
#ifndef Q_OS_WIN
      {{"--pane", "stats"},
       kExitSuccess,
       "parivo-teams: " + home + sep + "con\\x1b[2Jfig" + sep + "parivo" + sep +
           "pvsetup.ini: settings file not read (not a regular file); the roster starts from its "
           "defaults\n",
       "con\x1b[2Jfig"},
      {{"--games"},
       kExitSuccess,
       "parivo-teams: The results file " + home + sep + "st\\nate" + sep + "parivo" + sep +
           "pickresults.txt cannot be read (not a regular file); ignored\n",
       {},
       "st\nate"},
      {{"--pick", "--together", "#1,#2,#3"},
       kExitFailure,
       "parivo-teams: The rule \"Gh\\x1bost\\u202e, Rex and Juno together\" keeps 3 players "
       "together, but teams of equal size from 4 active players hold at most 2\n",
       "rule"},
#endif
  };
  for (const Case& c : cases) {
    const ToolRun run = Run(c.arguments, c.configFolder, c.stateFolder);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// On a terminal a name's control characters are shown; in a file or a pipe
// the pane is the very text the run made, as text and as JSON.
TEST_F(ToolTextTest, NamesReachATerminalShownAndAFileAsTheyAre) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "needs a pseudo-terminal";
#else
  Roster roster;
  roster.SetName(1, "Kim\x1b]0;owned\x07");
  roster.SetName(2,
                 "Rex\x7f\xC2\x9B"
                 "6n");
  SaveSettings(roster, SettingsPath());
  const std::string text = PaneText(roster, TeamsPane::Stats);
  ASSERT_NE(text.find("Kim\x1b]0;owned\x07"), std::string::npos) << text;

  EXPECT_EQ(Run({"--pane", "stats"}).out, text);
  std::string shown = text;
  for (const auto& [raw, escaped] : {std::pair<std::string, std::string>{"\x1b", "\\x1b"},
                                     {"\x07", "\\x07"},
                                     {"\x7f", "\\x7f"},
                                     {"\xC2\x9B", "\\u009b"}}) {
    for (size_t at = 0; (at = shown.find(raw, at)) != std::string::npos; at += escaped.size())
      shown.replace(at, raw.size(), escaped);
  }
  EXPECT_EQ(ShownOnTerminal({"--pane", "stats"}), shown);

  const std::string json = Run({"--pane", "stats", "--format", "json"}).out;
  ASSERT_NE(json.find("Kim\\u001b]0;owned\\u0007"), std::string::npos) << json;
  ASSERT_NE(json.find("Rex\x7f\xC2\x9B"), std::string::npos) << json;
  std::string jsonShown = json;
  jsonShown.replace(jsonShown.find("Rex\x7f\xC2\x9B"), 6, "Rex\\u007f\\u009b");
  EXPECT_EQ(ShownOnTerminal({"--pane", "stats", "--format", "json"}), jsonShown);
#endif
}

}  // namespace
}  // namespace parivo
