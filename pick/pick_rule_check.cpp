/*
 * Checks a pick's keep-together and keep-apart rules against the active players and turns them
 * into bit masks for the search over splits. Together groups are first merged into sets; then come
 * the apart pairs inside one set, the pairs between sets, and the set sizes. The order matters, as
 * the later steps work on the finished sets, and a conflict throws an Error that quotes the rules
 * or names the players concerned. Rules name players by roster slot, while sets and masks use a
 * player's index in the list.
 */
#include "pick/pick_rule_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "core/error.h"
#include "pick/pick_types.h"

namespace parivo {
namespace {

// Union-find over the players; players in one set must share a team.
class TogetherSets {
 public:
  // Each player starts as the root of a set of one; a root is an entry that is its own parent.
  explicit TogetherSets(size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), size_t{0});
  }
  // Walks up to the root and points entries on the way at their grandparents, which shortens later
  // walks. The root is an arbitrary member and may change with Unite, so a stored root is good
  // only once all groups are merged.
  size_t Find(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  // Links root to root, so whole sets merge: uniting 1 with 2 and then 2 with 3 puts all three
  // together. Uniting players already in one set changes nothing.
  void Unite(size_t a, size_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<size_t> parent_;
};

// Rules in quotes, as their own texts hold commas and "and":
// "A", "B" and "C".
std::string QuotedRules(const std::vector<std::string>& texts) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out.append(i + 1 == texts.size() ? " and " : ", ");
    out.append("\"" + texts[i] + "\"");
  }
  return out;
}

std::string RulesPhrase(const std::vector<std::string>& texts) {
  return (texts.size() == 1 ? "The rule " : "The rules ") + QuotedRules(texts);
}

class RuleChecker {
 public:
  // Slots must already lie in 1..kSlotCount here, as they index the table unchecked; both rankings
  // call CheckPlayers first. Slots without an active player keep -1, which IndexOf turns into an
  // error.
  RuleChecker(const std::vector<PickPlayer>& players, const PickRules& rules)
      : players_(players), rules_(rules), sets_(players.size()) {
    slotIndex_.fill(-1);
    for (size_t i = 0; i < players.size(); ++i)
      slotIndex_[static_cast<size_t>(players[i].slot)] = static_cast<int>(i);
  }

  RuleMasks Check() {
    for (const auto& group : rules_.together) {
      // A group of one unites a player with itself, which binds no one but still checks the slot.
      // For an empty group the loop does not run, so front() is not called.
      for (const int slot : group)
        sets_.Unite(IndexOf(slot, "keep-together"), IndexOf(group.front(), "keep-together"));
    }
    for (const auto& pair : rules_.apart) {
      const size_t a = IndexOf(pair[0], "keep-apart"), b = IndexOf(pair[1], "keep-apart");
      // Tested before the sets, because a player always shares a set with itself and would
      // otherwise get the message about being together and apart.
      if (a == b) throw Error(RulesPhrase({ApartText(pair)}) + " names one player twice");
      if (sets_.Find(a) == sets_.Find(b))
        throw Error("Players " + ShownName(players_[a].name) + " and " +
                    ShownName(players_[b].name) + " must be together and apart");
    }
    CheckApartRings();
    CheckGroupSizes();
    return Masks();
  }

 private:
  // The range is tested before the table is read, as a rule may hold any number. `kind` serves
  // only the message.
  size_t IndexOf(int slot, const char* kind) const {
    if (slot < 1 || slot > kSlotCount || slotIndex_[static_cast<size_t>(slot)] < 0)
      throw Error(std::string("A ") + kind + " rule names slot " + std::to_string(slot) +
                  ", which holds no active player");
    return static_cast<size_t>(slotIndex_[static_cast<size_t>(slot)]);
  }

  std::string ApartText(const std::array<int, 2>& pair) const {
    return ApartRuleText(players_[IndexOf(pair[0], "keep-apart")].name,
                         players_[IndexOf(pair[1], "keep-apart")].name);
  }

