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
// agree. A game's draw chance is taken, as the chances stated for a new
// game are (CategoryRatings::Chances), over its gap's uncertainty: a nu
// fitted at the gaps' means alone would state fewer draws than were seen.
//
// kDrawPriorGames more games, even and kDrawPriorDraws of them drawn, are
// counted with them: a prior on nu (as pseudo-counts are a Beta prior on a
// share), Beta(5, 25) on an even game's draw chance, centred on one game in
// six with most of its weight between 5 % and 30 %, where the draw rates of
// games that can end level mostly lie (a football league's about one in
// four). It is used only once a game of the category was drawn:
// before that the model states no draw, as many games never end level and
// their chances should add up to 1 between the two teams. (Stating the
// prior's draw chance from the first game on would state draws a little
// better where games are drawn, but 5 % to 11 % of draws where none ever
// is, and the chance line would name a draw in every category.) A prior of
// undrawn games instead, centred on no draw, made the chances state too
// few draws in a category known to have them, and far too few after its
// first draw came late; a weaker one let a few early draws swing the
// chance well past how often the games were then drawn (see the draws by
// stated chance in bench/results_simulation). With all gaps known to be 0
// the fit gives nu = 2 r / (1 - r), r = (drawn + 5) / (games + 30).
//
// Davidson's ties stay rather than Rao and Kupper's (1967), or a draw
// chance taken from how close the scores run. Against a game of 12 rounds
// drawn at 6:6 (bench/results_simulation's), at the true gaps Rao-Kupper's
// draw chance falls off with the gap a little too fast and Davidson's a
// little too slow, and the rounds' own binomial chance of a level score
// fits best; but at the gaps the model estimates, no surer than the gaps
// are large, all three state draws alike (Brier scores within 0.0002 of
// each other and of a constant guess, with the draw rate known to each).
// What made the chances state too few draws with scores recorded was the
// prior of undrawn games and the fit at the gaps' means, not the form.
#pragma once

#include <vector>

namespace parivo {

inline constexpr int kDrawPriorGames = 30;
inline constexpr int kDrawPriorDraws = 5;

// A decided game: Team Alpha's strength less Team Beta's, in rating
// points, any sign, and the variance of that estimate (0: known).
struct DrawGame {
  double gap = 0;
  double variance = 0;
};

// The most likely nu for these games, of which `drawn` were drawn, by
// Davidson's model with strengths exp(S / scale); 0 when none was.
// `drawn` is at most games.size(). The search starts from `guess` when it
// is above 0 (a nu fitted to nearly the same games), else from the nu
// of games all even.
double FitDrawWeight(const std::vector<DrawGame>& games, int drawn, double scale, double guess = 0);

}  // namespace parivo
