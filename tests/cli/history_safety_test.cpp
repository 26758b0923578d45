// The history and the results through the real tool when something is off:
// a lock file that cannot be used, a clock that stepped back, a line far
// too long to read, rules saved with classic Mac line ends, and results of
// games long gone. Whatever happens, no result lands on the wrong game and
// no kept game leaves the file.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "formats/game_id.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "tool_test_support.h"

namespace parivo {
namespace {

using testing::FinishTool;
using testing::IsolatedEnvironment;
using testing::ReadBytes;
using testing::RunTool;
using testing::ToolRun;
using testing::WithLfLineEnds;
using testing::WriteBytes;

// Kim, Rex, Ann and Bo active, Team Shooter chosen.
constexpr std::string_view kRoster =
    "[Playeractives]\n1=1\n2=1\n3=1\n4=1\n5=0\n6=0\n7=0\n8=0\n9=0\n"
    "[Playernames]\n1=Kim\n2=Rex\n3=Ann\n4=Bo\n"
    "[Type]\nShooter=1\n";

// A history line of a game of Team Shooter kept at `when`.
std::string GameLine(std::chrono::sys_seconds when, int night) {
  KeptSplit split;
  split.when = when;
  split.category = RatingCategory::Shooter;
  split.sides[0] = {"Kim", "Rex"};
  split.sides[1] = {"Ann", "Bo"};
  split.ratings[0] = {{0, 8, 0}, {0, 7 + night % 3, 0}};
  split.ratings[1] = {{0, 8, 0}, {0, 7, 0}};
  return HistoryLine(split);
}

// `count` games an hour apart from 1700000000.
std::string Games(int count) {
  std::string text;
  for (int night = 0; night < count; ++night)
    text +=
        GameLine(std::chrono::sys_seconds{std::chrono::seconds{1700000000 + night * 3600}}, night);
  return text;
}

class HistorySafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    environment_ = IsolatedEnvironment(home_);
    process_.setProcessEnvironment(environment_);
#ifdef Q_OS_WIN
    state_ = home_.filePath("config/parivo");
#else
    state_ = home_.filePath("state/parivo");
#endif
    config_ = home_.filePath("config/parivo");
    settings_ = home_.filePath("roster.ini");
    WriteBytes(settings_, std::string(kRoster));
  }

  QString History() const { return state_ + "/pickhistory.txt"; }
  QString Results() const { return state_ + "/pickresults.txt"; }

  ToolRun Run(QStringList arguments) {
    arguments.prepend(settings_);
    arguments.prepend("--settings");
    return RunTool(process_, arguments);
  }

  HistoryText HistoryNow() const { return ParseHistory(ReadBytes(History())); }
  std::vector<GameResult> ResultsNow() const { return ParseResults(ReadBytes(Results())).results; }

  QTemporaryDir home_;
  QProcessEnvironment environment_;
  QProcess process_;
  QString state_;
  QString config_;
  QString settings_;
};

