// Rules that contradict each other: two players kept together (by one
// group, or by groups that share players) and kept apart. A new rule that
// would contradict one in force is refused; of two in a file, the newer,
// the one further down, counts and the older is set aside, still in the
// file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/roster.h"
#include "pick/pick_rules.h"
#include "pick/rules_document.h"

namespace parivo {

// The line of the file (0-based) each rule stands on, in the order of
// RulesDocument::Rules()'s together and apart lists.
struct RuleLines {
  std::vector<size_t> together;
  std::vector<size_t> apart;
};
RuleLines RuleLinesOf(const RulesDocument& document);

// A rule in force left out of the pick because a newer rule keeps two of
// its players the other way.
struct SetAsideRule {
  RuleKind kind = RuleKind::Together;
  size_t index = 0;           // into NamedRules' together or apart list
  std::array<int, 2> pair{};  // the two players' slots
};

// Takes every rule of resolved.rules that contradicts a newer one out of
// resolved.rules, newest first, and lists them (the together rules first,
// each kind in file order). `resolved` is ResolveRules(rules, ...): its
// rules are the ones of `rules` not in resolved.ignored, in their order.
std::vector<SetAsideRule> SetAsideContradictions(const NamedRules& rules, const RuleLines& lines,
                                                 ResolvedRules& resolved);

// "Ben and Cleo together: set aside, a newer rule keeps Ben apart from Cleo"
std::string SetAsideRuleText(const NamedRules& rules, const SetAsideRule& setAside,
                             const Roster& roster);

// Why a new rule of this kind on these players (slots) would contradict the
// rules in force, and how to go on: "Ben and Cleo are already kept
// together; remove that rule first". Empty when it would not.
std::string ContradictionRefusal(RuleKind kind, const std::vector<int>& slots,
                                 const PickRules& inForce, const Roster& roster);

}  // namespace parivo
