#include "storage/result_files.h"

#include <QDir>
#include <QFileInfo>

#include <set>

#include "core/error.h"
#include "storage/file_replacement.h"
#include "storage/history_turn.h"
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
  if (file.cutLine) ++read.damagedLines;  // as in the history
  loaded.results = std::move(read.results);
  loaded.note = DamagedResultsNote(read.damagedLines);
  if (file.status == FileReading::Status::Read && !file.whole) {
    // The results of games older than the newest 4 MB are not seen: they
    // show as none until the next result recorded compacts the file.
    const std::string cap = std::to_string(kPickFileByteCap / (size_t{1024} * 1024)) + " MB";
    std::string note = "The results file " + QDir::toNativeSeparators(path).toStdString() +
                       " is larger than " + cap + ": only its newest " + cap +
                       " are read, so older games may show no result until a result is next "
                       "recorded, which compacts it";
    if (!loaded.note.empty()) {
      loaded.note[0] = 't';  // "The results file has ..." follows
      note += "; " + loaded.note;
    }
    loaded.note = std::move(note);
  }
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
  loaded.historyComplete = history.complete;
  loaded.results = std::move(results.results);
  for (std::string* note : {&history.note, &results.note})
    if (!note->empty()) loaded.notes.push_back(std::move(*note));
  loaded.games = ListGames(loaded.history, loaded.results);
  return loaded;
}

namespace {

// Drops superseded lines from a results file grown past
// kResultsCompactBytes, read whole (up to kResultsCompactReadCap), through
// a safe replacement, and the results of games the history no longer holds
// when it was read whole and clean (`complete`): a game trimmed from the
// history never comes back. A superseded line the model still reads, the
// result as it stood when a game of `history` was kept, stays. The caller has the turn. A file that
// cannot be read whole is left as it is. Empty, or why it failed.
std::string CompactResultsFile(const QString& path, const std::vector<KeptSplit>& history,
                               bool complete) {
  if (QFileInfo(path).size() <= static_cast<qint64>(kResultsCompactBytes)) return {};
  const FileReading file = ReadRegularFile(path, static_cast<qint64>(kResultsCompactReadCap));
  if (file.status != FileReading::Status::Read) return {};
  std::optional<std::set<std::string, std::less<>>> games;
  if (complete) {
    games.emplace();
    for (const KeptSplit& split : history) games->insert(split.gameId);
  }
  // The model reads each game's result as it stood when each later game
  // was kept: those lines stay.
  std::vector<std::chrono::sys_seconds> keptAt;
  for (const KeptSplit& split : history) keptAt.push_back(split.when);
  const std::optional<std::string> compacted =
      CompactedResults(file.bytes, games ? &*games : nullptr, std::move(keptAt));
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
                                 std::chrono::sys_seconds recorded) {
  const bool takesBack = outcome == GameOutcome::TakenBack;
  // Choosing the game and appending are one step for everyone in turn:
  // two results at once otherwise both see the same game waiting.
  // Without a history there is no game to record a result for.
  const HistoryTurn turn(historyPath);
  if (!turn.Held() && QFileInfo::exists(historyPath))
    throw Error("Cannot record the result: " + turn.Problem());
  LoadedGames loaded = LoadKeptGames(historyPath, resultsPath);
  ResultRecording recording;
  recording.notes = std::move(loaded.notes);
  if (turn.Held()) recording.lockNote = turn.LockFileNote();
  // A take-back reaches the newest line that still counts, of whichever
  // game (or of the game named).
  const std::optional<TakeBack> takeBack =
      takesBack ? PlanTakeBack(loaded.games, loaded.results, gameId) : std::nullopt;
  const KeptGame* game = gameId     ? FindGame(loaded.games, *gameId)
                         : takeBack ? takeBack->game
                                    : (takesBack ? nullptr : NewestTakingResult(loaded.games));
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
  if (takesBack && !takeBack) {
    recording.status = ResultRecording::Status::NothingToTakeBack;
    return recording;
  }
  recording.result =
      takeBack ? takeBack->line : GameResult{recorded, game->split.gameId, outcome, score};
  if (takeBack) recording.restored = takeBack->restored;
  if (score) recording.scoreNote = FarScoreNote(loaded.games, game->split.gameId, *score);
  AppendGameResult(resultsPath, recording.result);
  // Housekeeping in the same turn: nobody appends meanwhile.
  if (std::string note = CompactResultsFile(resultsPath, loaded.history, loaded.historyComplete);
      !note.empty())
    recording.notes.push_back(std::move(note));
  recording.status = ResultRecording::Status::Recorded;
  return recording;
}

}  // namespace parivo
