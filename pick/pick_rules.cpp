/*
 * Turns pick rules kept by player name into rules by roster slot, and into the text of the rules
 * file and of messages. ResolveRules drives the lookup: SlotsOf asks FindActiveSlot for each name
 * of a rule, and a single issue moves the whole rule to the ignored list. IgnoredRuleText must
 * later get the same NamedRules, because an ignored rule holds a position and not its names.
 * Nothing here keeps state between calls.
 */
#include "pick/pick_rules.h"

#include <algorithm>

#include "formats/quoted_names.h"

namespace parivo {
namespace {

// Lowers A to Z by hand, so the result does not depend on the locale and other bytes, such as
// those of accented UTF-8 letters, stay as they are.
std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void AppendNamesLine(std::string& out, std::span<const std::string> names) {
  out.append(RuleLineText(names));
  out.push_back('\n');
}

std::string ProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::NotInRoster:
      return "is not in the roster";
    case NameProblem::NotActive:
      return "is not active";
    case NameProblem::SharedByActivePlayers:
      return "is the name of more than one active player";
  }
  return {};
}

// Slots for every name, or the names that have none.
std::vector<int> SlotsOf(const Roster& roster, const auto& names, std::vector<NameIssue>& issues) {
  std::vector<int> slots;
  for (const std::string& name : names) {
    const SlotLookup lookup = FindActiveSlot(roster, name);
    if (lookup.slot == 0) {
      // A name repeated within one rule is reported once: two unknown "Rex" entries add one issue.
      const bool listed = std::any_of(issues.begin(), issues.end(),
                                      [&](const NameIssue& issue) { return issue.name == name; });
      if (!listed) issues.push_back({name, lookup.problem});
    } else {
      slots.push_back(lookup.slot);
    }
  }
  // The slots follow the order of the names. While issues is empty there is one slot per name,
  // which ResolveRules needs to read slots[0] and slots[1] of a pair.
  return slots;
}

}  // namespace

SlotLookup FindActiveSlot(const Roster& roster, std::string_view name) {
  SlotLookup found;
  bool inRoster = false;
  int activeMatches = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (roster.Name(slot) != name) continue;
    inRoster = true;
    if (roster.Active(slot)) {
      ++activeMatches;
      // Holds the latest active match for now; it counts only if activeMatches ends at 1, so the
      // loop cannot stop at the first match.
      found.slot = slot;
    }
  }
  if (activeMatches == 1) return found;
  // Clears the slot that several active matches left behind, since callers take a nonzero slot as
  // success.
  found.slot = 0;
  found.problem = activeMatches > 1 ? NameProblem::SharedByActivePlayers
                  : inRoster        ? NameProblem::NotActive
                                    : NameProblem::NotInRoster;
  return found;
}

std::string_view TeamSizesKey(TeamSizes sizes) {
  return sizes == TeamSizes::Equal ? "equal" : "any";
}

std::optional<TeamSizes> TeamSizesFromKey(std::string_view key) {
  // Case is ignored but blanks are not trimmed: "EQUAL" matches, " equal" gives nullopt.
  const std::string lowered = Lowered(key);
  if (lowered == "equal") return TeamSizes::Equal;
  if (lowered == "any") return TeamSizes::Any;
  return std::nullopt;
}

std::string_view FairInKey(FairIn fairIn) { return fairIn == FairIn::Played ? "played" : "all"; }

std::optional<FairIn> FairInFromKey(std::string_view key) {
  const std::string lowered = Lowered(key);
  if (lowered == "played") return FairIn::Played;
  if (lowered == "all") return FairIn::All;
  return std::nullopt;
}

std::string RulesFileText(const NamedRules& rules) {
  std::string out =
      "# Parivo team pick rules, by player name: one group or pair a line, each name in\n"
      "# double quotes (write \\\" for a quote and \\\\ for a backslash in a name).\n"
      "[Together]\n";
  for (const auto& group : rules.together) AppendNamesLine(out, group);
  out.append("[Apart]\n");
  for (const auto& pair : rules.apart) AppendNamesLine(out, pair);
  out.append("[Sizes]\n");
  out.append(TeamSizesKey(rules.sizes));
  out.push_back('\n');
  if (rules.fairIn != FairIn::Played) {
    out.append("[Fair in]\n");
    out.append(FairInKey(rules.fairIn));
    out.push_back('\n');
  }
  return out;
}

std::string RuleLineText(std::span<const std::string> names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out.push_back(' ');
    AppendQuotedName(out, name);
  }
  return out;
}

std::string DamagedRulesNote(int damagedLines) {
  if (damagedLines <= 0) return {};
  return "The pick rules file has " + std::to_string(damagedLines) +
         (damagedLines == 1 ? " line" : " lines") + " that could not be read; skipped";
}

std::string ShownName(std::string_view name) {
  return name.empty() ? std::string("\"\"") : std::string(name);
}

std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // The separator goes before each name but the first: with three names, ", " comes before the
    // second and " and " before the third.
    if (i > 0) out.append(i + 1 == names.size() ? " and " : ", ");
    out.append(ShownName(names[i]));
  }
  return out;
}

std::string TogetherRuleText(const std::vector<std::string>& names) {
  return NameList(names) + " together";
}

std::string ApartRuleText(std::string_view first, std::string_view second) {
  return ShownName(first) + " apart from " + ShownName(second);
}

// Positions in resolved.rules are not positions in the file's lists. If the second of three
// together rules is ignored, its entry has index 1, and the third rule lands at position 1 of
// resolved.rules.together.
ResolvedRules ResolveRules(const NamedRules& rules, const Roster& roster) {
  ResolvedRules resolved;
  resolved.rules.sizes = rules.sizes;
  resolved.rules.fairIn = rules.fairIn;
  for (size_t i = 0; i < rules.together.size(); ++i) {
    std::vector<NameIssue> issues;
    std::vector<int> slots = SlotsOf(roster, rules.together[i], issues);
    if (issues.empty()) {
      resolved.rules.together.push_back(std::move(slots));
    } else {
      resolved.ignored.push_back({RuleKind::Together, i, std::move(issues)});
    }
  }
  for (size_t i = 0; i < rules.apart.size(); ++i) {
    std::vector<NameIssue> issues;
    const std::vector<int> slots = SlotsOf(roster, rules.apart[i], issues);
    if (issues.empty()) {
      resolved.rules.apart.push_back({slots[0], slots[1]});
    } else {
      resolved.ignored.push_back({RuleKind::Apart, i, std::move(issues)});
    }
  }
  return resolved;
}

std::string IgnoredRuleText(const NamedRules& rules, const IgnoredRule& ignored) {
  // at() throws std::out_of_range if the index does not fit, for example when the rules were
  // shortened after they were resolved.
  std::string out =
      ignored.kind == RuleKind::Together
          ? TogetherRuleText(rules.together.at(ignored.index))
          : ApartRuleText(rules.apart.at(ignored.index)[0], rules.apart.at(ignored.index)[1]);
  out.append(": ignored, ");
  for (size_t i = 0; i < ignored.issues.size(); ++i) {
    if (i > 0) out.append(i + 1 == ignored.issues.size() ? " and " : ", ");
    out.append(ShownName(ignored.issues[i].name));
    out.push_back(' ');
    out.append(ProblemText(ignored.issues[i].problem));
  }
  return out;
}

}  // namespace parivo
