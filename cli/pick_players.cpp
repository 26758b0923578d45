/*
 * Turns the player texts of the command line into slot numbers and builds the rules of a pick from
 * them. RulesFromOptions sends each group and pair through SlotsOf, which resolves one player
 * after another with FindNamedPlayer. Each step returns a variant that holds either its result or
 * a finished sentence about the problem, and the first problem ends the work. No state is kept
 * between calls, and the roster is only read.
 */
#include "cli/pick_players.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace parivo {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A lone "#" or a text such as "#3a" is not a slot number and is looked up as a name instead.
// FindSlot relies on this check: it needs at least one digit after the "#".
bool IsSlotNumber(const std::string& given) {
  return given.size() > 1 && given[0] == '#' &&
         std::all_of(given.begin() + 1, given.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::variant<int, std::string> FindSlot(const Roster& roster, const std::string& given) {
  const std::string digits = given.substr(1);
  // At most two digits reach std::stoi, so a long number cannot overflow it. "#123" becomes 0 and
  // then fails the range check just as "#0" does, while "#03" still gives slot 3.
  const int slot = digits.size() <= 2 ? std::stoi(digits) : 0;
  if (slot < 1 || slot > kSlotCount)
    return "No slot " + Quoted(given) + " (slots run from #1 to #16)";
  if (!roster.Active(slot)) return "Player " + Quoted(given) + " is not active";
  return slot;
}

// The name without its accents, in one letter case: "ana" for "Àna".
QString Folded(const std::string& name) {
  QString folded;
  // The KD form splits "À" into "A" and a combining accent, which is a nonspacing mark and is
  // dropped here. It also replaces compatibility characters with their plain ones, so the ligature
  // "ﬁ" matches "fi".
  for (const QChar c : QString::fromStdString(name).normalized(QString::NormalizationForm_KD))
    if (c.category() != QChar::Mark_NonSpacing) folded.append(c);
  return folded.toCaseFolded();
}

// The roster's name that `given` matches but for letter case and accents,
// an active player's first; empty when there is none.
std::string LikelyName(const Roster& roster, const std::string& given) {
  const QString folded = Folded(given);
  std::string inactive;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (Folded(roster.Name(slot)) != folded) continue;
    if (roster.Active(slot)) return roster.Name(slot);
    // The search goes on after an inactive match, since a later slot may hold an active player of
    // the same folded name.
    if (inactive.empty()) inactive = roster.Name(slot);
  }
  return inactive;
}

// The slots of one option value's players, or the problem with one of them.
std::variant<std::vector<int>, std::string> SlotsOf(const Roster& roster, const auto& players,
                                                    const char* option) {
  std::vector<int> chosen;
  for (const std::string& player : players) {
    auto found = FindNamedPlayer(roster, player);
    if (auto* problem = std::get_if<std::string>(&found)) {
      std::string text = *problem + " in " + option;
      // FindNamedPlayer returns only a sentence, so the lookup is repeated to learn the reason. A
      // near match is offered just for a name the roster lacks; it is never taken as the player.
      if (!IsSlotNumber(player) &&
          FindActiveSlot(roster, player).problem == NameProblem::NotInRoster) {
        if (const std::string likely = LikelyName(roster, player); !likely.empty())
          text += "; did you mean " + Quoted(likely) + "?";
      }
      return text;
    }
    const auto same = std::find(chosen.begin(), chosen.end(), std::get<int>(found));
    // Slots and names advance together, so the index in chosen is also the index in players. For
    // "Kim,#3" with Kim in slot 3, the second lookup finds slot 3 at index 0 and the message pairs
    // 'Kim' with '#3'.
    if (same != chosen.end()) {
      std::string rule;
      for (const std::string& named : players) rule += (rule.empty() ? "" : ",") + named;
      return Quoted(players[static_cast<size_t>(same - chosen.begin())]) + " and " +
             Quoted(player) + " are the same player in " + option + " " + Quoted(rule);
    }
    chosen.push_back(std::get<int>(found));
  }
  return chosen;
}

}  // namespace

std::variant<int, std::string> FindNamedPlayer(const Roster& roster, const std::string& given) {
  if (IsSlotNumber(given)) return FindSlot(roster, given);
  const SlotLookup found = FindActiveSlot(roster, given);
  // Slot 0 stands for no player, and only then does the problem decide the message.
  if (found.slot != 0) return found.slot;
  switch (found.problem) {
    case NameProblem::SharedByActivePlayers:
      return "More than one active player is named " + Quoted(given) + "; name them by slot (#3)";
    case NameProblem::NotActive:
      return "Player " + Quoted(given) + " is not active";
    case NameProblem::NotInRoster:
      break;
  }
  return "Unknown player " + Quoted(given);
}

std::variant<PickRules, std::string> RulesFromOptions(const PickOptions& pick,
                                                      const Roster& roster) {
  PickRules rules;
  // An option that was not given gets a fixed default here; the saved rules are not asked.
  rules.sizes = pick.sizes.value_or(TeamSizes::Equal);
  rules.fairIn = pick.fairIn.value_or(FairIn::Played);
  for (const auto& group : pick.together) {
    auto chosen = SlotsOf(roster, group, "--together");
    if (auto* problem = std::get_if<std::string>(&chosen)) return *problem;
    rules.together.push_back(std::get<std::vector<int>>(chosen));
  }
  for (const auto& pair : pick.apart) {
    auto chosen = SlotsOf(roster, pair, "--apart");
    if (auto* problem = std::get_if<std::string>(&chosen)) return *problem;
    // SlotsOf returns one slot for each name or a problem, so both entries exist and differ.
    const auto& both = std::get<std::vector<int>>(chosen);
    rules.apart.push_back({both[0], both[1]});
  }
  return rules;
}

}  // namespace parivo
