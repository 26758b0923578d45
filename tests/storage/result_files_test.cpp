#include "storage/result_files.h"

#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/pick_files.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Four kept games, oldest first: a stale one marked never played, one
// corrected again and again, one whose result was taken back, and the
// newest, waiting for its result.
struct Files {
  QTemporaryDir dir;
  QString history = dir.filePath("pickhistory.txt");
  QString results = dir.filePath("pickresults.txt");
  std::vector<KeptSplit> games;

  Files() {
    std::string text;
    for (int day = 0; day < 4; ++day) {
      KeptSplit split;
      split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + day * 86400}};
      split.category = RatingCategory::Shooter;
      split.sides[0] = {"Kim", "Rex"};
      split.sides[1] = {"Ann", "Bo"};
      split.ratings[0] = {{0, 8, 0}, {0, 9, 0}};
      split.ratings[1] = {{0, 7, 0}, {0, 6, 0}};
      text += HistoryLine(split);
    }
    WriteFileBytes(history, text);
    games = ParseHistory(text).entries;
  }

  std::string Line(int game, GameOutcome outcome, int minute) const {
    GameResult result{games[game].when + 3h + std::chrono::minutes{minute}, games[game].gameId,
                      outcome, std::nullopt};
    return ResultLine(result);
  }
};

// What each game shows: its result's text, or "-" for none.
std::vector<std::string> Shown(const Files& files) {
  std::vector<std::string> shown;
  for (const KeptGame& game : ListGames(files.games, LoadGameResults(files.results).results))
    shown.push_back(game.result ? ResultText(*game.result) : "-");
  return shown;
}

TEST(ResultsFile, ReadsItsEndAndCompactsWithoutLosingAResult) {
  const struct {
    const char* what;
    size_t padding;         // bytes of superseded corrections of the second game
    bool staleReadAtFirst;  // the stale game's line is within the newest 4 MB
    bool compacted;
  } cases[] = {
      {"small: appended to only", 1000, true, false},
      {"past the compaction size", kResultsCompactBytes + 1000, true, true},
      {"past the read cap", kPickFileByteCap + 1000, false, true},
  };
  for (const auto& c : cases) {
    Files files;
    const std::string unknown = "# a note of my own\n";
    const std::string damaged = "2023-11-15T01:00:00Z not-a-game alpha\n";
    std::string text = unknown + files.Line(0, GameOutcome::NotPlayed, 0) + damaged;
    for (int i = 0; text.size() < c.padding; ++i)
      text += files.Line(1, i % 2 ? GameOutcome::AlphaWon : GameOutcome::BetaWon, i % 50);
    text += files.Line(1, GameOutcome::Draw, 55) + files.Line(2, GameOutcome::AlphaWon, 1) +
            files.Line(2, GameOutcome::TakenBack, 2);
    WriteFileBytes(files.results, text);

    const LoadedResults read = LoadGameResults(files.results);
    // The damaged lines, or the line the newest bytes start inside.
    EXPECT_NE(read.note, "") << c.what;
    // A file read from its end says so: older games may show no result.
    EXPECT_EQ(
        read.note.find(" is larger than 4 MB: only its newest 4 MB are read") != std::string::npos,
        !c.staleReadAtFirst)
        << read.note;
    const std::vector<std::string> expected = {"-", "-", "draw", "not played"};
    std::vector<std::string> before = expected;
    if (!c.staleReadAtFirst) before[3] = "-";  // read from the end only
    EXPECT_EQ(Shown(files), before) << c.what;

    const ResultRecording recording =
        RecordGameResult(files.history, files.results, std::nullopt, GameOutcome::AlphaWon,
                         GameScore{2, 1}, std::chrono::sys_seconds{1800000000s});
    ASSERT_EQ(recording.status, ResultRecording::Status::Recorded) << c.what;
    EXPECT_EQ(recording.game.split.gameId, files.games[3].gameId) << c.what;
    for (const std::string& note : recording.notes)
      EXPECT_EQ(note.find("superseded"), std::string::npos) << c.what << ": " << note;

    const std::string after = ReadFileBytes(files.results);
    std::vector<std::string> now = expected;
    now[0] = "Team Alpha won 2:1";
    EXPECT_EQ(Shown(files), now) << c.what << ": the newest result of every game stays";
    if (!c.compacted) {
      EXPECT_EQ(after.substr(0, text.size()), text) << c.what << ": appended, nothing rewritten";
      continue;
    }
    // One line per game, the stale game's included; lines Parivo cannot
    // read stay as they were, in their place.
    EXPECT_EQ(after, unknown + files.Line(0, GameOutcome::NotPlayed, 0) + damaged +
                         files.Line(1, GameOutcome::Draw, 55) +
                         files.Line(2, GameOutcome::TakenBack, 2) + ResultLine(recording.result))
        << c.what;
  }
}

// Recording a result compacts the file with the history's keep times: a
// superseded line that was the game's result when a later game was kept
// stays (the rating model reads it), while corrections made before the
// next keep go.
TEST(ResultsFile, CompactionKeepsWhatTheModelReads) {
  Files files;
  // Game 0's result as the second game (a day later) was kept, corrected
  // the day after: the model judges game 1's grades with the first line.
  const std::string readAtKeep = files.Line(0, GameOutcome::AlphaWon, 0);
  std::string text = readAtKeep;
  GameResult later{files.games[1].when + 4h, files.games[0].gameId, GameOutcome::BetaWon,
                   std::nullopt};
  // Corrections of game 2 within one evening, read by no keep.
  for (int i = 0; text.size() < kResultsCompactBytes + 1000; ++i)
    text += files.Line(2, i % 2 ? GameOutcome::AlphaWon : GameOutcome::BetaWon, i % 50);
  text += ResultLine(later) + files.Line(2, GameOutcome::Draw, 55);
  WriteFileBytes(files.results, text);

  const ResultRecording recording =
      RecordGameResult(files.history, files.results, std::nullopt, GameOutcome::AlphaWon,
                       std::nullopt, std::chrono::sys_seconds{1800000000s});
  ASSERT_EQ(recording.status, ResultRecording::Status::Recorded);
  EXPECT_EQ(ReadFileBytes(files.results), readAtKeep + ResultLine(later) +
                                              files.Line(2, GameOutcome::Draw, 55) +
                                              ResultLine(recording.result));
}

}  // namespace
}  // namespace parivo
