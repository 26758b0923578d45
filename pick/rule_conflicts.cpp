/*
 * Finds rules that keep players together and rules that keep them apart where the two cannot both
 * hold, and words the outcome. Teams carries the reasoning: Apart gives every slot its own label,
 * Join merges labels, and two slots with one label must share a team. SetAsideContradictions goes
 * through the rules in force from the newest line to the oldest, using the lines RuleLinesOf
 * found, and drops those that clash with newer ones. ContradictionRefusal instead tests one
 * further rule against those in force and returns an empty text when nothing stands against it.
 */
#include "pick/rule_conflicts.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "formats/quoted_names.h"

namespace parivo {
namespace {

// Which players end up on one team: a label per slot, equal within a
// group of players kept together.
using Teams = std::array<int, kSlotCount + 1>;

// Each entry starts with its own index as its label, so no two slots are together yet. Entry 0
// belongs to no slot; it is there so that slots can index the array directly.
Teams Apart() {
  Teams teams{};
  std::iota(teams.begin(), teams.end(), 0);
  return teams;
}

void Join(Teams& teams, const std::vector<int>& group) {
  if (group.empty()) return;
  const int into = teams[static_cast<size_t>(group.front())];
  for (const int slot : group) {
    const int from = teams[static_cast<size_t>(slot)];
    if (from == into) continue;
    // Every slot with the old label moves, not just this one, so groups that share a player merge.
    // After {1, 2}, joining {2, 3} gives slot 3 the label 1 and so puts it with slot 1 as well.
    for (int& label : teams)
      if (label == from) label = into;
  }
}

bool Together(const Teams& teams, int a, int b) {
  return teams[static_cast<size_t>(a)] == teams[static_cast<size_t>(b)];
}

// Slots index Teams unchecked, so callers test them with this before Join or Together.
bool Valid(int slot) { return slot >= 1 && slot <= kSlotCount; }

// The first pair kept apart that these teams put together.
const std::array<int, 2>* Broken(const Teams& teams, const std::vector<std::array<int, 2>>& apart) {
  // The result points into the caller's list, so it holds only until that list changes; null means
  // no pair is broken.
  for (const std::array<int, 2>& pair : apart)
    if (Together(teams, pair[0], pair[1])) return &pair;
  return nullptr;
}

std::string Name(const Roster& roster, int slot) { return ShownName(roster.Name(slot)); }

std::string GroupText(const std::vector<int>& group, const Roster& roster) {
  std::vector<std::string> names;
  for (const int slot : group) names.push_back(roster.Name(slot));
  return TogetherRuleText(names);
}

}  // namespace

RuleLines RuleLinesOf(const RulesDocument& document) {
  const NamedRules& rules = document.Rules();
  RuleLines lines;
  const std::string text = document.Text();
  // Each line is read as the file reads it, under the last section header
  // before it, so a rule's line is the one that gave it.
  std::string header;
  // Counts from 0 and includes blank lines, comments and headers, since the loop header steps it
  // even after a continue.
  size_t number = 0;
  for (size_t start = 0; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    // A last line without a line break ends at the end of the text; start then lies past it and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const std::string_view trimmed = TrimLine(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';') continue;
    if (trimmed.front() == '[') {
      header = std::string(line);
      continue;
    }
    // A line alone has no section, so the last header is put before it. A line that yields no rule
    // adds no number, which leaves the k-th number for the k-th rule of its kind.
    const RulesText read = ParseRules(header + "\n" + std::string(line));
    if (read.rules.together.size() == 1) lines.together.push_back(number);
    if (read.rules.apart.size() == 1) lines.apart.push_back(number);
  }
  if (lines.together.size() != rules.together.size() || lines.apart.size() != rules.apart.size()) {
    // Not to be expected; the order a new file is written in then stands
    // in: the together rules first.
    lines.together.resize(rules.together.size());
    std::iota(lines.together.begin(), lines.together.end(), size_t{0});
    lines.apart.resize(rules.apart.size());
    // With 2 together rules and 3 apart rules, the together rules get 0 and 1 and the apart rules
    // 2, 3 and 4, so the apart rules count as newer.
    std::iota(lines.apart.begin(), lines.apart.end(), rules.together.size());
  }
  return lines;
}

namespace {

// The file's index of each rule of the kind in force: not ignored.
std::vector<size_t> InForce(const ResolvedRules& resolved, RuleKind kind, size_t count) {
  // Position k in the result matches position k in the resolved list. With four rules and index 1
  // ignored it is 0, 2, 3, so position 1 there is the file's rule 2.
  std::vector<size_t> indexes;
  for (size_t i = 0; i < count; ++i) {
    const bool ignored =
        std::any_of(resolved.ignored.begin(), resolved.ignored.end(),
                    [&](const IgnoredRule& rule) { return rule.kind == kind && rule.index == i; });
    if (!ignored) indexes.push_back(i);
  }
  return indexes;
}

// A rule as the newest-first pass sees it: the position finds its slots in the resolved rules, the
// line only decides its turn.
struct RuleEntry {
  RuleKind kind;
  size_t position;  // in the picked rules' list
  size_t line;
};

// The rules in force, the one on the file's last line first.
std::vector<RuleEntry> NewestFirst(const RuleLines& lines, const std::vector<size_t>& together,
                                   const std::vector<size_t>& apart) {
  std::vector<RuleEntry> entries;
  for (size_t k = 0; k < together.size(); ++k)
    entries.push_back({RuleKind::Together, k, lines.together.at(together[k])});
  for (size_t k = 0; k < apart.size(); ++k)
    entries.push_back({RuleKind::Apart, k, lines.apart.at(apart[k])});
  std::sort(entries.begin(), entries.end(),
            [](const RuleEntry& a, const RuleEntry& b) { return a.line > b.line; });
  return entries;
}

// The picked rules less the ones not kept.
PickRules KeepOnly(const PickRules& picked, const std::vector<bool>& keepTogether,
                   const std::vector<bool>& keepApart) {
  // Starts from a full copy so that whatever else the rules hold carries over; only the two lists
  // are rebuilt, in their old order.
  PickRules kept = picked;
  kept.together.clear();
  kept.apart.clear();
  for (size_t k = 0; k < picked.together.size(); ++k)
    if (keepTogether[k]) kept.together.push_back(picked.together[k]);
  for (size_t k = 0; k < picked.apart.size(); ++k)
    if (keepApart[k]) kept.apart.push_back(picked.apart[k]);
  return kept;
}

}  // namespace

std::vector<SetAsideRule> SetAsideContradictions(const NamedRules& rules, const RuleLines& lines,
                                                 ResolvedRules& resolved) {
  const std::vector<size_t> together = InForce(resolved, RuleKind::Together, rules.together.size());
  const std::vector<size_t> apart = InForce(resolved, RuleKind::Apart, rules.apart.size());
  PickRules& picked = resolved.rules;
  // The positions are used to look up file indexes below, so if the counts do not match, nothing
  // is set aside and the resolved rules stay untouched.
  if (together.size() != picked.together.size() || apart.size() != picked.apart.size()) return {};

  // Newest first: a rule that contradicts the newer ones kept so far is
  // set aside.
  Teams teams = Apart();
  std::vector<std::array<int, 2>> keptApart;
  // All start as kept, so a rule passed over below for a slot out of range stays in the rules.
  std::vector<bool> keepTogether(together.size(), true), keepApart(apart.size(), true);
  std::vector<SetAsideRule> setAside;
  for (const RuleEntry& entry : NewestFirst(lines, together, apart)) {
    if (entry.kind == RuleKind::Together) {
      const std::vector<int>& group = picked.together[entry.position];
      if (!std::all_of(group.begin(), group.end(), Valid)) continue;
      // Tried on a copy, so a group that is set aside leaves no trace in the labels that older
      // rules are tested against.
      Teams joined = teams;
      Join(joined, group);
      // All the kept pairs are tested, as a merge can reach players the group does not name. With
      // 1 and 3 kept apart and {1, 2} joined, an older {2, 3} would put 3 with 1; it is set aside
      // with the pair 1 and 3.
      if (const std::array<int, 2>* pair = Broken(joined, keptApart)) {
        keepTogether[entry.position] = false;
        setAside.push_back({RuleKind::Together, together[entry.position], *pair});
      } else {
        teams = joined;
      }
    } else {
      const std::array<int, 2>& pair = picked.apart[entry.position];
      if (!Valid(pair[0]) || !Valid(pair[1])) continue;
      if (Together(teams, pair[0], pair[1])) {
        keepApart[entry.position] = false;
        setAside.push_back({RuleKind::Apart, apart[entry.position], pair});
      } else {
        keptApart.push_back(pair);
      }
    }
  }
  if (setAside.empty()) return setAside;

  picked = KeepOnly(picked, keepTogether, keepApart);
  // The rules were found newest first; this puts them in file order, the together rules first,
  // since false sorts before true.
  std::sort(setAside.begin(), setAside.end(), [](const SetAsideRule& a, const SetAsideRule& b) {
    return std::pair(a.kind != RuleKind::Together, a.index) <
           std::pair(b.kind != RuleKind::Together, b.index);
  });
  return setAside;
}

std::string SetAsideRuleText(const NamedRules& rules, const SetAsideRule& setAside,
                             const Roster& roster) {
  const std::string first = Name(roster, setAside.pair[0]);
  const std::string second = Name(roster, setAside.pair[1]);
  // The rule itself is quoted with the names it has in the file, while the pair is named from the
  // roster by slot and may include a player the rule does not mention.
  if (setAside.kind == RuleKind::Together)
    return TogetherRuleText(rules.together.at(setAside.index)) +
           ": set aside, a newer rule keeps " + first + " apart from " + second;
  const std::array<std::string, 2>& pair = rules.apart.at(setAside.index);
  return ApartRuleText(pair[0], pair[1]) + ": set aside, a newer rule keeps " + first + " and " +
         second + " together";
}

std::string ContradictionRefusal(RuleKind kind, const std::vector<int>& slots,
                                 const PickRules& inForce, const Roster& roster) {
  // An empty text means no objection, so fewer than two slots or a slot out of range is not
  // refused here.
  if (slots.size() < 2 || !std::all_of(slots.begin(), slots.end(), Valid)) return {};
  Teams teams = Apart();
  for (const std::vector<int>& group : inForce.together)
    if (std::all_of(group.begin(), group.end(), Valid)) Join(teams, group);
  if (kind == RuleKind::Together) {
    // The new group is joined before the pairs are tested, so a clash that arises only through an
    // existing group is found too.
    Join(teams, slots);
    for (const std::array<int, 2>& pair : inForce.apart) {
      if (Valid(pair[0]) && Valid(pair[1]) && Together(teams, pair[0], pair[1]))
        return Name(roster, pair[0]) + " and " + Name(roster, pair[1]) +
               " are already kept apart; remove that rule first";
    }
    return {};
  }
  const int a = slots[0];
  const int b = slots[1];
  if (!Together(teams, a, b)) return {};
  const std::string both = Name(roster, a) + " and " + Name(roster, b);
  // One group holding both players is the plain case and gets the shorter text, as removing that
  // single rule is named as the remedy.
  for (const std::vector<int>& group : inForce.together) {
    const auto has = [&](int slot) {
      return std::find(group.begin(), group.end(), slot) != group.end();
    };
    if (has(a) && has(b)) return both + " are already kept together; remove that rule first";
  }
  // Kept together through groups that share players: name them all.
  std::string through;
  for (const std::vector<int>& group : inForce.together) {
    // Join gives a whole group one label, so its first slot can stand for it. With {1, 2} and {2,
    // 3} in force, keeping 1 apart from 3 lists both groups.
    if (group.empty() || !Valid(group.front()) || !Together(teams, group.front(), a)) continue;
    if (!through.empty()) through += "; ";
    through += GroupText(group, roster);
  }
  return both + " are already kept together (" + through + "); remove one of those rules first";
}

}  // namespace parivo
