// Checking the rules of a team pick before any split is tried, so that
// rules that contradict each other or that no split can meet give an error
// naming them instead of an empty answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pick/pick_rules.h"

namespace parivo {

struct PickPlayer;

// The rules as masks over the players' positions in the request (bit i for
// players[i]), ready for testing a split with two mask operations each.
struct RuleMasks {
  std::vector<uint32_t> together;  // keep-together groups merged where they share a player
  std::vector<uint32_t> apart;     // one mask of two bits per keep-apart pair
};

// Throws Error for a rule naming a slot that is not one of the players, a
// pair that names one player twice, players who must be together and apart
// (directly or through groups sharing a player), keep-apart pairs that two
// teams cannot hold (an odd ring such as three players all apart), all
// players kept together, and, for teams of equal size, a group larger than
// a team can be.
RuleMasks CheckedRuleMasks(const std::vector<PickPlayer>& players, const PickRules& rules);

// The error text when teams of equal size are possible for every rule on
// its own but no split keeps all of them at once.
std::string NoEqualSplitMessage(const std::vector<PickPlayer>& players, const PickRules& rules);

}  // namespace parivo
