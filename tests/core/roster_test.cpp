/*
 * Checks the roster of sixteen slots: its default contents, the grade texts, the numbering of
 * ratings, clamping on write, category selection and names. A rating can be reached by slot and
 * category or by one number that combines them, and both ways lead to the same stored value.
 * Rating changes are watched through a listener that collects the number and the value it is
 * given.
 */
#include "core/roster.h"

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(GradeText, MapsEveryRatingAndReducesModulo16WithTheSignOfTheValue) {
  // The remainder keeps the sign of the value, as C++ division does. So 31 gives 15 and "1+", -17
  // gives -1 and "?", and -32 gives 0 and "6". INT32_MIN is a multiple of 16 and reads "6", while
  // INT32_MAX leaves 15.
  const std::vector<std::pair<int32_t, std::string_view>> cases = {
      {0, "6"},         {1, "5-"},        {2, "5"},   {3, "5+"},  {4, "4-"},  {5, "4"},
      {6, "4+"},        {7, "3-"},        {8, "3"},   {9, "3+"},  {10, "2-"}, {11, "2"},
      {12, "2+"},       {13, "1-"},       {14, "1"},  {15, "1+"}, {16, "6"},  {17, "5-"},
      {31, "1+"},       {-1, "?"},        {-15, "?"}, {-16, "6"}, {-17, "?"}, {-32, "6"},
      {INT32_MIN, "6"}, {INT32_MAX, "1+"}};
  for (const auto& [rating, grade] : cases) EXPECT_EQ(GradeText(rating), grade) << rating;
}

TEST(RatingNumber, IsSixteenTimesTheCategoryIndexPlusTheSlot) {
  // Other has index 0, Shooter 1 and Strategy 2, so the numbers run from 1 to 48 without gaps:
  // Shooter in slot 16 is 16 * 1 + 16 = 32.
  EXPECT_EQ(RatingNumber(1, RatingCategory::Other), 1);
  EXPECT_EQ(RatingNumber(16, RatingCategory::Other), 16);
  EXPECT_EQ(RatingNumber(1, RatingCategory::Shooter), 17);
  EXPECT_EQ(RatingNumber(16, RatingCategory::Shooter), 32);
  EXPECT_EQ(RatingNumber(1, RatingCategory::Strategy), 33);
  EXPECT_EQ(RatingNumber(16, RatingCategory::Strategy), 48);
}

TEST(RatingCategory, CaptionsAndKeysInIndexOrder) {
  EXPECT_EQ(CategoryCaption(RatingCategory::Other), "Other Type");
  EXPECT_EQ(CategoryCaption(RatingCategory::Shooter), "Team Shooter");
  EXPECT_EQ(CategoryCaption(RatingCategory::Strategy), "Strategy");
  EXPECT_EQ(CategoryKey(RatingCategory::Other), "Other");
  EXPECT_EQ(CategoryKey(RatingCategory::Shooter), "Shooter");
  EXPECT_EQ(CategoryKey(RatingCategory::Strategy), "Strategy");
}

TEST(Roster, DefaultsHoldNineActiveNicknamedPlayersAndShooterSelected) {
  // Indexed by slot - 1. Slot 9 is active although it is rated 0, so a zero rating does not mean
  // an unused slot.
  const Roster roster;
  const int32_t shooter[] = {14, 10, 12, 7, 11, 7, 15, 10, 0};
  const int32_t strategy[] = {14, 8, 8, 6, 15, 5, 13, 5, 0};
  std::set<std::string> nicknames;
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_TRUE(roster.Active(slot));
    EXPECT_FALSE(roster.Name(slot).empty());
    EXPECT_LE(roster.Name(slot).size(), 8u) << "nicknames are short";
    nicknames.insert(roster.Name(slot));
    EXPECT_EQ(roster.Rating(slot, RatingCategory::Shooter), shooter[slot - 1]);
    EXPECT_EQ(roster.Rating(slot, RatingCategory::Strategy), strategy[slot - 1]);
  }
  EXPECT_EQ(nicknames.size(), 9u) << "nicknames are distinct";
  for (int slot = 10; slot <= 16; ++slot) {
    EXPECT_FALSE(roster.Active(slot));
    EXPECT_EQ(roster.Name(slot), "PLAYER " + std::to_string(slot));
  }
  for (int slot = 1; slot <= 16; ++slot) EXPECT_EQ(roster.Rating(slot, RatingCategory::Other), 0);
  for (int slot = 10; slot <= 16; ++slot) {
    EXPECT_EQ(roster.Rating(slot, RatingCategory::Shooter), 0);
    EXPECT_EQ(roster.Rating(slot, RatingCategory::Strategy), 0);
  }
  EXPECT_EQ(roster.SelectedCategory(), RatingCategory::Shooter);
}

