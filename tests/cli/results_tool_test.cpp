// parivo-teams --result, --games and --suggest, run as a user would: the
// built binary with its own config and state folders.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/teams_options.h"
#include "formats/game_id.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "storage/in_place_save.h"
#include "tool_test_support.h"

namespace parivo {
namespace {

using testing::FinishTool;
using testing::IsolatedEnvironment;
using testing::ReadBytes;
using testing::RunTool;
using testing::ToolRun;
using testing::WriteBytes;

TEST(ResultsOptions, ParsesAndRejects) {
  const auto parse = [](std::vector<std::string> arguments) {
    return ParseTeamsArguments(arguments);
  };
  TeamsCommand command =
      parse({"--result", "beta", "--score=1:4", "--game", "20250314T193000Z-5e0c1a"});
  ASSERT_EQ(command.action, TeamsCommand::Action::Run) << command.problem;
  EXPECT_EQ(command.options.results.mode, ResultsOptions::Mode::Record);
  ASSERT_TRUE(command.options.results.result);
  EXPECT_EQ(command.options.results.result->Outcome(), GameOutcome::BetaWon);
  EXPECT_EQ(command.options.results.result->Score(), (GameScore{1, 4}));
  EXPECT_EQ(command.options.results.game, "20250314T193000Z-5e0c1a");
  command = parse({"--suggest", "--apply", "--format", "json", "--category", "strategy"});
  ASSERT_EQ(command.action, TeamsCommand::Action::Run) << command.problem;
  EXPECT_EQ(command.options.results.mode, ResultsOptions::Mode::Suggest);
  EXPECT_TRUE(command.options.results.apply);
  EXPECT_EQ(parse({"--games"}).options.results.mode, ResultsOptions::Mode::List);

  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } wrong[] = {
      {{"--result", "win"}, "Unknown --result 'win'"},
      {{"--result", "alpha", "--score", "1:3"},
       "--score 1:3 does not fit --result alpha: Team Alpha cannot have won 1:3; did you mean "
       "3:1?"},
      {{"--result", "draw", "--score", "2:1"},
       "--score 2:1 does not fit --result draw: a draw cannot end 2:1"},
      {{"--result", "draw", "--score", "3"}, "Invalid --score '3' (N:M)"},
      {{"--result", "alpha", "--game", "yesterday"},
       "Invalid --game 'yesterday' (an id --games shows)"},
      {{"--result", "alpha", "--format", "json"}, "--result cannot be combined with --format json"},
      {{"--score", "1:0"}, "--score needs --result"},
      {{"--game", "20250314T193000Z-5e0c1a"}, "--game needs --result"},
      {{"--apply"}, "--apply needs --suggest"},
      {{"--games", "--suggest"}, "--games cannot be combined with --suggest"},
      {{"--pick", "--result", "alpha"}, "--pick cannot be combined with --result"},
      {{"--suggest", "--pane", "semi"}, "--suggest cannot be combined with --pane"},
      {{"--games", "--rtf", "x.rtf"}, "--games cannot be combined with --rtf"},
  };
  for (const auto& c : wrong) {
    command = parse(c.arguments);
    EXPECT_EQ(command.action, TeamsCommand::Action::UsageError) << c.problem;
    EXPECT_EQ(command.problem, c.problem);
  }
}

class ResultsTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    process_.setProcessEnvironment(IsolatedEnvironment(home_));
#ifdef Q_OS_WIN
    state_ = home_.filePath("config/parivo");
#else
    state_ = home_.filePath("state/parivo");
#endif
    settings_ = home_.filePath("roster.ini");
  }

  ToolRun Run(QStringList arguments) {
    arguments.prepend(settings_);
    arguments.prepend("--settings");
    return RunTool(process_, arguments);
  }

  QTemporaryDir home_;
  QProcess process_;
  QString state_;
  QString settings_;
};

