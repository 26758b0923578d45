// Two players of one name are two people once the history records slots:
// the split where they changed sides is other teams, for the history's own
// comparison and for the picker's fresh teams and mixed teammates. Lines
// without slots still compare by name.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pick/pick_history.h"
#include "pick/split_picker.h"
#include "pick_fixtures.h"

namespace parivo {
namespace {

using testing::Player;

// One side as written: name and slot (0 for a line without slots).
struct Seat {
  std::string name;
  int slot = 0;
};

KeptSplit Kept(const std::vector<Seat>& a, const std::vector<Seat>& b) {
  KeptSplit kept;
  const std::vector<Seat>* sides[2] = {&a, &b};
  for (size_t s = 0; s < 2; ++s) {
    for (const Seat& seat : *sides[s]) {
      kept.sides[s].push_back(seat.name);
      if (seat.slot != 0) kept.slotNumbers[s].push_back(seat.slot);
    }
  }
  return kept;
}

struct SameSplitCase {
  const char* what;
  KeptSplit a, b;
  bool same;
};

TEST(SameTeamsBySlot, SameSplitComparesSlotsWhenBothRecordThem) {
  const std::vector<SameSplitCase> cases = {
      {"two Anns swapped, with slots", Kept({{"Ann", 1}, {"Bo", 3}}, {{"Ann", 2}, {"Cy", 4}}),
       Kept({{"Ann", 2}, {"Bo", 3}}, {{"Ann", 1}, {"Cy", 4}}), false},
      {"the same slots, sides the other way round",
       Kept({{"Ann", 1}, {"Bo", 3}}, {{"Ann", 2}, {"Cy", 4}}),
       Kept({{"Cy", 4}, {"Ann", 2}}, {{"Bo", 3}, {"Ann", 1}}), true},
      {"a renamed slot is the same player", Kept({{"Ben", 1}, {"Bo", 3}}, {{"Ann", 2}}),
       Kept({{"Benno", 1}, {"Bo", 3}}, {{"Ann", 2}}), true},
      {"two Anns swapped, without slots", Kept({{"Ann"}, {"Bo"}}, {{"Ann"}, {"Cy"}}),
       Kept({{"Bo"}, {"Ann"}}, {{"Cy"}, {"Ann"}}), true},
      {"without slots, other teams", Kept({{"Ann"}, {"Bo"}}, {{"Ann"}, {"Cy"}}),
       Kept({{"Ann"}, {"Ann"}}, {{"Bo"}, {"Cy"}}), false},
      {"slots on one line only: by name", Kept({{"Ann", 1}, {"Bo", 3}}, {{"Ann", 2}, {"Cy", 4}}),
       Kept({{"Ann"}, {"Bo"}}, {{"Ann"}, {"Cy"}}), true},
  };
  for (const SameSplitCase& c : cases) {
    EXPECT_EQ(SameSplit(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(SameSplit(c.b, c.a), c.same) << c.what;
  }
}

// Ann (1), Ann (2), Bo (3), Cy (4), all rated alike: three equally fair
// splits of two against two.
PickRequest TwoAnns(FairIn fairIn) {
  PickRequest request;
  request.players = {Player(1, "Ann", 5, 5, 5), Player(2, "Ann", 5, 5, 5), Player(3, "Bo", 5, 5, 5),
                     Player(4, "Cy", 5, 5, 5)};
  request.rules.fairIn = fairIn;
  return request;
}

// The recent splits of a ranking, by Team Alpha's slot mask.
std::set<uint16_t> RecentAlphas(const SplitRanking& ranking) {
  std::set<uint16_t> alphas;
  for (const RankedSplit& split : ranking.splits)
    if (split.recent) alphas.insert(split.alphaSlots);
  return alphas;
}

TEST(SameTeamsBySlot, TheAnnsSwappedAreFreshTeamsWhenTheHistoryRecordsSlots) {
  // Ann (1) and Bo against Ann (2) and Cy was kept last time.
  struct Case {
    const char* what;
    KeptSplit kept;
    std::set<uint16_t> recentAlphas;  // Team Alpha holds slot 1
  };
  const std::vector<Case> cases = {
      {"with slots: only those teams",
       Kept({{"Ann", 2}, {"Cy", 4}}, {{"Ann", 1}, {"Bo", 3}}),
       {0b0101}},
      {"without slots: either Ann could have stood there",
       Kept({{"Ann"}, {"Cy"}}, {{"Ann"}, {"Bo"}}),
       {0b0101, 0b1001}},
      {"with a slot nobody holds now: not these players",
       Kept({{"Ann", 2}, {"Cy", 5}}, {{"Ann", 1}, {"Bo", 3}}),
       {}},
  };
  for (const FairIn fairIn : {FairIn::All, FairIn::Played}) {
    for (const Case& c : cases) {
      PickRequest request = TwoAnns(fairIn);
      request.recent = {c.kept};
      const SplitRanking ranking = RankSplits(request, 0);
      EXPECT_EQ(RecentAlphas(ranking), c.recentAlphas) << c.what;
      EXPECT_FALSE(ranking.splits.front().recent) << c.what;
    }
  }
}

}  // namespace
}  // namespace parivo
