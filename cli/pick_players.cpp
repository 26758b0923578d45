#include "cli/pick_players.h"

#include <algorithm>
#include <vector>

namespace parivo {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool IsSlotNumber(const std::string& given) {
  return given.size() > 1 && given[0] == '#' &&
         std::all_of(given.begin() + 1, given.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::variant<int, std::string> FindSlot(const Roster& roster, const std::string& given) {
  const std::string digits = given.substr(1);
  const int slot = digits.size() <= 2 ? std::stoi(digits) : 0;
  if (slot < 1 || slot > kSlotCount)
    return "no slot " + Quoted(given) + " (slots run from #1 to #16)";
  if (!roster.Active(slot)) return "player " + Quoted(given) + " is not active";
  return slot;
}

// The slots of one option value's players, or the problem with one of them.
std::variant<std::vector<int>, std::string> SlotsOf(const Roster& roster, const auto& players,
                                                    const char* option) {
  std::vector<int> slots;
  for (const std::string& player : players) {
    auto found = FindNamedPlayer(roster, player);
    if (auto* problem = std::get_if<std::string>(&found)) return *problem + " in " + option;
    const auto same = std::find(slots.begin(), slots.end(), std::get<int>(found));
    if (same != slots.end()) {
      std::string rule;
      for (const std::string& named : players) rule += (rule.empty() ? "" : ",") + named;
      return Quoted(players[static_cast<size_t>(same - slots.begin())]) + " and " + Quoted(player) +
             " are the same player in " + option + " " + Quoted(rule);
    }
    slots.push_back(std::get<int>(found));
  }
  return slots;
}

}  // namespace

std::variant<int, std::string> FindNamedPlayer(const Roster& roster, const std::string& given) {
  if (IsSlotNumber(given)) return FindSlot(roster, given);
  const SlotLookup found = FindActiveSlot(roster, given);
  if (found.slot != 0) return found.slot;
  switch (found.problem) {
    case NameProblem::SharedByActivePlayers:
      return "more than one active player is named " + Quoted(given) + "; name them by slot (#3)";
    case NameProblem::NotActive:
      return "player " + Quoted(given) + " is not active";
    case NameProblem::NotInRoster:
      break;
  }
  return "unknown player " + Quoted(given);
}

std::variant<PickRules, std::string> RulesFromOptions(const PickOptions& pick,
                                                      const Roster& roster) {
  PickRules rules;
  rules.sizes = pick.sizes.value_or(TeamSizes::Equal);
  rules.fairIn = pick.fairIn.value_or(FairIn::Played);
  for (const auto& group : pick.together) {
    auto slots = SlotsOf(roster, group, "--together");
    if (auto* problem = std::get_if<std::string>(&slots)) return *problem;
    rules.together.push_back(std::get<std::vector<int>>(slots));
  }
  for (const auto& pair : pick.apart) {
    auto slots = SlotsOf(roster, pair, "--apart");
    if (auto* problem = std::get_if<std::string>(&slots)) return *problem;
    const auto& both = std::get<std::vector<int>>(slots);
    rules.apart.push_back({both[0], both[1]});
  }
  return rules;
}

}  // namespace parivo
