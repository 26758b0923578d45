// Davidson's draw weight nu (rating_posterior.h, DavidsonChances) fitted to
// a category's games.
//
// Given each decided game's gap, the log likelihood of the outcomes is
// concave in log nu, and its slope there is the number of draws less the
// sum of the games' draw chances: the most likely nu is the one whose draw
// chances at the games' gaps add up to the number of games drawn. A
// played game is seldom even, and between uneven sides a draw is less
// likely, so this nu is larger than the one that makes an even game's draw
// chance the share of games drawn; for games that were all even the two
// agree. kUndrawnEvenGames more games, even and not drawn, are counted
// with them: a prior on nu (as pseudo-counts are a Beta prior on a share),
// so that a category whose every game was drawn still gets a finite
// weight, and one drawn game a modest draw chance (1 / 5 at even sides)
// rather than one half, which the games played then outweigh; with all
// gaps 0 that gives nu = 2 r / (1 - r), r = drawn / (games + 4).
#pragma once

#include <vector>

namespace parivo {

inline constexpr int kUndrawnEvenGames = 4;

// The most likely nu for games with these gaps (Team Alpha's strength less
// Team Beta's, in rating points, any sign) of which `drawn` were drawn, by
// Davidson's model with strengths exp(S / scale); 0 when none was.
// `drawn` is at most gaps.size().
double FitDrawWeight(const std::vector<double>& gaps, int drawn, double scale);

}  // namespace parivo
