// Kept games and their results, written as the tests of the rating model
// and of what uses it need them: Team Shooter games between named players
// at given grades.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "results/game_results.h"

namespace parivo::testing {

inline constexpr size_t kShooter = static_cast<size_t>(RatingCategory::Shooter);

struct Player {
  std::string name;
  int32_t rating;  // in Team Shooter
};

// A split kept at hour `hour` in Team Shooter, with its line's id.
inline KeptSplit Game(int hour, const std::vector<Player>& alpha, const std::vector<Player>& beta) {
  KeptSplit split;
  split.when =
      std::chrono::sys_seconds{std::chrono::seconds{1700000000}} + std::chrono::hours{hour};
  split.category = RatingCategory::Shooter;
  for (size_t side = 0; side < 2; ++side) {
    for (const Player& p : side == 0 ? alpha : beta) {
      split.sides[side].push_back(p.name);
      std::array<int32_t, kCategoryCount> ratings{};
      ratings[kShooter] = p.rating;
      split.ratings[side].push_back(ratings);
    }
  }
  SetLineAndGameId(split);
  return split;
}

inline GameResult Result(const KeptSplit& game, GameOutcome outcome, int minutesAfter = 60) {
  return {game.when + std::chrono::minutes{minutesAfter}, game.gameId, outcome, std::nullopt};
}

}  // namespace parivo::testing
