/*
 * Reads the kept games once, oldest first, into lookup tables of slots and names, and answers from
 * those tables who a player is. KeyOf turns a place in a kept game into the key its ratings are
 * filed under, and MatchPlayers gives the players of a roster keys of the same form, so both must
 * follow the same claims. ActivePlayersOf prepares the input of MatchPlayers, and
 * UnclearPlayersNote words the doubtful part of its answer.
 */
#include "results/player_identity.h"

#include <algorithm>
#include <utility>

namespace parivo {

// The name stays empty, so keys of one slot compare equal whatever name the slot had.
PlayerKey PlayerKey::OfSlot(int slotNumber) {
  PlayerKey key;
  key.slot = slotNumber;
  return key;
}

PlayerIdentities::PlayerIdentities(const std::vector<KeptSplit>& history) {
  std::vector<const KeptSplit*> byTime;
  for (const KeptSplit& split : history) byTime.push_back(&split);
  // Claims and newest names depend on the reading order; games of equal time keep the order they
  // have in `history`.
  std::stable_sort(byTime.begin(), byTime.end(),
                   [](const KeptSplit* a, const KeptSplit* b) { return a->when < b->when; });
  for (const KeptSplit* split : byTime) {
    std::map<std::string_view, int> count;
    for (const auto& side : split->sides)
      for (const std::string& name : side) ++count[name];
    if (!HasSlotNumbers(*split)) {
      for (const auto& [name, times] : count) {
        // A claimed name stays with its slot even when a later game lacks slot numbers; adding it
        // here would let a second slot claim it.
        if (claimedBy_.contains(name)) continue;
        olderNames_.emplace(name);
        if (times > 1) mergedNames_.emplace(name);
      }
      continue;
    }
    for (size_t side = 0; side < 2; ++side) {
      for (size_t i = 0; i < split->sides[side].size(); ++i) {
        const std::string& name = split->sides[side][i];
        const int slot = split->slotNumbers[side][i];
        // Must be read before the next line records the slot. A slot seen before never claims,
        // even if its name turns up in older games afterwards.
        const bool firstTime = !lastName_.contains(slot);
        lastName_[slot] = name;
        carriers_[name].insert(slot);
        if (firstTime && count[name] == 1 && olderNames_.contains(name) &&
            !mergedNames_.contains(name)) {
          olderNames_.erase(olderNames_.find(name));
          claimedBy_.emplace(name, slot);
        }
      }
    }
  }
}

// Claims are complete once the constructor ends, so a game read before the claim gets the slot's
// key too: "Ann" without a slot, later claimed by slot 3, is slot 3 in both games.
PlayerKey PlayerIdentities::KeyOf(const KeptSplit& split, size_t side, size_t index) const {
  if (HasSlotNumbers(split)) return PlayerKey::OfSlot(split.slotNumbers[side][index]);
  const std::string& name = split.sides[side][index];
  if (const auto claimed = claimedBy_.find(name); claimed != claimedBy_.end())
    return PlayerKey::OfSlot(claimed->second);
  return PlayerKey(name);
}

std::vector<PlayerMatch> PlayerIdentities::MatchPlayers(
    const std::vector<std::pair<int, std::string>>& now) const {
  const auto holds = [&now](int slot, const std::string& name) {
    return std::find(now.begin(), now.end(), std::pair{slot, name}) != now.end();
  };
  std::vector<PlayerMatch> matches;
  for (const auto& player : now) {
    const int slot = player.first;
    const std::string& name = player.second;
    PlayerMatch match{slot, name, PlayerMatch::Kind::New, PlayerKey::OfSlot(slot)};
    const auto recorded = lastName_.find(slot);
    // The name was recorded in another slot, at any time (a slot renamed
    // since carried it too), that does not hold it now.
    const auto carriers = carriers_.find(name);
    // With Ann recorded in slot 3 only, Ann now in slot 5 is unclear if slot 3 lost the name, but
    // a second Ann if slot 3 still holds it.
    const bool movedHere =
        carriers != carriers_.end() &&
        std::any_of(carriers->second.begin(), carriers->second.end(),
                    [&](int other) { return other != slot && !holds(other, name); });
    // This slot's recorded name stands now in another slot that never
    // carried it: that player moved there, and this is someone else.
    const bool movedAway = recorded != lastName_.end() && recorded->second != name &&
                           std::any_of(now.begin(), now.end(), [&](const auto& other) {
                             // The lookup always succeeds, since the constructor fills `lastName_`
                             // and `carriers_` together.
                             return other.first != slot && other.second == recorded->second &&
                                    !carriers_.find(recorded->second)->second.contains(other.first);
                           });
    const bool olderName = olderNames_.contains(name);
    // Tested first, so a slot still holding its newest recorded name is known even if another slot
    // once carried that name.
    if (recorded != lastName_.end() && recorded->second == name) {
      match.kind = PlayerMatch::Kind::Known;
    } else if (movedHere) {
      match.kind = PlayerMatch::Kind::Unclear;
    } else if (recorded != lastName_.end()) {
      match.kind = olderName || movedAway ? PlayerMatch::Kind::Unclear : PlayerMatch::Kind::Known;
    } else if (olderName) {
      const auto sameName = std::count_if(now.begin(), now.end(),
                                          [&](const auto& other) { return other.second == name; });
      match.kind = sameName == 1 && !mergedNames_.contains(name) ? PlayerMatch::Kind::Known
                                                                 : PlayerMatch::Kind::Unclear;
      // An unclaimed older name is keyed by name alone in KeyOf, so the slot's key would miss
      // those games.
      match.key = PlayerKey(name);
    }
    // Comes last, to replace whichever key was set above.
    if (match.kind == PlayerMatch::Kind::Unclear) match.key = PlayerKey::Nobody();
    matches.push_back(std::move(match));
  }
  return matches;
}

std::vector<std::pair<int, std::string>> ActivePlayersOf(const Roster& roster) {
  std::vector<std::pair<int, std::string>> players;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (roster.Active(slot)) players.emplace_back(slot, roster.Name(slot));
  return players;
}

std::string UnclearPlayersNote(const std::vector<PlayerMatch>& matches) {
  return UnclearPlayersNote(matches, "left out of the suggestions");
}

std::string UnclearPlayersNote(const std::vector<PlayerMatch>& matches,
                               std::string_view consequence) {
  std::vector<std::string> unclear;
  for (const PlayerMatch& match : matches)
    if (match.kind == PlayerMatch::Kind::Unclear)
      unclear.push_back(match.name + " (slot " + std::to_string(match.slot) + ")");
  if (unclear.empty()) return {};
  std::string names = unclear.front();
  // Three names join as "A (slot 1), B (slot 2) and C (slot 3)".
  for (size_t i = 1; i < unclear.size(); ++i)
    names += (i + 1 == unclear.size() ? " and " : ", ") + unclear[i];
  return "Past games cannot tell who " + names + (unclear.size() == 1 ? " is" : " are") + "; " +
         std::string(consequence);
}

}  // namespace parivo
