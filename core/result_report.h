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

// A run writes this many lines to each pane before its first block (the
// category's header, then the players between two empty lines), and this
// many lines for each block.
inline constexpr int kRunHeadLines = 4;
inline constexpr int kBlockLineCount = 6;

// How many blocks, each a split, a pane holds after a run wrote `lines`.
inline int SplitsInPane(int lines) {
  return lines > kRunHeadLines ? (lines - kRunHeadLines) / kBlockLineCount : 0;
}

std::string EqualHeader(RatingCategory category);
std::string SemiEqualHeader(RatingCategory category);

// Every active record: name, " [", grade, "] ", then "; ".
std::string PlayerListLine(const PlayerTable& players);

// Writes the reports of a search as blocks into the EQUAL and SEMI-EQUAL
// panes. A report whose Beta list reads exactly like the pane's
// second-to-last line (the last block's Beta list) is dropped, so a fair
// assignment that the search reports several times in a row is written once.
//
// During a search nothing but this writer adds to the panes, so it keeps
// their last two lines itself instead of reading them back. It starts from
// panes that end with the list of players and an empty line, as a run
// leaves them before its search. It reads names, ratings and active flags
// once, when it is made; during its life only the teams of the table may
// change.
class TeamBlockWriter : public ReportSink {
 public:
  TeamBlockWriter(const PlayerTable& players, std::string_view playerList, ResultPane& equalPane,
                  ResultPane& semiEqualPane);

  void ReportEqual(int32_t trial) override { WriteEqualBlock(trial); }
  void ReportSemiEqual(int32_t trial) override { WriteSemiEqualBlock(trial); }

  void WriteEqualBlock(int32_t trial);
  void WriteSemiEqualBlock(int32_t trial);

 private:
  static constexpr size_t kBlockLines = kBlockLineCount;

  // A pane and how it ends now.
  struct PaneEnd {
    ResultPane* pane;
    std::string beforeLast;  // the second-to-last line
    std::string last;        // the last line
    bool endsWithBlock;      // a whole block ends the pane,
    uint32_t blockBeta = 0;  // with these Beta players
  };

  void WriteBlock(PaneEnd& end, int32_t trial, std::string_view alphaLabel,
                  std::string_view betaLabel);
  // Adds the block's lines until the pane refuses one; returns how many it took.
  size_t AddBlock(ResultPane& pane) const;
  // Bit i set: slot i + 1 is active and in that team.
  uint32_t TeamMask(Team team) const;
  int32_t Total(uint32_t members) const;
  bool BetaListReadsLike(uint32_t betaMask, std::string_view line) const;
  void BuildTeamList(std::string& line, uint32_t members) const;
  static void BuildTotalLine(std::string& line, std::string_view label, int32_t total);

  const PlayerTable& players_;
  std::array<std::string, kSlotCount> items_;  // TeamList item per slot; empty when inactive
  std::array<int32_t, kSlotCount> ratings_{};
  uint32_t activeMask_ = 0;                     // bit i set: slot i + 1 is active
  std::array<PaneEnd, 2> ends_;                 // EQUAL pane, SEMI-EQUAL pane
  std::array<std::string, kBlockLines> block_;  // reused for every block written
};

}  // namespace parivo
