// The texts about a team pick, for every place that shows one: the dialog's
// titles, lists, totals and standing line, and the plain text for a group
// chat and for parivo-teams, short enough to paste into a chat:
//
//   Team Alpha (Team Shooter 34, Other Type 0, Strategy 28), 5 players:
//   Zed [1+], Juno [2+], Moss [2-], Pix [3-], Tiko [6]
//   Team Beta (Team Shooter 35, Other Type 0, Strategy 29), 4 players:
//   Kim [1], Nova [2], Rex [2-], Bolt [3-]
//   1 of 3 equally fair splits.
//
// and, for the dialog, the totals of both teams side by side with the gap
// between them ("Team Shooter 34 : 35, 1 apart").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pick/pick_types.h"

namespace parivo {

inline constexpr std::string_view kAlphaTeamName = "Team Alpha";
inline constexpr std::string_view kBetaTeamName = "Team Beta";

// "5 players", "1 player".
std::string HeadCountText(int32_t count);

// "Team Alpha, 5 players".
std::string TeamTitle(std::string_view team, const PickedTeam& picked);

// "Team Shooter 43, Other Type 0, Strategy 38": the chosen category's total
// first, then the other two in their usual order.
std::string TotalsText(const PickedTeam& team, RatingCategory chosen);

// "Kim [1]": a player with the grade of the chosen category.
std::string PlayerText(std::string_view name, std::string_view grade);

// The name between the Unicode marks FIRST STRONG ISOLATE and POP
// DIRECTIONAL ISOLATE, so that a right-to-left name keeps to itself and
// does not turn the grade beside it round ("2+" shown as "+2").
std::string IsolatedName(std::string_view name);

// PlayerText with the name isolated, for the lists of a window.
std::string ListPlayerText(std::string_view name, std::string_view grade);

// "even", "1 apart", "5 apart".
std::string GapWord(int32_t gap);

// Both teams' totals and the gap: "43 : 43, even", "36 : 38, 2 apart".
std::string GapText(int32_t alpha, int32_t beta);

// One category's totals of both teams, as the dialog shows them under the
// teams.
struct TotalsLine {
  RatingCategory category = RatingCategory::Shooter;
  bool chosen = false;  // the category the split balances
  std::string caption;  // "Team Shooter"
  std::string text;     // GapText of the two totals
};

// The three categories, the chosen one first, then the others in their
// usual order (as TotalsText).
std::vector<TotalsLine> TotalsLines(const TeamPick& pick);

// How the split stands among the others, without a full stop: which of
// the fairest splits it is ("2 of 3 equally fair splits", or "No other
// split is as fair"), or how much less fair than the fairest it is
// ("Less fair than the best: Team Shooter 2 apart instead of even", and
// "; 1 of 4 splits this fair" when others are as fair as it), followed by
// "; played recently" when the same teams were kept recently. A pick less
// fair to stay fresh says so: "Less fair than the best: Team Shooter 2
// apart instead of even: the fairest teams were all played in the last 10
// games". Fair in the category played, only that category's gap and the
// head counts make a split less fair. When the learned ratings chose the
// first split it adds who decided: "; the closest by the results", or
// "; the most mixed and balanced of those the results find about as
// close".
std::string StandingText(const TeamPick& pick);

// The pick as the text above. Every line ends with a line break.
std::string PickText(const TeamPick& pick);

// Several picks: one PickText after the other, or, when numbered, each
// headed "Split 1:" and so on, with a blank line between them.
// `notes[i]`, when given and not empty, is a line printed after pick i.
std::string PicksText(const std::vector<TeamPick>& picks, bool numbered,
                      const std::vector<std::string>& notes = {});

}  // namespace parivo
