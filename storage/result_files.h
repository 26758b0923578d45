// The results file of kept games, pickresults.txt, beside the pick history
// in $XDG_STATE_HOME/parivo/. It is appended to: a correction is
// a new line that supersedes the old one, so nothing recorded is lost to a
// crash or a full disk.
#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "results/game_results.h"
#include "results/kept_games.h"

namespace parivo {

// $XDG_STATE_HOME/parivo/pickresults.txt (~/.local/state/parivo/); on
// Windows in the local application data folder.
QString GameResultsPath();

// A results file past this size loses its superseded lines, and those of
// games the history no longer holds, when the next result is recorded
// (CompactedResults), if it can be read whole within
// kResultsCompactReadCap; one larger is left as it is and read from its end.
inline constexpr size_t kResultsCompactBytes = size_t{1} * 1024 * 1024;
inline constexpr size_t kResultsCompactReadCap = size_t{64} * 1024 * 1024;

struct LoadedResults {
  std::vector<GameResult> results;  // in the file's order
  std::string note;                 // why some or all of the file was ignored; empty when none was
};

// Never fails: a missing file has no results; one that cannot be read (not
// a regular file) has none and a note; damaged lines are skipped with a
// note. Of a file larger than kPickFileByteCap only the whole lines of its
// last kPickFileByteCap bytes are read, as of the history, a line they
// start inside counting as damaged, and the note says so.
LoadedResults LoadGameResults(const QString& path);

// Appends ResultLine(result) (AppendLineAtEnd), creating the file and its
// folder as needed. Throws Error when the line cannot be written; a failed
// write leaves no partial line.
void AppendGameResult(const QString& path, const GameResult& result);

struct LoadedGames {
  std::vector<KeptSplit> history;  // oldest first, as in the file
  std::vector<GameResult> results;
  std::vector<KeptGame> games;  // newest first
  std::vector<std::string> notes;
  bool historyComplete = false;  // every line of the history was read (LoadedHistory::complete)
};

// The pick history and the results, each from its path, joined.
LoadedGames LoadKeptGames(const QString& historyPath, const QString& resultsPath);

// What RecordGameResult did.
struct ResultRecording {
  enum class Status {
    Recorded,           // the result line is in the file
    NoSuchGame,         // the history holds no game of the id asked for
    TakesNoResult,      // the game was kept before results were recorded
    NoGameWaiting,      // no id asked for, and no game takes a result (none: none has one)
    NewestHasOne,       // no id asked for, and the newest game already has a result (in `game`)
    NothingToTakeBack,  // none asked for the game of the id, which has no result (in `game`)
  };
  Status status = Status::NoGameWaiting;
  KeptGame game;      // Recorded: the game as the files held it just before, its result included
  GameResult result;  // Recorded: what was added
  // A take-back that brought the game's earlier result back: that result.
  std::optional<GameResult> restored;
  // Recorded: FarScoreNote of the score, empty for one like the category's.
  std::string scoreNote;
  std::vector<std::string> notes;  // about the files as read
  // Why the history's lock file could not be used and how to mend it
  // (HistoryTurn::LockFileNote); empty when it was.
  std::string lockNote;
};

// Records outcome and score for the game `gameId`, stamped `recorded`.
// Without an id a result goes to the newest kept game (the history's last
// line, whatever its time says) only, never to an
// older one left without a result (a pick kept but never played), and
// GameOutcome::TakenBack takes back the newest line recorded, of whichever game,
// that still counts, bringing back that game's earlier result
// (PlanTakeBack; `recorded` is then unused: the line written is a
// take-back as game_results.h describes); with an id, the newest of that
// game; GameOutcome::NotPlayed marks the game never played ("void"). A
// game named that has no result has none to take back, and nothing is
// written. Both files are
// read anew and the game chosen and its line appended while holding the
// turn that keeps of picks take (HistoryTurn), so results recorded at
// once reach different games, and the earlier result given back is the one
// replaced. Throws Error when the line cannot be written or no turn can be
// had (HistoryTurn); a turn on the history itself sets lockNote.
ResultRecording RecordGameResult(const QString& historyPath, const QString& resultsPath,
                                 const std::optional<std::string>& gameId, GameOutcome outcome,
                                 const std::optional<GameScore>& score,
                                 std::chrono::sys_seconds recorded);

}  // namespace parivo