  std::string TogetherText(const std::vector<int>& group) const {
    std::vector<std::string> names;
    for (const int slot : group) names.push_back(players_[IndexOf(slot, "keep-together")].name);
    return TogetherRuleText(names);
  }

  // The keep-together rules whose players are in the given set.
  std::vector<std::string> TogetherTextsOf(size_t root) {
    std::vector<std::string> texts;
    // The first slot speaks for the whole group, as Check has put all its players in one set.
    for (const auto& group : rules_.together)
      if (!group.empty() && sets_.Find(IndexOf(group.front(), "keep-together")) == root)
        texts.push_back(TogetherText(group));
    return texts;
  }

  // Two teams can keep the pairs apart only if the sets of players can be
  // coloured with two colours, apart pairs always of different colours.
  // Colours each connected part breadth first; a pair joining two sets of
  // the same colour closes a ring of odd length, which is reported.
  void CheckApartRings() {
    const size_t n = players_.size();
    struct Edge {
      size_t to;
      size_t pair;
    };
    std::vector<std::vector<Edge>> edges(n);
    for (size_t p = 0; p < rules_.apart.size(); ++p) {
      // Edges join set roots, not players, so a ring can run through a together rule: A apart from
      // B, B together with C, C apart from A. Check has already refused pairs within one set, so
      // no edge leads back to its own root.
      const size_t a = sets_.Find(IndexOf(rules_.apart[p][0], "keep-apart"));
      const size_t b = sets_.Find(IndexOf(rules_.apart[p][1], "keep-apart"));
      edges[a].push_back({b, p});
      edges[b].push_back({a, p});
    }
    std::vector<int> colour(n, -1), depth(n, 0);
    std::vector<size_t> parent(n), parentPair(n);
    for (size_t start = 0; start < n; ++start) {
      // Members that are not roots have no edges. A root coloured already belongs to a part
      // reached from an earlier start.
      if (sets_.Find(start) != start || colour[start] >= 0) continue;
      colour[start] = 0;
      parent[start] = start;
      std::vector<size_t> queue{start};
      for (size_t q = 0; q < queue.size(); ++q) {
        // Copied rather than referenced, because the push_back below may move the queue's storage.
        // For the same reason the loop goes by index.
        const size_t u = queue[q];
        for (const Edge& e : edges[u]) {
          if (colour[e.to] < 0) {
            colour[e.to] = 1 - colour[u];
            depth[e.to] = depth[u] + 1;
            parent[e.to] = u;
            parentPair[e.to] = e.pair;
            queue.push_back(e.to);
          } else if (colour[e.to] == colour[u]) {
            ReportRing(u, e.to, e.pair, parent, parentPair, depth);
          }
        }
      }
    }
  }

  // Climbs from both ends of the closing pair, the deeper one first, until they meet. For the
  // pairs A-B, B-C and A-C, B and C both hang from A and B-C closes the ring, so the rules are
  // quoted as A-B, B-C, A-C.
  [[noreturn]] void ReportRing(size_t u, size_t v, size_t closingPair,
                               const std::vector<size_t>& parent,
                               const std::vector<size_t>& parentPair,
                               const std::vector<int>& depth) {
    // The ring: down from the common ancestor to u, the closing pair, and
    // from v back up to the common ancestor.
    std::vector<size_t> fromU, fromV, sets{u, v};
    while (u != v) {
      if (depth[u] >= depth[v]) {
        fromU.push_back(parentPair[u]);
        u = parent[u];
        sets.push_back(u);
      } else {
        fromV.push_back(parentPair[v]);
        v = parent[v];
        sets.push_back(v);
      }
    }
    std::vector<std::string> texts;
    for (auto it = fromU.rbegin(); it != fromU.rend(); ++it)
      texts.push_back(ApartText(rules_.apart[*it]));
    texts.push_back(ApartText(rules_.apart[closingPair]));
    for (const size_t p : fromV) texts.push_back(ApartText(rules_.apart[p]));
    // The common ancestor is added by the climb from each end; without removing duplicates its
    // keep-together rules would be quoted twice.
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    for (const size_t root : sets)
      for (std::string& text : TogetherTextsOf(root)) texts.push_back(std::move(text));
    throw Error(RulesPhrase(texts) + " cannot all hold with two teams");
  }

