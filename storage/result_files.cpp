#include "storage/result_files.h"

#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "storage/file_lock.h"
#include "storage/file_replacement.h"
#include "storage/line_append.h"
#include "storage/pick_files.h"
#include "storage/regular_file.h"
#include "storage/user_folders.h"

namespace parivo {

QString GameResultsPath() {
  return UserStateFolder() + "/" + QString::fromUtf8(kGameResultsFileName);
}

LoadedResults LoadGameResults(const QString& path) {
  // Like the history, a file past the cap is read from its end: the newest
  // lines hold the newest result of each game.
  const FileTail file = ReadRegularFileTail(path, static_cast<qint64>(kPickFileByteCap));
  LoadedResults loaded;
  if (file.status == FileReading::Status::NotRegularFile ||
      file.status == FileReading::Status::Unreadable) {
    const std::string problem = file.status == FileReading::Status::NotRegularFile
                                    ? "not a regular file"
                                    : "it cannot be opened or read";
    loaded.note = "The results file " + QDir::toNativeSeparators(path).toStdString() +
                  " cannot be read (" + problem + "); ignored";
    return loaded;
  }
  ResultsText read = ParseResults(file.bytes);
  loaded.results = std::move(read.results);
  loaded.note = DamagedResultsNote(read.damagedLines);
  return loaded;
}

void AppendGameResult(const QString& path, const GameResult& result) {
  const std::string shown = QDir::toNativeSeparators(path).toStdString();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw Error("Cannot write the results file " + shown + ": its folder cannot be created");
  if (const auto problem = AppendLineAtEnd(path, ResultLine(result)))
    throw Error("Cannot write the results file " + shown + ": " + *problem);
}

LoadedGames LoadKeptGames(const QString& historyPath, const QString& resultsPath) {
  LoadedGames loaded;
  LoadedHistory history = LoadPickHistory(historyPath);
  LoadedResults results = LoadGameResults(resultsPath);
  loaded.history = std::move(history.entries);
  loaded.results = std::move(results.results);
  for (std::string* note : {&history.note, &results.note})
    if (!note->empty()) loaded.notes.push_back(std::move(*note));
  loaded.games = ListGames(loaded.history, loaded.results);
  return loaded;
}

namespace {

// Drops superseded lines from a results file grown past
// kResultsCompactBytes, read whole (up to kResultsCompactReadCap), through
// a safe replacement. The caller holds the lock. A file that cannot be read
// whole is left as it is. Empty, or why it failed.
std::string CompactResultsFile(const QString& path) {
  if (QFileInfo(path).size() <= static_cast<qint64>(kResultsCompactBytes)) return {};
  const FileReading file = ReadRegularFile(path, static_cast<qint64>(kResultsCompactReadCap));
  if (file.status != FileReading::Status::Read) return {};
  const std::optional<std::string> compacted = CompactedResults(file.bytes);
  if (!compacted) return {};
  std::string problem;
  if (ReplaceFile(path, *compacted, &problem) == SaveOutcome::Saved) return {};
  return "The result was recorded, but the results file " +
         QDir::toNativeSeparators(path).toStdString() +
         " could not be cleared of superseded lines: " + problem;
}

}  // namespace

ResultRecording RecordGameResult(const QString& historyPath, const QString& resultsPath,
                                 const std::optional<std::string>& gameId, GameOutcome outcome,
                                 const std::optional<GameScore>& score,
                                 std::chrono::sys_seconds recorded, bool notPlayed) {
  const bool takesBack = outcome == GameOutcome::None && !notPlayed;
  // Choosing the game and appending are one step for everyone holding the
  // lock: two results at once otherwise both see the same game waiting.
  // Where the lock file cannot be made, the result is still recorded.
  const ExclusiveFileLock lock(PickHistoryLockPath(historyPath));
  LoadedGames loaded = LoadKeptGames(historyPath, resultsPath);
  ResultRecording recording;
  recording.notes = std::move(loaded.notes);
  const KeptGame* game = gameId      ? FindGame(loaded.games, *gameId)
                         : takesBack ? NewestWithResult(loaded.games)
                                     : NewestTakingResult(loaded.games);
  if (!game) {
    recording.status =
        gameId ? ResultRecording::Status::NoSuchGame : ResultRecording::Status::NoGameWaiting;
    return recording;
  }
  recording.game = *game;
  if (!game->TakesResult()) {
    recording.status = ResultRecording::Status::TakesNoResult;
    return recording;
  }
  if (!gameId && !takesBack && game->result) {
    recording.status = ResultRecording::Status::NewestHasOne;
    return recording;
  }
  if (takesBack && !game->result) {
    recording.status = ResultRecording::Status::NothingToTakeBack;
    return recording;
  }
  recording.result = {recorded, game->split.gameId, outcome, score, notPlayed};
  AppendGameResult(resultsPath, recording.result);
  // Housekeeping under the same lock: nobody appends meanwhile.
  if (lock.Held())
    if (std::string note = CompactResultsFile(resultsPath); !note.empty())
      recording.notes.push_back(std::move(note));
  recording.status = ResultRecording::Status::Recorded;
  return recording;
}

}  // namespace parivo
