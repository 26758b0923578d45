// The texts about a team pick, for every place that shows one: the dialog's
// titles, lists, totals and standing line, and the plain text for a group
// chat and for parivo-teams, short enough to paste into a chat:
//
//   Team Alpha (Team Shooter 34, Other Type 0, Strategy 28), 5 players:
//   Zed [1+], Juno [2+], Moss [2-], Pix [3-], Tiko [6]
//   Team Beta (Team Shooter 35, Other Type 0, Strategy 29), 4 players:
//   Kim [1], Nova [2], Rex [2-], Bolt [3-]
//   1 of 3 equally fair splits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pick/split_picker.h"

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

// How the split stands among the others, without a full stop: "1 of 3
// equally fair splits" or "No other split is as fair", followed by
// "; played recently" when the same teams were kept recently.
std::string StandingText(const TeamPick& pick);

// The pick as the text above. Every line ends with a line break.
std::string PickText(const TeamPick& pick);

// Several picks: one PickText after the other, or, when numbered, each
// headed "Split 1:" and so on, with a blank line between them.
std::string PicksText(const std::vector<TeamPick>& picks, bool numbered);

}  // namespace parivo
