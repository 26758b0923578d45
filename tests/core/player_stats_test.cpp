/*
 * Checks the text that lists each active player with two grades, and how it treats the pane it
 * writes to. The tests set up a roster, put an old line in the pane where clearing matters, call
 * ShowPlayerStats and compare the lines left.
 */
#include "core/player_stats.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace parivo {
namespace {

TEST(PlayerStats, ListsActiveSlotsInSlotOrderWithShooterThenStrategyGrades) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  roster.SetActive(10, true);
  roster.SetRating(10, RatingCategory::Shooter, 14);
  roster.SetRating(10, RatingCategory::Strategy, 8);
  roster.SetRating(10, RatingCategory::Other, 3);  // never shown
  roster.SetActive(2, true);
  roster.SetName(2, "");
  roster.SetRating(2, RatingCategory::Shooter, 15);
  roster.SetRating(2, RatingCategory::Strategy, 0);
  roster.SetActive(16, true);
  roster.SetName(16, " pad ");

  LineListPane pane;
  (void)pane.Add("EQUAL Teams");
  ShowPlayerStats(roster, pane);
  ShowPlayerStats(roster, pane);  // a second click replaces, it does not add
  // Slot order wins over the order of the calls above, which set up slot 10 before slot 2. An
  // empty name still gets its line, starting with the space before the bracket, and the spaces in
  // " pad " survive.
  EXPECT_EQ(pane.Lines(),
            (std::vector<std::string>{" [1+|6] ", "PLAYER 10 [1|3] ", " pad  [6|6] "}));
}

TEST(PlayerStats, NoActiveSlotLeavesThePaneEmpty) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  LineListPane pane;
  (void)pane.Add("EQUAL Teams");
  ShowPlayerStats(roster, pane);
  EXPECT_EQ(pane.Count(), 0);
}

TEST(PlayerStats, ARefusedLineIsAnErrorAndKeepsTheLinesBeforeIt) {
  class TwoLinePane : public LineListPane {
   public:
    bool Add(std::string_view line) override { return Count() < 2 && LineListPane::Add(line); }
  } pane;
  const Roster roster;  // nine active slots
  EXPECT_THROW(
      {
        try {
          // The third of nine lines is refused. The inner catch checks the message, then rethrows
          // so that EXPECT_THROW sees the type.
          ShowPlayerStats(roster, pane);
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "Fehler bei Einfügen von RichEdit-Zeile");
          throw;
        }
      },
      Error);
  EXPECT_EQ(pane.Count(), 2);
  EXPECT_EQ(pane.Line(0), PlayerStatsLine(roster, 1));
}

}  // namespace
}  // namespace parivo
