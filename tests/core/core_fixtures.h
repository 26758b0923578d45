// Small helpers shared by the core tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/balance_search.h"
#include "core/roster.h"

namespace parivo::testing {

struct NamedRating {
  std::string name;
  int32_t rating;
};

// A roster whose first slots hold the given players, active and rated in
// the category (which is selected); every other slot is inactive.
inline Roster RosterOf(std::initializer_list<NamedRating> players,
                       RatingCategory category = RatingCategory::Shooter) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  int slot = 1;
  for (const NamedRating& p : players) {
    roster.SetName(slot, p.name);
    roster.SetActive(slot, true);
    roster.SetRating(slot, category, p.rating);
    ++slot;
  }
  roster.SelectCategory(category);
  return roster;
}

class CountingProgress : public ProgressSink {
 public:
  void ShowProgress(std::string_view digits) override {
    ++calls;
    last.assign(digits);
  }
  int64_t calls = 0;
  std::string last;
};

class RecordingReports : public ReportSink {
 public:
  void ReportEqual(int32_t trial) override { equal.push_back(trial); }
  void ReportSemiEqual(int32_t trial) override { semiEqual.push_back(trial); }
  std::vector<int32_t> equal;
  std::vector<int32_t> semiEqual;
};

}  // namespace parivo::testing
