// The user's standing list of players: 16 slots with a name, an active mark
// and one rating per game category, plus the category to balance next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace parivo {

inline constexpr int kSlotCount = 16;
inline constexpr int kCategoryCount = 3;
inline constexpr int kRatingCount = kSlotCount * kCategoryCount;  // 48
inline constexpr int32_t kMinRating = 0;
inline constexpr int32_t kMaxRating = 15;

enum class RatingCategory : int { Other = 0, Shooter = 1, Strategy = 2 };

inline constexpr std::array<RatingCategory, kCategoryCount> kAllCategories = {
    RatingCategory::Other, RatingCategory::Shooter, RatingCategory::Strategy};

// "Other Type", "Team Shooter", "Strategy": column headings and radio buttons.
std::string_view CategoryCaption(RatingCategory category);
// "Other", "Shooter", "Strategy": the category's key in the settings file.
std::string_view CategoryKey(RatingCategory category);
// "other", "shooter", "strategy": the word the text tool's --category takes,
// the category's name in JSON and in a pick history line.
std::string_view CategoryWord(RatingCategory category);
std::optional<RatingCategory> CategoryFromWord(std::string_view word);

// 16 x category index + slot: 1..48. Numbers the rating's control and key.
constexpr int RatingNumber(int slot, RatingCategory category) {
  return kSlotCount * static_cast<int>(category) + slot;
}

// German school grade of a rating: "6" for 0 up to "1+" for 15. Values are
// reduced modulo 16 first (truncating, so the sign stays); a negative
// remainder has no grade and gives "?".
std::string_view GradeText(int32_t rating);

class Roster {
 public:
  // Told the rating number (1..48) and the new value of every rating that
  // a write actually changed.
  using RatingListener = std::function<void(int ratingNumber, int32_t newValue)>;

  Roster();  // the defaults; creating one reports nothing

  // Slots are 1-based (1..16), rating numbers 1..48.
  const std::string& Name(int slot) const;
  void SetName(int slot, std::string name);

  bool Active(int slot) const;
  void SetActive(int slot, bool active);

  int32_t Rating(int slot, RatingCategory category) const;
  int32_t Rating(int ratingNumber) const;
  // Clamps into 0..15; reports to the listener only when the value changes.
  void SetRating(int slot, RatingCategory category, int32_t value);
  void SetRating(int ratingNumber, int32_t value);

  std::optional<RatingCategory> SelectedCategory() const { return selected_; }
  bool IsSelected(RatingCategory category) const { return selected_ == category; }
  // Makes it the selected category; the others are unselected.
  void SelectCategory(RatingCategory category);
  // true selects; false unselects it only if it is the selected one (which
  // leaves none selected) and changes nothing otherwise.
  void SetCategorySelected(RatingCategory category, bool selected);

  void SetRatingListener(RatingListener listener) { listener_ = std::move(listener); }

 private:
  struct Slot {
    std::string name;
    bool active = false;
    std::array<int32_t, kCategoryCount> ratings{};
  };
  static int Index(int slot);

  std::array<Slot, kSlotCount> slots_;
  std::optional<RatingCategory> selected_ = RatingCategory::Shooter;
  RatingListener listener_;
};

}  // namespace parivo
