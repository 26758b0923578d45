// Runs the built parivo-teams as a user would, with its own config folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>

#include <sys/stat.h>

#include "cli/teams_options.h"
#include "cli/teams_run.h"
#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "core/rtf_document.h"
#include "storage/settings_passes.h"

namespace parivo {
namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class NoProgress : public ProgressSink {
 public:
  void ShowProgress(std::string_view) override {}
};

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
  ToolRun Run(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(PARIVO_TEAMS_BINARY, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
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
  EXPECT_EQ(failed.err,
            "parivo-teams: Datei " + nowhere.toStdString() + " kann nicht erstellt werden\n");
  EXPECT_FALSE(QFileInfo::exists(home_.filePath("missing")));

  // A name the file system refuses cannot be created either.
  for (const QString& refused : {home_.filePath(QString(300, u'n') + ".rtf"), QString()}) {
    const ToolRun run = Run({"--rtf", refused});
    EXPECT_EQ(run.exitCode, kExitFailure);
    EXPECT_EQ(run.err,
              "parivo-teams: Datei " + refused.toStdString() + " kann nicht erstellt werden\n");
  }
}

// A FIFO where the settings file belongs is not waited on: the tool says so
// in one line and runs on the defaults.
TEST_F(TeamsToolTest, ASettingsFifoIsNotWaitedOn) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultSettings()).path()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(DefaultSettings()).constData(), 0600), 0);
  const ToolRun run = Run({});
  EXPECT_EQ(run.exitCode, kExitSuccess);
  EXPECT_EQ(run.out, ReadBytes(QString(PARIVO_CLI_TEST_DATA) + "/default_equal.ref"));
  EXPECT_NE(run.err.find(DefaultSettings().toStdString()), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

// Whatever a run throws ends in a message and exit code 1, not an abort.
TEST_F(TeamsToolTest, MemoryRunningOutEndsTheRunWithAMessage) {
  struct OutOfMemory : std::streambuf {
    int overflow(int) override { throw std::bad_alloc(); }
  } buffer;
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  EXPECT_EQ(RunTeams(TeamsOptions{}, out, err), kExitFailure);
  EXPECT_EQ(err.str(), "parivo-teams: out of memory\n");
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
      {"settings name not in UTF-8", {folder + "/s\xff.ini", {}, TeamsPane::Equal, {}},
       "cannot use the file name"},
      {"report name not in UTF-8", {{}, {}, TeamsPane::Equal, folder + "/a\xff" "b.rtf"},
       "cannot use the file name"},
      {"settings path is a folder", {folder, {}, TeamsPane::Equal, {}}, "settings file is not a file"},
  };
  WriteBytes(QFile::decodeName(QByteArray::fromStdString(folder + "/s\xff.ini")), "[Type]\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ostringstream out, err;
    EXPECT_EQ(RunTeams(c.options, out, err), kExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
  }
  EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files).join(' ').toStdString(),
            QString::fromUtf8("s\uFFFD.ini").toStdString())
      << "no report was written under another name";
}

TEST_F(TeamsToolTest, UsageAndHelp) {
  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, kExitSuccess);
  EXPECT_EQ(help.out, std::string(kTeamsUsage) + "\n");
  EXPECT_EQ(help.err, "");

  for (const QStringList& wrong : {QStringList{"--bogus"}, QStringList{"--pane", "all"},
                                   QStringList{"--category"}, QStringList{"extra"}}) {
    const ToolRun run = Run(wrong);
    EXPECT_EQ(run.exitCode, kExitUsage) << wrong.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(kTeamsUsage), std::string::npos);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
}

}  // namespace
}  // namespace parivo
