/*
 * Joins the pick history with the result lines by game id and answers questions about the joined
 * list. JoinResults groups pointers in the history's order; ListGames copies them into games of
 * their own and turns the order round. The Newest functions return the first game that fits, so
 * they need that newest-first order. PlanTakeBack goes back to the result lines themselves,
 * because a KeptGame holds just its last result and not the one before.
 */
#include "results/kept_games.h"

#include <algorithm>
#include <map>
#include <string>

namespace parivo {

// The map's keys and the returned pointers refer to the arguments' own elements, so both vectors
// must outlive the result and stay unchanged.
std::vector<GameWithResults> JoinResults(const std::vector<KeptSplit>& history,
                                         const std::vector<GameResult>& results) {
  std::vector<GameWithResults> games;
  std::map<std::string_view, size_t> indexOf;  // a game id's place in `games`
  for (const KeptSplit& split : history) {
    // The size before the push is the place the new game gets. A repeated id is not inserted, and
    // the first line stands.
    if (indexOf.try_emplace(split.gameId, games.size()).second) games.push_back({&split, {}});
  }
  for (const GameResult& result : results) {
    if (const auto it = indexOf.find(result.gameId); it != indexOf.end())
      games[it->second].results.push_back(&result);
  }
  return games;
}

std::vector<KeptGame> ListGames(const std::vector<KeptSplit>& history,
                                const std::vector<GameResult>& results) {
  std::vector<KeptGame> games;
  for (const GameWithResults& joined : JoinResults(history, results)) {
    KeptGame game{*joined.split, std::nullopt};
    // The last line counts, unless it took the result back.
    if (!joined.results.empty() && game.TakesResult()) {
      const GameResult& last = *joined.results.back();
      if (last.outcome != GameOutcome::TakenBack) game.result = last;
    }
    games.push_back(std::move(game));
  }
  // Newest first: the history is appended to in the order games are kept,
  // so its last line is the newest game, whatever a clock that was set
  // wrong or stepped back wrote as its time.
  std::reverse(games.begin(), games.end());
  return games;
}

const KeptGame* FindGame(const std::vector<KeptGame>& games, std::string_view id) {
  for (const KeptGame& game : games)
    if (game.split.gameId == id) return &game;
  return nullptr;
}

// A game marked not played has a result in this sense and is passed over.
const KeptGame* NewestWithoutResult(const std::vector<KeptGame>& games) {
  for (const KeptGame& game : games)
    if (game.TakesResult() && !game.result) return &game;
  return nullptr;
}

const KeptGame* NewestTakingResult(const std::vector<KeptGame>& games) {
  for (const KeptGame& game : games)
    if (game.TakesResult()) return &game;
  return nullptr;
}

const KeptGame* NewestWithResult(const std::vector<KeptGame>& games) {
  for (const KeptGame& game : games)
    if (game.result) return &game;
  return nullptr;
}

// With no higher score known the limit is 3 * 12 = 36, so 36:0 passes and 37:0 is noted; a 20:15
// elsewhere in the category raises it to 60. The game's own recorded score is left out, or a
// mistyped one would raise the limit for its correction.
std::string FarScoreNote(const std::vector<KeptGame>& games, std::string_view gameId,
                         const GameScore& score) {
  const KeptGame* game = FindGame(games, gameId);
  if (!game || !game->TakesResult()) return {};
  int most = 12;
  for (const KeptGame& other : games) {
    if (other.split.gameId == gameId || other.split.category != game->split.category ||
        !other.result || !other.result->score)
      continue;
    most = std::max({most, other.result->score->alpha, other.result->score->beta});
  }
  if (std::max(score.alpha, score.beta) <= 3 * most) return {};
  return ScoreText(score) + " is far beyond this category's scores; check it";
}

std::optional<TakeBack> PlanTakeBack(const std::vector<KeptGame>& games,
                                     const std::vector<GameResult>& results,
                                     const std::optional<std::string>& gameId) {
  const auto live = LiveResultLines(results);
  const KeptGame* newest = nullptr;
  const std::vector<size_t>* lines = nullptr;
  for (const KeptGame& game : games) {
    if (!game.TakesResult() || (gameId && game.split.gameId != *gameId)) continue;
    const auto it = live.find(game.split.gameId);
    if (it == live.end() || it->second.empty()) continue;
    if (!lines || it->second.back() > lines->back()) {
      newest = &game;
      lines = &it->second;
    }
  }
  if (!newest) return std::nullopt;
  TakeBack plan;
  plan.game = newest;
  const GameResult& takenBack = results[lines->back()];
  if (lines->size() >= 2) {
    plan.restored = results[(*lines)[lines->size() - 2]];
    // An exact copy, time included: RepeatsLine compares all fields, and with a fresh time
    // LiveResultLines would count the line as a new result.
    plan.line = *plan.restored;
  } else {
    plan.line = {takenBack.recorded, takenBack.gameId, GameOutcome::TakenBack, std::nullopt};
  }
  return plan;
}

}  // namespace parivo