// One write onto a held rating. The flag tells whether the listener must hear of it, which depends
// on the value after clamping and not on the one passed in.
struct RatingWriteCase {
  const char* label;
  int32_t held;
  int32_t written;
  int32_t stored;
  bool reported;
};

TEST(Roster, WritesClampAndReportOnlyRealChanges) {
  // A write of 20 onto 12 stores 15 and reports it. The same write onto 15 clamps to the held
  // value and stays silent.
  const RatingWriteCase cases[] = {
      {"above range clamps to 15", 12, 20, 15, true},
      {"above range at 15 is no change", 15, 20, 15, false},
      {"below range clamps to 0", 5, -3, 0, true},
      {"below range at 0 is no change", 0, -3, 0, false},
      {"same value", 7, 7, 7, false},
      {"in range", 7, 9, 9, true},
      {"extreme", 3, INT32_MIN, 0, true},
  };
  for (const RatingWriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    Roster roster;
    // The held value is written before the listener is attached, so that this write cannot appear
    // among the reports.
    roster.SetRating(40, c.held);
    std::vector<std::pair<int, int32_t>> reports;
    roster.SetRatingListener(
        [&](int number, int32_t value) { reports.emplace_back(number, value); });
    roster.SetRating(40, c.written);
    // Number 40 is 16 * 2 + 8, which is slot 8 in Strategy.
    EXPECT_EQ(roster.Rating(8, RatingCategory::Strategy), c.stored);
    if (c.reported) {
      ASSERT_EQ(reports.size(), 1u);
      // The listener gets the clamped value, not the one the caller passed.
      EXPECT_EQ(reports[0], std::make_pair(40, c.stored));
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

TEST(Roster, SlotAndNumberAddressTheSameRating) {
  Roster roster;
  std::vector<int> numbers;
  roster.SetRatingListener([&](int number, int32_t) { numbers.push_back(number); });
  roster.SetRating(3, RatingCategory::Other, 4);
  roster.SetRating(20, 1);
  EXPECT_EQ(roster.Rating(3), 4);
  EXPECT_EQ(roster.Rating(4, RatingCategory::Shooter), 1);
  // The listener always sees the combined number: slot 3 in Other is 3, and 20 is slot 4 in
  // Shooter. Both writes differ from the defaults, or they would not be reported.
  EXPECT_EQ(numbers, (std::vector<int>{3, 20}));
}

// At most one category is selected. Selecting one replaces the other, deselecting one that is not
// selected changes nothing, and deselecting the selected one leaves none.
TEST(Roster, CategorySelectionRules) {
  Roster roster;
  roster.SelectCategory(RatingCategory::Strategy);
  EXPECT_EQ(roster.SelectedCategory(), RatingCategory::Strategy);
  EXPECT_FALSE(roster.IsSelected(RatingCategory::Shooter));

  roster.SetCategorySelected(RatingCategory::Other, false);  // not the selected one
  EXPECT_EQ(roster.SelectedCategory(), RatingCategory::Strategy);

  roster.SetCategorySelected(RatingCategory::Strategy, false);
  EXPECT_FALSE(roster.SelectedCategory().has_value());

  roster.SetCategorySelected(RatingCategory::Other, true);
  EXPECT_EQ(roster.SelectedCategory(), RatingCategory::Other);
}

TEST(Roster, NamesAreKeptExactly) {
  Roster roster;
  // Empty text, outer spaces, brackets, separators, quotes and bytes beyond ASCII must come back
  // as given, without trimming or escaping.
  for (const std::string name : {"", "  padded  ", "a=b;[c]{d}\"e\"", "Jörg \xE2\x82\xAC"}) {
    roster.SetName(5, name);
    EXPECT_EQ(roster.Name(5), name);
  }
}

}  // namespace
}  // namespace parivo
