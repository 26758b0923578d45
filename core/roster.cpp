/*
 * Stores the players' names, active marks and ratings, and looks up category names and grades in
 * constant tables. Calls that take a slot number go through Index, which turns 1..16 into an array
 * position. Both SetRating forms end in the one that clamps; it stores the value before it calls
 * the listener, so a listener that reads the roster sees the new rating.
 */
#include "core/roster.h"

#include <algorithm>
#include <cassert>

namespace parivo {
namespace {

struct DefaultSlot {
  const char* name;
  bool active;
  int32_t other, shooter, strategy;
};

// The three numbers follow the order of the RatingCategory values, because the constructor copies
// them by position into the array that a category indexes.
constexpr std::array<DefaultSlot, kSlotCount> kDefaults = {{
    {"Kim", true, 0, 14, 14},
    {"Rex", true, 0, 10, 8},
    {"Juno", true, 0, 12, 8},
    {"Pix", true, 0, 7, 6},
    {"Nova", true, 0, 11, 15},
    {"Bolt", true, 0, 7, 5},
    {"Zed", true, 0, 15, 13},
    {"Moss", true, 0, 10, 5},
    {"Tiko", true, 0, 0, 0},
    {"PLAYER 10", false, 0, 0, 0},
    {"PLAYER 11", false, 0, 0, 0},
    {"PLAYER 12", false, 0, 0, 0},
    {"PLAYER 13", false, 0, 0, 0},
    {"PLAYER 14", false, 0, 0, 0},
    {"PLAYER 15", false, 0, 0, 0},
    {"PLAYER 16", false, 0, 0, 0},
}};

constexpr std::array<std::string_view, 16> kGrades = {
    "6", "5-", "5", "5+", "4-", "4", "4+", "3-", "3", "3+", "2-", "2", "2+", "1-", "1", "1+"};

struct CategoryNames {
  std::string_view caption;  // column heading and radio button
  std::string_view key;      // key in the settings section "Type"
  std::string_view word;     // the text tool's and the history's word
};

// One row per RatingCategory value, in the enum's order: the category's number is the index.
constexpr std::array<CategoryNames, kCategoryCount> kCategoryNames = {{
    {"Other Type", "Other", "other"},
    {"Team Shooter", "Shooter", "shooter"},
    {"Strategy", "Strategy", "strategy"},
}};

}  // namespace

std::string_view CategoryCaption(RatingCategory category) {
  return kCategoryNames[static_cast<size_t>(category)].caption;
}

std::string_view CategoryKey(RatingCategory category) {
  return kCategoryNames[static_cast<size_t>(category)].key;
}

std::string_view CategoryWord(RatingCategory category) {
  return kCategoryNames[static_cast<size_t>(category)].word;
}

// The match is exact, including case: "shooter" is found, "Shooter" gives nullopt.
std::optional<RatingCategory> CategoryFromWord(std::string_view word) {
  for (RatingCategory category : kAllCategories)
    if (word == CategoryWord(category)) return category;
  return std::nullopt;
}

std::string_view GradeText(int32_t rating) {
  // 17 leaves 1 and reads "5-"; -16 leaves 0 and reads "6"; -1 stays -1, which must not become an
  // index, and reads "?".
  const int32_t remainder = rating % 16;  // C++ keeps the sign of the value
  return remainder >= 0 ? kGrades[static_cast<size_t>(remainder)] : std::string_view("?");
}

Roster::Roster() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const DefaultSlot& d = kDefaults[i];
    slots_[i].name = d.name;
    slots_[i].active = d.active;
    slots_[i].ratings = {d.other, d.shooter, d.strategy};
  }
}

int Roster::Index(int slot) {
  assert(slot >= 1 && slot <= kSlotCount);
  return slot - 1;
}

const std::string& Roster::Name(int slot) const { return slots_[Index(slot)].name; }
void Roster::SetName(int slot, std::string name) { slots_[Index(slot)].name = std::move(name); }

bool Roster::Active(int slot) const { return slots_[Index(slot)].active; }
void Roster::SetActive(int slot, bool active) { slots_[Index(slot)].active = active; }

int32_t Roster::Rating(int slot, RatingCategory category) const {
  return slots_[Index(slot)].ratings[static_cast<size_t>(category)];
}

int32_t Roster::Rating(int ratingNumber) const {
  assert(ratingNumber >= 1 && ratingNumber <= kRatingCount);
  // Undoes RatingNumber: 20 becomes 19, and 19 % 16 + 1 is slot 4, 19 / 16 is category 1, Shooter.
  // Without the step to zero-based, slot 16 would land in the next category.
  const int zeroBased = ratingNumber - 1;
  return Rating(zeroBased % kSlotCount + 1, static_cast<RatingCategory>(zeroBased / kSlotCount));
}

void Roster::SetRating(int slot, RatingCategory category, int32_t value) {
  int32_t& held = slots_[Index(slot)].ratings[static_cast<size_t>(category)];
  // Clamping comes before the comparison, so writing 99 over a held 15 counts as no change and is
  // not reported.
  const int32_t clamped = std::clamp(value, kMinRating, kMaxRating);
  if (clamped == held) return;
  held = clamped;
  if (listener_) listener_(RatingNumber(slot, category), clamped);
}

void Roster::SetRating(int ratingNumber, int32_t value) {
  assert(ratingNumber >= 1 && ratingNumber <= kRatingCount);
  const int zeroBased = ratingNumber - 1;
  SetRating(zeroBased % kSlotCount + 1, static_cast<RatingCategory>(zeroBased / kSlotCount), value);
}

void Roster::SelectCategory(RatingCategory category) { selected_ = category; }

// Unselecting compares first, so the order of two calls does not matter: when the new category is
// selected before the old one is unselected, the new one stays.
void Roster::SetCategorySelected(RatingCategory category, bool selected) {
  if (selected) {
    selected_ = category;
  } else if (selected_ == category) {
    selected_.reset();
  }
}

}  // namespace parivo