  void CheckGroupSizes() {
    const size_t n = players_.size();
    std::vector<size_t> members(n, 0);
    for (size_t i = 0; i < n; ++i) ++members[sets_.Find(i)];
    // With equal sizes, 11 players allow a team of 6 and 12 players also 6. Otherwise a team may
    // hold all but one, so only a set of all players is too large, and the message about equal
    // sizes below is reached only for TeamSizes::Equal.
    const size_t largestTeam = rules_.sizes == TeamSizes::Equal ? (n + 1) / 2 : n - 1;
    for (size_t root = 0; root < n; ++root) {
      if (members[root] <= largestTeam) continue;
      const std::vector<std::string> texts = TogetherTextsOf(root);
      const bool one = texts.size() == 1;
      if (members[root] == n)
        throw Error(RulesPhrase(texts) + (one ? " puts all " : " put all ") + std::to_string(n) +
                    " active players in one team, which leaves the other team empty");
      throw Error(RulesPhrase(texts) + (one ? " keeps " : " keep ") +
                  std::to_string(members[root]) +
                  " players together, but teams of equal size from " + std::to_string(n) +
                  " active players hold at most " + std::to_string(largestTeam));
    }
  }

  // Bit i stands for players[i], as in the masks of Team Beta's players. Rules that share a player
  // have merged into one mask: 0 with 2 and 2 with 3 give binary 1101. Sets of one and entries
  // that are not roots have fewer than two bits and are left out.
  RuleMasks Masks() {
    RuleMasks masks;
    const size_t n = players_.size();
    std::vector<uint32_t> setMask(n, 0);
    for (size_t i = 0; i < n; ++i) setMask[sets_.Find(i)] |= uint32_t{1} << i;
    for (const uint32_t mask : setMask)
      if (std::popcount(mask) >= 2) masks.together.push_back(mask);
    for (const auto& pair : rules_.apart)
      masks.apart.push_back((uint32_t{1} << IndexOf(pair[0], "keep-apart")) |
                            (uint32_t{1} << IndexOf(pair[1], "keep-apart")));
    return masks;
  }

  const std::vector<PickPlayer>& players_;
  const PickRules& rules_;
  TogetherSets sets_;
  std::array<int, kSlotCount + 1> slotIndex_{};
};

}  // namespace

RuleMasks CheckedRuleMasks(const std::vector<PickPlayer>& players, const PickRules& rules) {
  return RuleChecker(players, rules).Check();
}

// Needed because sets can each fit a team and still not add up: 12 players in three groups of 4
// pass the size check, yet no choice of whole groups makes 6. The rules must have passed
// CheckedRuleMasks first, as a slot without a player would leave a null pointer that is followed
// here.
std::string NoEqualSplitMessage(const std::vector<PickPlayer>& players, const PickRules& rules) {
  std::array<const PickPlayer*, kSlotCount + 1> bySlot{};
  for (const PickPlayer& p : players) bySlot[static_cast<size_t>(p.slot)] = &p;
  std::vector<std::string> texts;
  for (const auto& group : rules.together) {
    if (group.size() < 2) continue;  // binds no one
    std::vector<std::string> names;
    for (const int slot : group) names.push_back(bySlot[static_cast<size_t>(slot)]->name);
    texts.push_back(TogetherRuleText(names));
  }
  for (const auto& pair : rules.apart)
    texts.push_back(ApartRuleText(bySlot[static_cast<size_t>(pair[0])]->name,
                                  bySlot[static_cast<size_t>(pair[1])]->name));
  return "No split into teams of equal size keeps " +
         std::string(texts.size() == 1 ? "the rule " : "all of the rules ") + QuotedRules(texts);
}

}  // namespace parivo