// The newest game is the history's last line: a keep made while the clock
// was two hours ahead does not catch the results of the games kept after it.
TEST_F(HistorySafetyTest, TheNewestGameIsTheLastLineWhateverTheClockSaid) {
  using namespace std::chrono;
  WriteBytes(History(), Games(3));
  ASSERT_EQ(Run({"--result", "void"}).exitCode, 0);
  const auto ahead = floor<seconds>(system_clock::now()) + hours{2};
  QFile history(History());
  ASSERT_TRUE(history.open(QIODevice::Append));
  history.write(QByteArray::fromStdString(GameLine(ahead, 3)));
  history.close();
  ToolRun run = Run({"--pick", "--keep"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const HistoryText kept = HistoryNow();
  ASSERT_EQ(kept.entries.size(), 5u);
  EXPECT_LT(kept.entries.back().when, ahead) << "kept at the right time, after the line ahead";
  run = Run({"--result", "alpha"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<GameResult> results = ResultsNow();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results.back().gameId, kept.entries.back().gameId);
  run = Run({"--games"});
  EXPECT_TRUE(WithLfLineEnds(run.out).starts_with(kept.entries.back().gameId)) << run.out;
}

// A line longer than the part of the history that is read: it counts as
// damaged and is said, and a keep after it leaves every game in the file.
TEST_F(HistorySafetyTest, AGiantLineHidesGamesButAKeepLosesNone) {
  WriteBytes(History(), Games(31) + std::string(4500000, 'x') + "\n");
  ToolRun run = Run({"--games"});
  EXPECT_NE(WithLfLineEnds(run.err).find("The pick history has 1 line that could not be read"),
            std::string::npos)
      << run.err;
  run = Run({"--pick", "--keep"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const HistoryText kept = HistoryNow();
  EXPECT_EQ(kept.entries.size(), 32u) << "the 31 games stay, and the new one is kept";
  EXPECT_EQ(kept.damagedLines, 1);
}

// Results of games the history no longer holds go when the results file is
// compacted, but only when the whole history was read: while a line of it
// cannot be read, that line's game may be the one a result belongs to.
TEST_F(HistorySafetyTest, ResultsOfGamesLongGoneAreDroppedOnlyBesideAWholeHistory) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "a damaged history" : "a whole history");
    WriteBytes(History(), Games(3) + (damaged ? "not a game\n" : ""));
    // One result each of many games trimmed away long ago.
    std::string junk;
    for (int game = 0; junk.size() <= 1100000; ++game) {
      const std::chrono::sys_seconds kept{std::chrono::seconds{1600000000 + game * 60}};
      junk += ResultLine({kept + std::chrono::hours{1}, GameIdOf(kept, "gone"),
                          GameOutcome::AlphaWon, std::nullopt});
    }
    const std::string firstGame = HistoryNow().entries.front().gameId;
    const std::string kept = ResultLine({std::chrono::sys_seconds{std::chrono::seconds{1700001000}},
                                         firstGame, GameOutcome::Draw, std::nullopt});
    WriteBytes(Results(), kept + junk);

    const ToolRun run = Run({"--result", "alpha"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string after = ReadBytes(Results());
    if (damaged) {
      EXPECT_TRUE(after.starts_with(kept + junk)) << "nothing dropped";
    } else {
      EXPECT_EQ(ParseResults(after).results.size(), 2u);
      EXPECT_TRUE(after.starts_with(kept)) << after.substr(0, 200);
    }
  }
}

// Rules saved with a CR alone at each line end, a comment first, are read
// as rules, as the settings file reads such line ends.
TEST_F(HistorySafetyTest, RulesWithClassicMacLineEndsApply) {
  WriteBytes(config_ + "/pickrules.ini", "; my rules\r[Apart]\r\"Kim\" \"Rex\"\r");
  const ToolRun run = Run({"--pick", "--best", "6", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QJsonArray picks =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["picks"].toArray();
  ASSERT_FALSE(picks.isEmpty()) << run.out;
  for (const QJsonValue pick : picks) {
    const QJsonArray teams = pick["teams"].toArray();
    ASSERT_EQ(teams.size(), 2);
    for (const QJsonValue team : teams) {
      int ofThem = 0;
      for (const QJsonValue player : team["players"].toArray())
        if (player["name"] == "Kim" || player["name"] == "Rex") ++ofThem;
      EXPECT_LE(ofThem, 1) << "Kim and Rex are kept apart";
    }
  }
}

#ifdef Q_OS_UNIX

// The ways a lock file beside the history can be there and not be usable.
enum class BrokenLock { Fifo, LinkToDevZero, OwnedByRootReadOnly };

struct BrokenLockCase {
  const char* what;
  BrokenLock lock;
  bool noted;  // the tool says the lock file cannot be used
};

void PrintTo(const BrokenLockCase& c, std::ostream* os) { *os << c.what; }

class BrokenLockTest : public HistorySafetyTest,
                       public ::testing::WithParamInterface<BrokenLockCase> {
 protected:
  // The runs as another user, where the case needs one: nobody, through
  // setpriv. Empty when this is not root or setpriv cannot run the tool.
  QStringList AsAnotherUser() {
    if (GetParam().lock != BrokenLock::OwnedByRootReadOnly) return {};
    const QStringList prefix = {"--reuid=65534", "--regid=65534", "--clear-groups"};
    QProcess probe;
    probe.start("setpriv", prefix + QStringList{PARIVO_TEAMS_BINARY, "--version"});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
      return {};
    return prefix;
  }

  ToolRun RunAs(const QStringList& prefix, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    const QStringList all = QStringList{"--settings", settings_} + arguments;
    if (prefix.isEmpty()) {
      process.start(PARIVO_TEAMS_BINARY, all);
    } else {
      process.start("setpriv", prefix + QStringList{PARIVO_TEAMS_BINARY} + all);
    }
    FinishTool(process);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }
};

// Five results at once, and then a keep, with the lock file unusable:
// the runs still take turns, so exactly one result is recorded, and the
// tool says what is wrong with the lock file and how to mend it.
TEST_P(BrokenLockTest, RunsStillTakeTurnsAndSaySo) {
  const BrokenLockCase& c = GetParam();
  // A full history: reading it takes the runs long enough to overlap.
  WriteBytes(History(), Games(static_cast<int>(kHistoryLineCap)));
  const QString lock = History() + ".lock";
  const QByteArray lockName = QFile::encodeName(lock);
  QStringList prefix;
  switch (c.lock) {
    case BrokenLock::Fifo:
      ASSERT_EQ(::mkfifo(lockName.constData(), 0600), 0);
      break;
    case BrokenLock::LinkToDevZero:
      ASSERT_TRUE(QFile::link("/dev/zero", lock));
      break;
    case BrokenLock::OwnedByRootReadOnly:
      if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a lock file of root's behind";
      // What one run through sudo leaves: the user's own files and folders,
      // and a lock file of root's that the user may only read.
      ASSERT_EQ(QProcess::execute("chown", {"-R", "65534:65534", home_.path()}), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(home_.path()).constData(), 0755), 0);
      WriteBytes(lock, "");
      ASSERT_EQ(::chmod(lockName.constData(), 0644), 0);
      prefix = AsAnotherUser();
      if (prefix.isEmpty()) GTEST_SKIP() << "setpriv cannot run the tool as nobody here";
      break;
  }

  constexpr int kRuns = 5;
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(std::make_unique<QProcess>());
    runs.back()->setProcessEnvironment(environment_);
    const QStringList arguments = {"--settings", settings_, "--result", "alpha"};
    if (prefix.isEmpty()) {
      runs.back()->start(PARIVO_TEAMS_BINARY, arguments);
    } else {
      runs.back()->start("setpriv", prefix + QStringList{PARIVO_TEAMS_BINARY} + arguments);
    }
  }
  int recorded = 0;
  for (const auto& run : runs) {
    ASSERT_TRUE(FinishTool(*run));
    const std::string err = run->readAllStandardError().toStdString();
    if (run->exitCode() != 0) continue;
    ++recorded;
    EXPECT_EQ(err.find(" cannot be used (not a regular file); remove it") != std::string::npos,
              c.noted)
        << err;
  }
  EXPECT_EQ(recorded, 1);
  const std::vector<GameResult> results = ResultsNow();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].gameId, HistoryNow().entries.back().gameId);

  const ToolRun keep = RunAs(prefix, {"--pick", "--keep"});
  ASSERT_EQ(keep.exitCode, 0) << keep.err;
  const HistoryText kept = HistoryNow();
  if (c.noted) {
    EXPECT_NE(keep.err.find("The lock file " + lock.toStdString() +
                            " cannot be used (not a regular file); remove it. Until then "),
              std::string::npos)
        << keep.err;
    EXPECT_EQ(kept.entries.size(), kHistoryLineCap + 1) << "not trimmed meanwhile";
  } else {
    EXPECT_EQ(keep.err, "");
    EXPECT_EQ(kept.entries.size(), kHistoryLineCap) << "trimmed through the lock file";
  }
}

INSTANTIATE_TEST_SUITE_P(LockFiles, BrokenLockTest,
                         ::testing::Values(BrokenLockCase{"a FIFO", BrokenLock::Fifo, true},
                                           BrokenLockCase{"a link to /dev/zero",
                                                          BrokenLock::LinkToDevZero, true},
                                           BrokenLockCase{"root's, read-only to the user",
                                                          BrokenLock::OwnedByRootReadOnly, false}));

#endif

}  // namespace
}  // namespace parivo
