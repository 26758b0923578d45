#include "results/player_identity.h"

#include <map>

#include <gtest/gtest.h>

#include "results/rating_model.h"
#include "results/rating_review.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_seconds;

constexpr size_t kShooter = static_cast<size_t>(RatingCategory::Shooter);

struct Seat {
  int slot;
  std::string name;
};

// A game of Team Shooter at hour `hour`, every player rated 8, recorded
// with slots or, as an older Parivo kept it, with names only.
KeptSplit Game(int hour, const std::vector<Seat>& alpha, const std::vector<Seat>& beta,
               bool withSlots) {
  KeptSplit split;
  split.when = sys_seconds{1700000000s} + std::chrono::hours{hour};
  split.category = RatingCategory::Shooter;
  for (size_t side = 0; side < 2; ++side) {
    for (const Seat& seat : side == 0 ? alpha : beta) {
      split.sides[side].push_back(seat.name);
      std::array<int32_t, kCategoryCount> ratings{};
      ratings[kShooter] = 8;
      split.ratings[side].push_back(ratings);
      if (withSlots) split.slotNumbers[side].push_back(seat.slot);
    }
  }
  SetLineAndGameId(split);
  return split;
}

// Twelve nights: the player in slot 3 wins every game, the one in slot 7
// loses every game, Bo (slot 1) and Cy (slot 2) take turns beside each.
// Games before `slotsFrom` are older lines without slots.
struct Nights {
  std::vector<KeptSplit> history;
  std::vector<GameResult> results;
};
// From night 6 on, slot 3 is called `laterIn3` when one is given.
Nights TwelveNights(const std::string& nameIn3, const std::string& nameIn7, int slotsFrom,
                    const std::string& laterIn3 = "") {
  Nights nights;
  for (int night = 0; night < 12; ++night) {
    const Seat winner{3, night >= 6 && !laterIn3.empty() ? laterIn3 : nameIn3}, loser{7, nameIn7},
        bo{1, "Bo"}, cy{2, "Cy"};
    const bool boWins = night % 2 == 0;
    nights.history.push_back(Game(night * 24, {winner, boWins ? bo : cy}, {loser, boWins ? cy : bo},
                                  night >= slotsFrom));
    const KeptSplit& game = nights.history.back();
    nights.results.push_back({game.when + 1h, game.gameId, GameOutcome::AlphaWon, std::nullopt});
  }
  return nights;
}

// A roster of these active players only, each rated 8 in Team Shooter.
Roster RosterOf(const std::vector<Seat>& seats) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  for (const Seat& seat : seats) {
    roster.SetName(seat.slot, seat.name);
    roster.SetActive(seat.slot, true);
    roster.SetRating(seat.slot, RatingCategory::Shooter, 8);
  }
  return roster;
}

