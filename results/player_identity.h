// Who the players of the kept games are. A game kept since slots are
// recorded names each player's roster slot: the person in that slot is one
// player whatever the name, so two players of one name in two slots are
// two players and a rename in the roster keeps the player. An older game
// names its players only, and a name is a player. A slot first recorded
// with a name that older games already knew (and no other slot took) goes
// on as that name's player, so learning carries over from older files.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"

namespace parivo {

struct PlayerKey {
  int slot = 0;      // 1..kSlotCount; 0 for a player known by name only
  std::string name;  // that name; empty with a slot

  PlayerKey() = default;
  // A name alone is the player of older games known by that name.
  PlayerKey(const char* playerName) : name(playerName) {}
  PlayerKey(std::string playerName) : name(std::move(playerName)) {}
  static PlayerKey OfSlot(int slotNumber);
  // A key no game has: a player the model knows nothing of.
  static PlayerKey Nobody() { return OfSlot(-1); }

  bool operator<(const PlayerKey& other) const {
    return std::tie(slot, name) < std::tie(other.slot, other.name);
  }
  bool operator==(const PlayerKey& other) const { return slot == other.slot && name == other.name; }
};

// One of the players now (an active slot of the roster) and who that is in
// the kept games.
struct PlayerMatch {
  enum class Kind {
    Known,    // `key` is the player of past games
    New,      // the past games do not know this player
    Unclear,  // the roster cannot tell who this is (see MatchPlayers)
  };
  int slot = 0;
  std::string name;
  Kind kind = Kind::New;
  PlayerKey key = PlayerKey::Nobody();
};

class PlayerIdentities {
 public:
  // The history in any order; it is read by keep time.
  explicit PlayerIdentities(const std::vector<KeptSplit>& history);

  // The player on `side` at `index` of a kept game.
  PlayerKey KeyOf(const KeptSplit& split, size_t side, size_t index) const;

  // Who each of the players now is, given all of them (the roster's active
  // slots with their names). A slot recorded with its name now is that
  // slot's player, and a slot renamed since is still its player. The roster
  // cannot tell, and the player is Unclear, when the name was recorded in
  // another slot that no longer holds it (the name typed into another slot,
  // an older name of a slot renamed since included, or another person given
  // a past player's name), when the slot's recorded name now stands in
  // another slot that never had it (that player moved, and someone else
  // took this slot), when a renamed slot takes a name older games knew, when older games know the
  // name and two players now have it, or when an older game had the name on two players (two people
  // merged there).
  std::vector<PlayerMatch> MatchPlayers(const std::vector<std::pair<int, std::string>>& now) const;

 private:
  std::map<std::string, int, std::less<>> claimedBy_;           // an older name continued by a slot
  std::map<int, std::string> lastName_;                         // each recorded slot's newest name
  std::map<std::string, std::set<int>, std::less<>> carriers_;  // the slots that ever had a name
  std::set<std::string, std::less<>> olderNames_;               // names of older games, not claimed
  // Names that stood twice in one older game: two people merged there,
  // whom no slot can take over.
  std::set<std::string, std::less<>> mergedNames_;
};

// The active players of a roster, by slot and name, for MatchPlayers.
std::vector<std::pair<int, std::string>> ActivePlayersOf(const Roster& roster);

// "Past games cannot tell who Ann (slot 3) and Ann (slot 7) are; left out
// of the suggestions": the Unclear players among `matches`; empty when
// there are none.
std::string UnclearPlayersNote(const std::vector<PlayerMatch>& matches);

// The same note ending in what is done about those players in place of
// "left out of the suggestions".
std::string UnclearPlayersNote(const std::vector<PlayerMatch>& matches,
                               std::string_view consequence);

}  // namespace parivo
