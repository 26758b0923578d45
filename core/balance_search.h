// The exhaustive balance search: walks every assignment of the table's slots
// to team Alpha and team Beta, depth first, and reports the fair ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/working_table.h"

namespace parivo {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // Called while the table holds the fair assignment; may read the table.
  virtual void ReportEqual(int32_t trial) = 0;
  virtual void ReportSemiEqual(int32_t trial) = 0;
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // 16 digits, "0" for a slot in team Alpha and "1" for one in team Beta.
  // The view is valid only during the call.
  virtual void ShowProgress(std::string_view digits) = 0;
};

// For a run whose progress nobody watches.
class NoProgress final : public ProgressSink {
 public:
  void ShowProgress(std::string_view) override {}
};

// Sums over the active records of one team.
int32_t AlphaTotal(const PlayerTable& players);
int32_t BetaTotal(const PlayerTable& players);
bool IsEqual(const PlayerTable& players);
bool IsSemiEqual(const PlayerTable& players);  // the totals differ by 1 or 2
std::string ProgressDigits(const PlayerTable& players);

// One whole search with searchBound branching levels (ActiveCount + 1).
// Enters 2^(searchBound + 1) - 1 levels; every level, after its own
// sub-tree, reports the assignment the table holds if it is fair.
void BalanceSearch(PlayerTable& players, int32_t searchBound, ReportSink& reports,
                   ProgressSink& progress);

}  // namespace parivo
