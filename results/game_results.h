// The results of kept games, one line each in a file that is only ever
// appended to:
//
//   2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 3:2
//
// the time the result was recorded, the game (GameIdOf of its history
// line), the outcome's word (OutcomeWord: alpha, beta, draw, none for a
// result taken back, or void for a kept pick that was never played) and,
// when given, the score, Team Alpha's first. A correction is a later line
// for the same game: the last line of a game counts.
//
// Taking back a line appends the game's result as it stood before that
// line, so that every reader, older ones too, finds the game's result in
// its last line: a copy of the earlier line (its time, result and score,
// word for word) brings that result back, and "none", stamped with the
// time of the line it takes back, leaves the game without a result. Both
// are take-backs, never results of their own: a copy undoes the lines
// after the one it repeats, "none" every line of its game (as it always
// has), and taking back again reaches the line before.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace parivo {

inline constexpr std::string_view kGameResultsFileName = "pickresults.txt";

// What a result line says of its game. TakenBack is never a game's result:
// it takes the lines of its game back (see above). NotPlayed marks a kept
// pick that was never played: it is shown as the game's result, but
// whatever learns from results sees none, while the history line still
// counts for freshness.
enum class GameOutcome { AlphaWon, BetaWon, Draw, TakenBack, NotPlayed };

// An outcome that says who won or that the game was drawn: the ones a
// score may go with and the rating model learns from.
bool Played(GameOutcome outcome);

// "alpha", "beta", "draw", "none", "void": the word in the file and on the
// command line.
std::string_view OutcomeWord(GameOutcome outcome);
std::optional<GameOutcome> OutcomeFromWord(std::string_view word);

struct GameScore {
  int alpha = 0;
  int beta = 0;
  bool operator==(const GameScore&) const = default;
};

// "3:2": two whole numbers of at most six digits each.
std::optional<GameScore> ScoreFromText(std::string_view text);
std::string ScoreText(const GameScore& score);

// "Team Alpha won 3:2", "draw", "no result", "not played": a result as a
// person reads it.
std::string OutcomeText(GameOutcome outcome, const std::optional<GameScore>& score);

// A score that contradicts the outcome (Team Alpha won 1:3, a draw 2:1) is
// a mistake; a score with a game not played, or taken back, is too. Empty
// when they agree. A win whose score fits the other way round offers it:
// "Team Alpha cannot have won 1:3; did you mean 3:1?".
std::string ScoreProblem(GameOutcome outcome, const GameScore& score);

struct GameResult {
  std::chrono::sys_seconds recorded{};
  std::string gameId;
  GameOutcome outcome = GameOutcome::TakenBack;
  std::optional<GameScore> score;
};

// The word of a result's line: OutcomeWord of its outcome.
std::string_view ResultWord(const GameResult& result);

// OutcomeText of its outcome and score.
std::string ResultText(const GameResult& result);

// The line for one result, with its line break at the end.
std::string ResultLine(const GameResult& result);

struct ResultsText {
  std::vector<GameResult> results;  // in the file's order
  int damagedLines = 0;             // lines that could not be read and were skipped
};

// Reads a whole results file, skipping and counting each line it cannot
// read (a bad time, an id that is no game id, an unknown outcome, a bad or
// contradicting score, anything more). Blank lines are skipped silently.
ResultsText ParseResults(std::string_view text);

// The results text without the lines that a later line of the same game
// supersedes and, given the ids of every game there is (`games`), without
// the results of any other game; nullopt when no line goes. Every line that
// cannot be read stays as it is, in its place: only lines read as results
// are ever left out, and the last line of each game there is always stays.
// So does a superseded line that was still the game's result at one of the
// times `readAt` (any order): the rating model reads each game's result as
// it stood when a later game was kept (the latest line recorded by then,
// the file's last of equal times), so with the keep times of the history
// it learns the same from the compacted file as from the whole one.
std::optional<std::string> CompactedResults(
    std::string_view text, const std::set<std::string, std::less<>>* games = nullptr,
    std::vector<std::chrono::sys_seconds> readAt = {});

// Of each game, the lines that still count, oldest first, as indexes into
// `results` (in the file's order): every line that records a result (a
// winner, a draw, "void"), less the ones a later take-back took back. The
// last one is the game's result; a game without any has none.
std::map<std::string, std::vector<size_t>, std::less<>> LiveResultLines(
    const std::vector<GameResult>& results);

// Whether `later` repeats `earlier` word for word, time included: a
// take-back that brings `earlier` back.
bool RepeatsLine(const GameResult& later, const GameResult& earlier);

// What the results file says about its damaged lines; empty when there are none.
std::string DamagedResultsNote(int damagedLines);

}  // namespace parivo
