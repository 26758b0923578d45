#include "results/kept_games.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace parivo {

std::vector<KeptGame> ListGames(const std::vector<KeptSplit>& history,
                                const std::vector<GameResult>& results) {
  std::map<std::string, const GameResult*, std::less<>> last;
  for (const GameResult& result : results) last[result.gameId] = &result;
  std::vector<KeptGame> games;
  std::set<std::string, std::less<>> seen;
  for (const KeptSplit& split : history) {
    if (!seen.insert(split.gameId).second) continue;
    KeptGame game{split, std::nullopt};
    if (const auto it = last.find(split.gameId);
        it != last.end() && (it->second->outcome != GameOutcome::None || it->second->notPlayed) &&
        game.TakesResult())
      game.result = *it->second;
    games.push_back(std::move(game));
  }
  // Newest first; a stable sort keeps games of the same second in reverse
  // file order.
  std::reverse(games.begin(), games.end());
  std::stable_sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
    return a.split.when > b.split.when;
  });
  return games;
}

const KeptGame* FindGame(const std::vector<KeptGame>& games, std::string_view id) {
  for (const KeptGame& game : games)
    if (game.split.gameId == id) return &game;
  return nullptr;
}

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

}  // namespace parivo
