// One team pick as plain text, short enough to paste into a group chat:
//
//   Team Alpha (Team Shooter 34, Other Type 0, Strategy 28), 5 players:
//   Zed [1+], Juno [2+], Moss [2-], Pix [3-], Tiko [6]
//   Team Beta (Team Shooter 35, Other Type 0, Strategy 29), 4 players:
//   Kim [1], Nova [2], Rex [2-], Bolt [3-]
//   1 of 3 equally fair splits.
#pragma once

#include <string>

#include "pick/split_picker.h"

namespace parivo {

// The chosen category's total comes first, then the other two in their
// usual order. Every line ends with a line break.
std::string PickText(const TeamPick& pick);

}  // namespace parivo
