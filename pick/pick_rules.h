// The rules of a team pick: groups of players who must be on the same team,
// pairs who must be on different teams, and how far the head counts may
// differ. Kept between runs by player name in a small plain-text file of
// their own; the picker itself takes them by roster slot.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"

namespace parivo {

enum class TeamSizes {
  Equal,  // the head counts differ by at most one
  Any,    // any head counts, as long as neither team is empty
};

// "equal" or "any": the word in the rules file and on the command line.
std::string_view TeamSizesKey(TeamSizes sizes);
std::optional<TeamSizes> TeamSizesFromKey(std::string_view key);

// What a pick balances first.
enum class FairIn {
  Played,  // the category being played, then fresh teams, then the other two
  All,     // all three categories in turn, then fresh teams among equals
};

// "played" or "all": the word in the rules file and on the command line.
std::string_view FairInKey(FairIn fairIn);
std::optional<FairIn> FairInFromKey(std::string_view key);

// The rules by roster slot (1..16), as the picker takes them.
struct PickRules {
  std::vector<std::vector<int>> together;  // each group: two or more slots
  std::vector<std::array<int, 2>> apart;
  TeamSizes sizes = TeamSizes::Equal;
  FairIn fairIn = FairIn::Played;
};

// The rules by player name, as the rules file keeps them.
struct NamedRules {
  std::vector<std::vector<std::string>> together;
  std::vector<std::array<std::string, 2>> apart;
  TeamSizes sizes = TeamSizes::Equal;
  FairIn fairIn = FairIn::Played;
};

inline constexpr std::string_view kPickRulesFileName = "pickrules.ini";

// The rules file: sections [Together], [Apart], [Sizes] and [Fair in]; one
// group or pair a line as quoted names (AppendQuotedName), "equal" or "any"
// under [Sizes], "played" or "all" under [Fair in] (written only when not
// "played", the default); lines starting with '#' or ';' are comments.
std::string RulesFileText(const NamedRules& rules);

// One rule's names as a line of the rules file, without its line break:
// each name quoted (AppendQuotedName), separated by blanks.
std::string RuleLineText(std::span<const std::string> names);

// What the rules text says about its damaged lines; empty when there are none.
std::string DamagedRulesNote(int damagedLines);

// A name as messages show it: unchanged, or "" when it is empty.
std::string ShownName(std::string_view name);
// "Kim", "Kim and Rex", "Kim, Rex and Juno", each name shown as above.
std::string NameList(const std::vector<std::string>& names);

// How a rule is shown to the user: "Kim, Rex and Juno together",
// "Kim apart from Rex". An empty name shows as "".
std::string TogetherRuleText(const std::vector<std::string>& names);
std::string ApartRuleText(std::string_view first, std::string_view second);

enum class RuleKind { Together, Apart };

enum class NameProblem {
  NotInRoster,           // no slot holds the name
  NotActive,             // only inactive slots hold it
  SharedByActivePlayers  // two or more active slots hold it: which one is meant?
};

// The one active slot holding a name (1..16), or 0 and why there is none:
// how every rule and the text tool's players find their slot.
struct SlotLookup {
  int slot = 0;
  NameProblem problem = NameProblem::NotInRoster;
};
SlotLookup FindActiveSlot(const Roster& roster, std::string_view name);

struct NameIssue {
  std::string name;
  NameProblem problem;
};

// A rule left out of the pick because it names a player who cannot take
// part. The rule stays in the file; `index` points into NamedRules'
// `together` or `apart` list.
struct IgnoredRule {
  RuleKind kind;
  size_t index;
  std::vector<NameIssue> issues;
};

struct ResolvedRules {
  PickRules rules;
  std::vector<IgnoredRule> ignored;
};

// Finds each named player among the roster's active slots. A rule that
// names a player not in the roster, not active, or held by several active
// slots is ignored as a whole and reported, never an error.
ResolvedRules ResolveRules(const NamedRules& rules, const Roster& roster);

// "Kim and Rex together: ignored, Rex is not active"
std::string IgnoredRuleText(const NamedRules& rules, const IgnoredRule& ignored);

}  // namespace parivo