// Who the model finds in each slot: two players of one name stay two, a
// rename keeps the player, older lines read by name, and where the roster
// cannot tell the player is left out with a note instead of merged.
TEST(PlayerIdentity, SlotsNotNamesMakeThePlayer) {
  constexpr int kNoSlots = 99;  // every game an older line
  struct Expected {
    int games;
    int direction;  // of the estimate from 8: +1 up, -1 down
  };
  struct Case {
    const char* what;
    std::string nameIn3, nameIn7;
    int slotsFrom;
    std::vector<Seat> roster;
    std::map<int, Expected> reviewed;  // by slot; any other active slot has no review
    std::string note;
    std::string laterIn3 = "";  // slot 3's name from night 6 on
  } cases[] = {
      {"two players named Ann kept apart",
       "Ann",
       "Ann",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       ""},
      {"a rename in the roster keeps the player",
       "Ann",
       "Ann",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Annika"}, {7, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       ""},
      {"older lines read by name",
       "Ann",
       "Dee",
       kNoSlots,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Dee"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       ""},
      {"older lines go on in the slot that first records the name",
       "Ann",
       "Dee",
       6,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Dee"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       ""},
      {"older lines know one Ann and the roster has two",
       "Ann",
       "Dee",
       kNoSlots,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {9, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}},
       "Past games cannot tell who Ann (slot 3) and Ann (slot 9) are; left out of the "
       "suggestions"},
      {"older lines merged two Anns: one Ann now cannot take them",
       "Ann",
       "Ann",
       kNoSlots,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}},
       "Past games cannot tell who Ann (slot 3) is; left out of the suggestions"},
      {"nor can a slot recorded since",
       "Ann",
       "Ann",
       6,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {6, +1}}, {7, {6, -1}}},
       ""},
      {"a name typed into another slot",
       "Ann",
       "Ann",
       0,
       {{1, "Bo"}, {2, "Cy"}, {7, "Ann"}, {9, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {7, {12, -1}}},
       "Past games cannot tell who Ann (slot 9) is; left out of the suggestions"},
      {"a player out tonight keeps the name",
       "Ann",
       "Ann",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}},
       ""},
      {"a player moved to another slot, a new name in the old one",
       "Ann",
       "Dee",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Dora"}, {7, "Dee"}, {12, "Ann"}},
       {{1, {12, 0}}, {2, {12, 0}}, {7, {12, -1}}},
       "Past games cannot tell who Dora (slot 3) and Ann (slot 12) are; left out of the "
       "suggestions"},
      {"a name the slot had before its rename, typed into another slot",
       "Ben",
       "Dee",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Benno"}, {7, "Dee"}, {11, "Ben"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       "Past games cannot tell who Ben (slot 11) is; left out of the suggestions",
       "Benno"},
      {"the same, with the renamed player out tonight",
       "Ben",
       "Dee",
       0,
       {{1, "Bo"}, {2, "Cy"}, {7, "Dee"}, {11, "Ben"}},
       {{1, {12, 0}}, {2, {12, 0}}, {7, {12, -1}}},
       "Past games cannot tell who Ben (slot 11) is; left out of the suggestions",
       "Benno"},
      {"a slot given back its earlier name keeps its player",
       "Ben",
       "Dee",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ben"}, {7, "Dee"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       "",
       "Benno"},
      {"a new player in a fresh slot",
       "Ann",
       "Dee",
       0,
       {{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Dee"}, {12, "Eve"}},
       {{1, {12, 0}}, {2, {12, 0}}, {3, {12, +1}}, {7, {12, -1}}},
       ""},
  };
  for (const Case& c : cases) {
    const Nights nights = TwelveNights(c.nameIn3, c.nameIn7, c.slotsFrom, c.laterIn3);
    const Roster roster = RosterOf(c.roster);
    std::map<int, Expected> reviewed;
    for (const RatingReview& review : ReviewRatings(roster, nights.history, nights.results)) {
      EXPECT_EQ(review.name, roster.Name(review.slot)) << c.what;
      const double shift = review.estimate.mean - 8;
      reviewed[review.slot] = {review.estimate.games, std::abs(shift) < 0.5 ? 0
                                                      : shift > 0           ? +1
                                                                            : -1};
    }
    ASSERT_EQ(reviewed.size(), c.reviewed.size()) << c.what;
    for (const auto& [slot, expected] : c.reviewed) {
      ASSERT_TRUE(reviewed.contains(slot)) << c.what << ", slot " << slot;
      EXPECT_EQ(reviewed[slot].games, expected.games) << c.what << ", slot " << slot;
      EXPECT_EQ(reviewed[slot].direction, expected.direction) << c.what << ", slot " << slot;
    }
    EXPECT_EQ(UnclearPlayersNote(roster, nights.history), c.note) << c.what;
  }
}

// The suggestions of two players of one name go to their own slots.
TEST(PlayerIdentity, ApplyingMovesTheRightAnn) {
  const Nights nights = TwelveNights("Ann", "Ann", 0);
  Roster roster = RosterOf({{1, "Bo"}, {2, "Cy"}, {3, "Ann"}, {7, "Ann"}});
  const std::vector<RatingReview> suggested =
      SuggestedRatings(ReviewRatings(roster, nights.history, nights.results));
  ASSERT_EQ(suggested.size(), 2u);
  for (const RatingReview& review : suggested) ApplySuggestion(roster, review);
  EXPECT_GT(roster.Rating(3, RatingCategory::Shooter), 8);
  EXPECT_LT(roster.Rating(7, RatingCategory::Shooter), 8);

  // The chance of a pick asks each Ann's own estimate: the winner's side
  // is the favourite, in either seat.
  const CategoryRatings model(RatingCategory::Shooter, nights.history, nights.results);
  const CategoryRatings::Side strong = {{PlayerKey::OfSlot(3), 8}},
                              weak = {{PlayerKey::OfSlot(7), 8}};
  EXPECT_GT(model.ChanceAlphaWins(strong, weak), 0.7);
  EXPECT_LT(model.ChanceAlphaWins(weak, strong), 0.3);
}

}  // namespace
}  // namespace parivo