// A hand-edited settings file: comments, an unknown section, odd spacing,
// no line end at the end. Kim (slot 1) is rated 8 in Team Shooter.
constexpr std::string_view kSettings =
    "; my group\r\n"
    "[Window]\r\n"
    "Left=120\r\n"
    "[Playerstats]\r\n"
    "17 = 8\r\n"
    "18=8\r\n"
    "19=8\r\n"
    "20=8\r\n"
    "  ; keep this comment\r\n"
    "21=07\r\n"
    "[Playeractives]\r\n"
    "1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=0\r\n6=0\r\n7=0\r\n8=0\r\n9=0\r\n"
    "[Playernames]\r\n"
    "1=Kim\r\n2=Rex\r\n3=Ann\r\n4=Bo\r\n"
    "[Type]\r\n"
    "Shooter=1\r\n"
    "LastWord=yes";

TEST_F(ResultsTool, RecordsListsAndCorrects) {
  WriteBytes(settings_, std::string(kSettings));
  ToolRun run = Run({"--games"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "No kept games.\n");
  run = Run({"--result", "alpha"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "parivo-teams: No kept game is waiting for a result; name one with --game\n");

  run = Run({"--pick", "--keep", "--seed", "7", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // An older line without a category: listed, takes no result.
  WriteBytes(state_ + "/pickhistory.txt",
             "2020-01-01T10:00:00Z \"Ann\" \"Kim\" | \"Bo\" \"Rex\"\n" +
                 ReadBytes(state_ + "/pickhistory.txt"));

  run = Run({"--games", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  QJsonArray games = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["games"].toArray();
  ASSERT_EQ(games.size(), 2);
  const QJsonObject newest = games[0].toObject();
  const std::string id = newest["id"].toString().toStdString();
  EXPECT_TRUE(IsGameId(id)) << id;
  EXPECT_EQ(newest["category"].toString(), "shooter");
  EXPECT_TRUE(newest["takesResult"].toBool());
  EXPECT_EQ(newest["alpha"].toArray().size(), 2);
  EXPECT_EQ(newest["alpha"].toArray()[0].toObject()["rating"].toInt(), 8);
  EXPECT_TRUE(newest["result"].isNull());
  EXPECT_FALSE(games[1].toObject()["takesResult"].toBool());
  EXPECT_TRUE(games[1].toObject()["category"].isNull());

  run = Run({"--result", "alpha", "--score", "3:1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Recorded Team Alpha won 3:1 for the game " + id + " kept "))
      << run.out;
  // One line for the game, then one per team.
  const auto names = [](const QJsonArray& side) {
    std::string text;
    for (const QJsonValue& player : side)
      text += (text.empty() ? "" : ", ") + player.toObject()["name"].toString().toStdString();
    return text;
  };
  EXPECT_TRUE(
      run.out.ends_with(", Team Shooter\n  Team Alpha: " + names(newest["alpha"].toArray()) +
                        "\n  Team Beta: " + names(newest["beta"].toArray()) + "\n"))
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  run = Run({"--result", "draw"});
  EXPECT_EQ(run.exitCode, 1) << "the only game that takes a result has one";
  run = Run({"--result", "beta", "--game", QString::fromStdString(id)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Corrected Team Beta won for the game " + id)) << run.out;
  EXPECT_NE(run.out.find("(was Team Alpha won 3:1)"), std::string::npos) << run.out;

  run = Run({"--games", "--format", "json"});
  games = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["games"].toArray();
  ASSERT_EQ(games.size(), 2);
  EXPECT_EQ(games[0].toObject()["result"].toString(), "beta");
  EXPECT_TRUE(games[0].toObject()["score"].isNull());
  run = Run({"--games"});
  EXPECT_NE(run.out.find(id + "  "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Team Shooter  Team Beta won\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("kept before results were recorded"), std::string::npos) << run.out;

  run = Run({"--result", "alpha", "--game", "20200101T100000Z-000000"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(
      run.err.starts_with("parivo-teams: No kept game 20200101T100000Z-000000 (--games "
                          "lists them)\nTry 'parivo-teams --help'.\n"))
      << run.err;
  const std::string oldId = games[1].toObject()["id"].toString().toStdString();
  run = Run({"--result", "alpha", "--game", QString::fromStdString(oldId)});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "parivo-teams: The game " + oldId +
                         " was kept before results were recorded and takes none\n");
  // Two lines only: the result and its correction; nothing rewritten.
  const std::string results = ReadBytes(state_ + "/pickresults.txt");
  EXPECT_EQ(ParseResults(results).results.size(), 2u);
  EXPECT_NE(results.find(" " + id + " alpha 3:1\n"), std::string::npos) << results;
}

// 30 nights where Kim's team always wins (or with `drawEvery`, every so
// many of them are drawn), written as the files hold them.
void WriteNights(const QString& state, int drawEvery = 0) {
  std::string history, results;
  const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo"};
  for (int night = 0; night < 30; ++night) {
    KeptSplit split;
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + night * 86400}};
    split.category = RatingCategory::Shooter;
    const int mate = 1 + night % 3;
    for (int p = 0; p < 4; ++p) {
      const size_t side = p == 0 || p == mate ? 0 : 1;
      split.sides[side].push_back(names[p]);
      split.ratings[side].push_back({0, p == 3 ? 7 : 8, 0});
    }
    std::string line = HistoryLine(split);
    history += line;
    line.pop_back();
    results +=
        ResultLine({split.when + std::chrono::hours{2}, GameIdOf(split.when, line),
                    drawEvery && night % drawEvery == 0 ? GameOutcome::Draw : GameOutcome::AlphaWon,
                    std::nullopt});
  }
  WriteBytes(state + "/pickhistory.txt", history);
  WriteBytes(state + "/pickresults.txt", results);
}

TEST_F(ResultsTool, AppliesOnlyTheSuggestedRatings) {
  WriteBytes(settings_, std::string(kSettings));
  WriteNights(state_);
  ToolRun run = Run({"--suggest", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonObject listed = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  EXPECT_FALSE(listed["applied"].toBool());
  const QJsonArray suggestions = listed["suggestions"].toArray();
  ASSERT_GE(suggestions.size(), 1);
  const QJsonObject kim = suggestions[0].toObject();
  EXPECT_EQ(kim["name"].toString(), "Kim");
  EXPECT_EQ(kim["slot"].toInt(), 1);
  EXPECT_EQ(kim["category"].toString(), "shooter");
  EXPECT_EQ(kim["rating"].toInt(), 8);
  EXPECT_EQ(kim["grade"].toString(), "3");
  EXPECT_GT(kim["suggestedRating"].toInt(), 8);
  EXPECT_EQ(kim["games"].toInt(), 30);
  EXPECT_EQ(kim["won"].toInt(), 30);
  EXPECT_GE(kim["sure"].toDouble(), 0.5);
  EXPECT_EQ(ReadBytes(settings_), kSettings) << "listing changes nothing";

  run = Run({"--suggest", "--apply"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Changed Team Shooter  Kim (#1): 3 (8) -> ")) << run.out;
  // Each suggested key's line changes in place; every other line stays
  // byte for byte, the missing line end at the end included.
  std::map<std::string, std::string> changed;  // key -> its new line
  for (const QJsonValue& value : suggestions) {
    const QJsonObject s = value.toObject();
    changed[std::to_string(16 + s["slot"].toInt())] =
        std::to_string(16 + s["slot"].toInt()) + "=" + std::to_string(s["suggestedRating"].toInt());
  }
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
  };
  const std::vector<std::string> before = lines(std::string(kSettings)),
                                 after = lines(ReadBytes(settings_));
  ASSERT_EQ(after.size(), before.size()) << ReadBytes(settings_);
  size_t differing = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    ++differing;
    const std::string key = before[i].substr(0, before[i].find_first_of(" ="));
    ASSERT_TRUE(changed.count(key)) << "line " << i << " changed: " << after[i];
    EXPECT_EQ(after[i], changed[key]);
  }
  EXPECT_EQ(differing, changed.size());

  run = Run({"--suggest"});
  EXPECT_EQ(run.out, "No rating changes to suggest.\n") << "applied, nothing is left";
}

// --pick reads the results, for the model to choose among the fairest
// splits: a damaged results line is skipped with a note, not a failure.
TEST_F(ResultsTool, PickReadsTheResults) {
  WriteBytes(settings_, std::string(kSettings));
  WriteNights(state_);
  const std::string results = ReadBytes(state_ + "/pickresults.txt");
  WriteBytes(state_ + "/pickresults.txt", results + "not a result\n");
  const ToolRun run = Run({"--pick"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "parivo-teams: The results file has 1 line that could not be read; skipped\n");
  EXPECT_TRUE(run.out.starts_with("Team Alpha")) << run.out;
  EXPECT_EQ(ReadBytes(state_ + "/pickresults.txt"), results + "not a result\n");
}

// Games kept an hour apart from 1700000000, oldest first; their ids.
std::vector<std::string> WriteGames(const QString& state, int count) {
  std::string history;
  std::vector<std::string> ids;
  for (int night = 0; night < count; ++night) {
    KeptSplit split;
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + night * 3600}};
    split.category = RatingCategory::Shooter;
    split.sides[0] = {"Kim", "Rex", "Juno", "Moss"};
    split.sides[1] = {"Ann", "Bo", "Nova", "Zed"};
    split.ratings[0] = {{0, 8, 0}, {0, 8, 0}, {0, 9, 0}, {0, 6, 0}};
    split.ratings[1] = {{0, 8, 0}, {0, 7, 0}, {0, 9, 0}, {0, 7, 0}};
    std::string line = HistoryLine(split);
    history += line;
    line.pop_back();
    ids.push_back(GameIdOf(split.when, line));
  }
  WriteBytes(state + "/pickhistory.txt", history);
  return ids;
}

// Without --game a result reaches the newest game only: a pick kept and
// never played does not catch a later result, and "none" takes back the
// newest line recorded, whichever game it was for.
TEST_F(ResultsTool, WithoutGameOnlyTheNewestGame) {
  WriteBytes(settings_, std::string(kSettings));
  const std::vector<std::string> ids = WriteGames(state_, 3);
  ToolRun run = Run({"--suggest"});
  EXPECT_EQ(run.out, "No results recorded yet\n");
  // Local time, as the Results dialog shows it.
  run = Run({"--games"});
  EXPECT_NE(run.out.find(ids[0] + "  " +
                         QDateTime::fromSecsSinceEpoch(1700000000)
                             .toLocalTime()
                             .toString("yyyy-MM-dd HH:mm")
                             .toStdString() +
                         "  Team Shooter"),
            std::string::npos)
      << run.out;
  run = Run({"--result", "none"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "parivo-teams: No kept game has a result to take back\n");
  run = Run({"--result", "alpha"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Recorded Team Alpha won for the game " + ids[2])) << run.out;
  run = Run({"--result", "beta", "--score", "0:2"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "parivo-teams: The newest kept game " + ids[2] +
                         " already has a result (Team Alpha won); name a game with --game\n");
  run = Run({"--result", "draw", "--game", QString::fromStdString(ids[0])});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = Run({"--result", "none"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Took back the result of the game " + ids[0] + " kept "))
      << run.out;
  EXPECT_NE(run.out.find(" (was draw)\n  Team Alpha: "), std::string::npos) << run.out;
  run = Run({"--result", "none"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Took back the result of the game " + ids[2])) << run.out;
  EXPECT_NE(run.out.find(" (was Team Alpha won)\n  Team Alpha: "), std::string::npos) << run.out;
  // Taken back already: nothing left to take back, and no line written.
  run = Run({"--result", "none", "--game", QString::fromStdString(ids[0])});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.starts_with("parivo-teams: The game " + ids[0] +
                                  " has no result to take back\nTry 'parivo-teams --help'.\n"))
      << run.err;
  EXPECT_EQ(run.out, "");
  // The newest game has no result again: the next result is its.
  run = Run({"--result", "beta"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Recorded Team Beta won for the game " + ids[2])) << run.out;
  // A pick kept and never played is marked so, shown so, and counted by nothing.
  run = Run({"--result", "void", "--game", QString::fromStdString(ids[1])});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Recorded not played for the game " + ids[1])) << run.out;
  run = Run({"--games"});
  EXPECT_NE(run.out.find("Team Shooter  not played\n"), std::string::npos) << run.out;
  run = Run({"--games", "--format", "json"});
  const QJsonArray games =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["games"].toArray();
  ASSERT_EQ(games.size(), 3);
  EXPECT_EQ(games[1].toObject()["result"].toString(), "void");
  EXPECT_TRUE(Run({"--result", "void", "--score", "1:1"}).err.find("--score 1:1 does not fit") !=
              std::string::npos);
  EXPECT_EQ(ParseResults(ReadBytes(state_ + "/pickresults.txt")).results.size(), 6u);
}

// Corrections of one game named with --game are taken back one at a time,
// newest first, each bringing back the result before it; the file says
// the same to a reader that only looks at each game's last line.
TEST_F(ResultsTool, TakeBackUndoesOneCorrectionAtATime) {
  WriteBytes(settings_, std::string(kSettings));
  const std::vector<std::string> ids = WriteGames(state_, 2);
  const QString first = QString::fromStdString(ids[0]);
  // The newest game's result is older than the corrections of the first.
  ASSERT_EQ(Run({"--result", "beta"}).exitCode, 0);
  ASSERT_EQ(Run({"--result", "alpha", "--score", "3:1", "--game", first}).exitCode, 0);
  ASSERT_EQ(Run({"--result", "beta", "--game", first}).exitCode, 0);
  ASSERT_EQ(Run({"--result", "draw", "--game", first}).exitCode, 0);
  struct Step {
    std::string game;
    const char* was;
    const char* back;   // the result that comes back, or nullptr
    const char* shown;  // --games' text of the game afterwards
  };
  const Step steps[] = {
      {ids[0], "draw", "Team Beta won", "Team Beta won"},
      {ids[0], "Team Beta won", "Team Alpha won 3:1", "Team Alpha won 3:1"},
      {ids[0], "Team Alpha won 3:1", nullptr, "no result yet"},
      {ids[1], "Team Beta won", nullptr, "no result yet"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.was);
    const ToolRun run = Run({"--result", "none"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Took back the result of the game " + step.game)) << run.out;
    const std::string end =
        std::string(" (was ") + step.was + ")" +
        (step.back ? std::string("; its result is ") + step.back + " again" : std::string()) +
        "\n  Team Alpha: ";
    EXPECT_NE(run.out.find(end), std::string::npos) << run.out;
    // --games reads each game's last line, as every Parivo does.
    const std::string games = Run({"--games"}).out;
    const size_t at = games.find(step.game);
    ASSERT_NE(at, std::string::npos);
    const std::string line = games.substr(at, games.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with(std::string("  ") + step.shown)) << line;
  }
  const ToolRun run = Run({"--result", "none"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "parivo-teams: No kept game has a result to take back\n");
}

// A score far beyond what the category has seen is recorded, with a note.
TEST_F(ResultsTool, AFarScoreIsRecordedAndQuestioned) {
  WriteBytes(settings_, std::string(kSettings));
  WriteGames(state_, 1);
  const ToolRun run = Run({"--result", "alpha", "--score", "100:0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Recorded Team Alpha won 100:0 for the game ")) << run.out;
  EXPECT_EQ(run.err, "parivo-teams: 100:0 is far beyond this category's scores; check it\n");
}

// Results recorded at once without --game: the choice of the newest game
// and the append are one step for each program, so exactly one run records
// it and every other one is told it already has a result.
TEST_F(ResultsTool, ResultsRecordedAtOnceReachTheNewestGameOnce) {
  WriteBytes(settings_, std::string(kSettings));
  // A full history: reading it takes the runs long enough to overlap.
  const std::vector<std::string> ids = WriteGames(state_, static_cast<int>(kHistoryLineCap));

  constexpr int kRuns = 12;
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(std::make_unique<QProcess>());
    runs.back()->setProcessEnvironment(IsolatedEnvironment(home_));
    runs.back()->start(PARIVO_TEAMS_BINARY, {"--settings", settings_, "--result", "alpha"});
  }
  int recorded = 0;
  for (const auto& run : runs) {
    ASSERT_TRUE(FinishTool(*run));
    const std::string out = testing::WithLfLineEnds(run->readAllStandardOutput().toStdString());
    const std::string err = testing::WithLfLineEnds(run->readAllStandardError().toStdString());
    if (run->exitCode() == 0) {
      ++recorded;
      EXPECT_TRUE(out.starts_with("Recorded Team Alpha won for the game " + ids.back())) << out;
    } else {
      EXPECT_EQ(err, "parivo-teams: The newest kept game " + ids.back() +
                         " already has a result (Team Alpha won); name a game with --game\n");
    }
  }
  EXPECT_EQ(recorded, 1);
  const ResultsText results = ParseResults(ReadBytes(state_ + "/pickresults.txt"));
  ASSERT_EQ(results.results.size(), 1u);
  EXPECT_EQ(results.results[0].gameId, ids.back());
}

// A settings file that an in-place save left cut off is put back before
// --suggest --apply writes to it, and the tool says so.
TEST_F(ResultsTool, ApplyPutsBackASaveCutOffMidway) {
  const std::string before(kSettings);
  const std::string after = before + "\r\n[More]\r\nkey=" + std::string(400, 'v') + "\r\n";
  // The record lies in the tool's state folder, where this test's own
  // lies elsewhere.
#ifdef Q_OS_WIN
  const char* variable = "LOCALAPPDATA";
  const QString toolState = home_.filePath("config");
#else
  const char* variable = "XDG_STATE_HOME";
  const QString toolState = home_.filePath("state");
#endif
  const QByteArray ownState = qgetenv(variable);
  qputenv(variable, toolState.toUtf8());
  ASSERT_TRUE(StoreInPlaceSaveRecord(settings_, before, after));
  const QString record = InPlaceSaveRecordPath(settings_);
  qputenv(variable, ownState);
  WriteBytes(settings_, after.substr(0, before.size() + 20));  // cut off midway

  const ToolRun run = Run({"--suggest", "--apply"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "parivo-teams: " + QDir::toNativeSeparators(settings_).toStdString() +
                         ": a save was cut off midway; the text from before it was put back\n");
  EXPECT_EQ(ReadBytes(settings_), before);
  EXPECT_FALSE(QFileInfo::exists(record));
}

// --pick shows the pick's chances by the learned ratings as the window
// does, with the draw's where games were drawn, and its JSON carries them
// as numbers.
// Six players at grade 8 and one game, {Kim, Ann, Cy} beating {Rex, Bo,
// Dee}: by the results every other split is as close as the next, so the
// teammates and the other categories choose, and the pick says so.
TEST_F(ResultsTool, PickSaysWhoChoseAmongEquallyFairSplits) {
  WriteBytes(settings_,
             "[Playerstats]\n17=8\n18=8\n19=8\n20=8\n21=8\n22=8\n"
             "[Playeractives]\n1=1\n2=1\n3=1\n4=1\n5=1\n6=1\n7=0\n8=0\n9=0\n10=0\n11=0\n12=0\n"
             "13=0\n14=0\n15=0\n16=0\n"
             "[Playernames]\n1=Kim\n2=Rex\n3=Ann\n4=Bo\n5=Cy\n6=Dee\n[Type]\nShooter=1\n");
  const auto keepAndRecord = [&](bool withResult) {
    KeptSplit split;
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000}};
    split.category = RatingCategory::Shooter;
    for (const char* name : {"Kim", "Ann", "Cy"}) {
      split.sides[0].push_back(name);
      split.ratings[0].push_back({0, 8, 0});
    }
    for (const char* name : {"Rex", "Bo", "Dee"}) {
      split.sides[1].push_back(name);
      split.ratings[1].push_back({0, 8, 0});
    }
    std::string line = HistoryLine(split);
    WriteBytes(state_ + "/pickhistory.txt", line);
    line.pop_back();
    WriteBytes(state_ + "/pickresults.txt",
               withResult
                   ? ResultLine({split.when + std::chrono::hours{2}, GameIdOf(split.when, line),
                                 GameOutcome::AlphaWon, std::nullopt})
                   : std::string());
  };
  const std::string words =
      "; the most mixed and balanced of those the results find about as close";
  for (const bool withResult : {true, false}) {
    SCOPED_TRACE(withResult);
    keepAndRecord(withResult);
    ToolRun run = Run({"--pick", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\n1 of 10 equally fair splits" + (withResult ? words : "") + ".\n"),
              std::string::npos)
        << run.out;
    run = Run({"--pick", "--seed", "7", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject pick = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                                 .object()["picks"]
                                 .toArray()[0]
                                 .toObject();
    EXPECT_EQ(pick["decidedBy"].toString(), withResult ? "teammates" : "") << run.out;
    EXPECT_EQ(pick["standing"].toString().endsWith(QString::fromStdString(words)), withResult);
  }
}

TEST_F(ResultsTool, PickShowsTheChances) {
  WriteBytes(settings_, std::string(kSettings));
  for (const int drawEvery : {0, 3}) {
    SCOPED_TRACE(drawEvery);
    WriteNights(state_, drawEvery);
    ToolRun run = Run({"--pick", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QRegularExpression line(drawEvery ? "\nChance to win: Team Alpha (\\d+) %, draw (\\d+) "
                                              "%, Team Beta (\\d+) %\n$"
                                            : "\nChance to win: Team Alpha (\\d+) %, Team Beta "
                                              "(\\d+) %\n$");
    const QRegularExpressionMatch match = line.match(QString::fromStdString(run.out));
    ASSERT_TRUE(match.hasMatch()) << run.out;
    int total = 0;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) total += match.captured(i).toInt();
    EXPECT_EQ(total, 100);

    run = Run({"--pick", "--seed", "7", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject pick = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                                 .object()["picks"]
                                 .toArray()[0]
                                 .toObject();
    const QJsonObject chances = pick["chances"].toObject();
    ASSERT_TRUE(chances.contains("alpha")) << run.out;
    EXPECT_EQ(chances.contains("draw"), drawEvery > 0);
    EXPECT_NEAR(
        chances["alpha"].toDouble() + chances["draw"].toDouble() + chances["beta"].toDouble(), 1,
        1e-9);
    EXPECT_NEAR(chances["alpha"].toDouble(), match.captured(1).toInt() / 100.0, 0.005 + 1e-9);
  }
  // Without results, no line and no chances.
  WriteBytes(state_ + "/pickresults.txt", "");
  const ToolRun run = Run({"--pick", "--seed", "7"});
  EXPECT_EQ(run.out.find("Chance"), std::string::npos) << run.out;
}

// Two players named Ann (slots 1 and 3): 30 nights where the Ann of slot 1
// always wins and the other wins one night in three, each kept with slots.
void WriteTwoAnns(const QString& state) {
  std::string history, results;
  const std::vector<std::string> names = {"Ann", "Rex", "Ann", "Bo"};
  for (int night = 0; night < 30; ++night) {
    KeptSplit split;
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + night * 86400}};
    split.category = RatingCategory::Shooter;
    const int mate = 1 + night % 3;
    for (int p = 0; p < 4; ++p) {
      const size_t side = p == 0 || p == mate ? 0 : 1;
      split.sides[side].push_back(names[p]);
      split.ratings[side].push_back({0, 8, 0});
      split.slotNumbers[side].push_back(p + 1);
    }
    std::string line = HistoryLine(split);
    history += line;
    line.pop_back();
    results += ResultLine({split.when + std::chrono::hours{2}, GameIdOf(split.when, line),
                           GameOutcome::AlphaWon, std::nullopt});
  }
  WriteBytes(state + "/pickhistory.txt", history);
  WriteBytes(state + "/pickresults.txt", results);
}

// Each Ann is suggested from her own games and applied to her own slot;
// an Ann typed into another slot is left out, and the tool says why.
TEST_F(ResultsTool, TwoPlayersOfOneNameStayTwo) {
  const std::string settings =
      "[Playerstats]\n17=8\n18=8\n19=8\n20=8\n21=8\n"
      "[Playeractives]\n1=1\n2=1\n3=1\n4=1\n5=0\n"
      "[Playernames]\n1=Ann\n2=Rex\n3=Ann\n4=Bo\n5=Cy\n";
  WriteBytes(settings_, settings);
  WriteTwoAnns(state_);
  ToolRun run = Run({"--suggest", "--format", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QJsonArray suggestions =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["suggestions"].toArray();
  std::map<int, QJsonObject> anns;  // by slot
  for (const QJsonValue& value : suggestions)
    if (value.toObject()["name"].toString() == "Ann")
      anns[value["slot"].toInt()] = value.toObject();
  ASSERT_TRUE(anns.contains(1)) << run.out;
  EXPECT_EQ(anns[1]["games"].toInt(), 30);
  EXPECT_EQ(anns[1]["won"].toInt(), 30);
  EXPECT_GT(anns[1]["suggestedRating"].toInt(), 8);
  if (anns.contains(3)) {
    EXPECT_EQ(anns[3]["games"].toInt(), 30);
    EXPECT_EQ(anns[3]["won"].toInt(), 10);
  }
  run = Run({"--suggest", "--apply"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Team Shooter  Ann (#1): 3 (8) -> "), std::string::npos) << run.out;
  // Each Ann's own suggestion lands in her own slot's key.
  const std::string saved = ReadBytes(settings_);
  EXPECT_NE(saved.find("\n17=" + std::to_string(anns[1]["suggestedRating"].toInt()) + "\n"),
            std::string::npos)
      << saved;
  const int other = anns.contains(3) ? anns[3]["suggestedRating"].toInt() : 8;
  EXPECT_NE(saved.find("\n19=" + std::to_string(other) + "\n"), std::string::npos) << saved;

  // The Ann of slot 3 is gone and an Ann typed into slot 5: the roster
  // cannot tell whether she moved.
  WriteBytes(settings_,
             "[Playeractives]\n1=1\n2=1\n3=0\n4=1\n5=1\n"
             "[Playernames]\n1=Ann\n2=Rex\n3=Dee\n4=Bo\n5=Ann\n");
  run = Run({"--suggest"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "parivo-teams: Past games cannot tell who Ann (slot 5) is; left out of the "
            "suggestions\n");
  EXPECT_EQ(run.out.find("(#5)"), std::string::npos) << run.out;

  // A pick counts her at her typed rating and says so beside its chances.
  WriteBytes(settings_,
             "[Playerstats]\n17=8\n18=8\n19=8\n20=8\n21=8\n"
             "[Playeractives]\n1=1\n2=1\n3=0\n4=1\n5=1\n"
             "[Playernames]\n1=Ann\n2=Rex\n3=Dee\n4=Bo\n5=Ann\n[Type]\nShooter=1\n");
  run = Run({"--pick", "--seed", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "parivo-teams: Past games cannot tell who Ann (slot 5) is; the chance to win uses "
            "the typed ratings\n");
  EXPECT_NE(run.out.find("\nChance to win: "), std::string::npos) << run.out;
  // Without a player the games cannot tell, no note.
  WriteBytes(settings_,
             "[Playerstats]\n17=8\n18=8\n19=8\n20=8\n"
             "[Playeractives]\n1=1\n2=1\n3=1\n4=1\n"
             "[Playernames]\n1=Ann\n2=Rex\n3=Ann\n4=Bo\n[Type]\nShooter=1\n");
  run = Run({"--pick", "--seed", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\nChance to win: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace parivo
