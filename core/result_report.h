// The text of a balancing run: the headers, the list of players and the
// six-line block that describes one fair assignment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/balance_search.h"
#include "core/result_pane.h"
#include "core/roster.h"
#include "core/working_table.h"

namespace parivo {

std::string EqualHeader(RatingCategory category);
std::string SemiEqualHeader(RatingCategory category);

// Every active record: name, " [", grade, "] ", then "; ".
std::string PlayerListLine(const PlayerTable& players);

// Writes the reports of a search as blocks into the EQUAL and SEMI-EQUAL
// panes. A report whose Beta list reads exactly like the pane's
// second-to-last line (the last block's Beta list) is dropped, so a fair
// assignment that the search reports several times in a row is written once.
//
// The writer reads names, ratings and active flags once, when it is made;
// during its life only the teams of the table may change.
class TeamBlockWriter : public ReportSink {
 public:
  TeamBlockWriter(const PlayerTable& players, ResultPane& equalPane, ResultPane& semiEqualPane);

  void ReportEqual(int32_t trial) override { WriteEqualBlock(trial); }
  void ReportSemiEqual(int32_t trial) override { WriteSemiEqualBlock(trial); }

  void WriteEqualBlock(int32_t trial);
  void WriteSemiEqualBlock(int32_t trial);

 private:
  // What the pane looked like right after this writer last wrote a whole
  // block to it: its line count and the Beta players of that block.
  struct LastBlock {
    const ResultPane* pane = nullptr;
    int32_t count = -1;
    uint32_t betaMask = 0;
  };

  void WriteBlock(ResultPane& pane, LastBlock& last, int32_t trial, std::string_view alphaLabel,
                  std::string_view betaLabel);
  // Bit i set: slot i + 1 is active and in that team.
  uint32_t TeamMask(Team team) const;
  int32_t Total(uint32_t members) const;
  bool BetaListReadsLike(uint32_t betaMask, std::string_view line) const;
  void BuildTeamList(uint32_t members);
  void BuildTotalLine(std::string_view label, int32_t total);


  const PlayerTable& players_;
  ResultPane& equalPane_;
  ResultPane& semiEqualPane_;
  std::array<std::string, kSlotCount> items_;  // TeamList item per slot; empty when inactive
  std::array<int32_t, kSlotCount> ratings_{};
  uint32_t activeMask_ = 0;                    // bit i set: slot i + 1 is active
  std::array<LastBlock, 2> lastBlocks_;        // EQUAL pane, SEMI-EQUAL pane
  std::string line_;                           // reused for every line written
};

}  // namespace parivo
