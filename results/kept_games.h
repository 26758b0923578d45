// The kept games with their results: the pick history joined with the
// results file, as a list to show and to record results against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pick/pick_history.h"
#include "results/game_results.h"

namespace parivo {

struct KeptGame {
  KeptSplit split;  // split.gameId names it
  // The game's last result line, unless that line took the result back;
  // a line marking it not played (GameOutcome::NotPlayed) is kept to be shown.
  std::optional<GameResult> result;

  // Kept since results are recorded: it knows its category and which side
  // was Team Alpha. An older game is listed but takes no result.
  bool TakesResult() const { return split.category.has_value(); }
};

// A kept game and every result line recorded for it, in the file's order.
struct GameWithResults {
  const KeptSplit* split = nullptr;
  std::vector<const GameResult*> results;
};

// The pick history joined with the results: every game once, in the
// history's order (of a line the history holds twice, the first), each
// with its result lines. Results for games no longer in the history
// (trimmed away) are left out. Points into `history` and `results`.
std::vector<GameWithResults> JoinResults(const std::vector<KeptSplit>& history,
                                         const std::vector<GameResult>& results);

// Every kept game, newest first: the last line of the history first;
// a game the history holds twice (the same line) is listed once. Results
// for games no longer in the history (trimmed away) are left out.
std::vector<KeptGame> ListGames(const std::vector<KeptSplit>& history,
                                const std::vector<GameResult>& results);

// The game of that id, or nullptr.
const KeptGame* FindGame(const std::vector<KeptGame>& games, std::string_view id);

// The newest game that takes a result and has none yet, or nullptr.
const KeptGame* NewestWithoutResult(const std::vector<KeptGame>& games);

// The newest game that takes a result, whether it has one or not, or nullptr.
const KeptGame* NewestTakingResult(const std::vector<KeptGame>& games);

// The newest game that has a result, or nullptr.
const KeptGame* NewestWithResult(const std::vector<KeptGame>& games);

// "100:0 is far beyond this category's scores; check it": a score of the
// game `gameId` one of whose numbers is more than three times the most
// rounds a side won in the other games of its category (counted as at
// least 12 when fewer are known), as a slip of the keyboard gives. It is
// recorded all the same; empty when the score is not far beyond.
std::string FarScoreNote(const std::vector<KeptGame>& games, std::string_view gameId,
                         const GameScore& score);

// Taking back the newest recorded line of all games (or of the game
// `gameId`): the line to append and what it does.
struct TakeBack {
  const KeptGame* game = nullptr;      // the game whose line is taken back
  GameResult line;                     // the line that takes it back (LiveResultLines)
  std::optional<GameResult> restored;  // the game's earlier result, which comes back
};

// Nullopt when no game that takes a result (or not the game named) has a
// line that still counts. Only games of `games` are looked at; `results`
// are the lines `games` was listed from.
std::optional<TakeBack> PlanTakeBack(const std::vector<KeptGame>& games,
                                     const std::vector<GameResult>& results,
                                     const std::optional<std::string>& gameId = std::nullopt);

}  // namespace parivo
