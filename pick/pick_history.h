// The history of kept team picks, so that a pick can prefer teams that were
// not played recently. One line per kept split: its time in UTC (ISO 8601)
// and the names on each side, each side sorted, e.g.
//
//   2025-03-14T19:30:00Z "Juno" "Kim" "Rex" | "Moss" "Nova" "Zed"
//
// Names, so that a changed roster never mislabels old entries (newer lines
// add the slots, below, to tell apart players of one name). A split kept
// since results are recorded also names the category it was balanced for,
// which written side was Team Alpha and each player's three ratings
// (Other, Shooter, Strategy) at the time, in the order the names are
// written:
//
//   ... | "Moss" "Nova" "Zed" category=shooter alpha=2 ratings=0:14:14,0:10:8,...
//
// so a later edit of the roster never changes what a past game meant. A
// split kept since game ids are unique per keep ends in "keep=" and a word
// drawn at random when it was kept, so that two keeps of the same teams in
// the same second are two lines, and two games.
// Lines without these words (kept by an older Parivo) still read. These are the pure text
// functions; reading, appending and rewriting the file live in the storage library (pick_files.h).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"

namespace parivo {

inline constexpr std::string_view kPickHistoryFileName = "pickhistory.txt";
// The last this many kept splits count as recent.
inline constexpr size_t kRecentSplitCount = 10;
// The file keeps the newest this many lines.
inline constexpr size_t kHistoryLineCap = 1000;
// Of the file, at most this many bytes are read for a pick; a trim brings
// a file past it back to its newest games within half of it.
inline constexpr size_t kHistoryByteCap = size_t{4} * 1024 * 1024;

struct KeptSplit {
  std::chrono::sys_seconds when{};
  std::array<std::vector<std::string>, 2> sides;  // the names of each team
  // Recorded since results are: the category balanced for, and each
  // player's ratings by category index, parallel to `sides`. Without a
  // category (an older line) the sides' order says nothing and `ratings`
  // is empty; with one, sides[0] is Team Alpha.
  std::optional<RatingCategory> category;
  std::array<std::vector<std::array<int32_t, kCategoryCount>>, 2> ratings;
  // Each player's roster slot (1..kSlotCount), parallel to `sides`; empty
  // in lines kept before slots were recorded.
  std::array<std::vector<int>, 2> slotNumbers;
  // The word that tells this keep from another of the same teams in the
  // same second (letters and digits); empty in older lines.
  std::string keepMark;
  // The game's name for the results (GameIdOf of its line): set by
  // ParseHistory from the line read, and by SetLineAndGameId.
  std::string gameId;
  // The line to append to the history for this split (HistoryLine, with its
  // line break), the one gameId was made from: set by SetLineAndGameId for
  // a split about to be kept; empty in a split read from the history.
  std::string line;
};

// The line for one kept split, with its line break at the end. Each side's
// names are sorted and the side that sorts first is written first, so the
// same split always gives the same line.
std::string HistoryLine(const KeptSplit& split);

// Writes the split's line once and makes its game id from it: sets
// split.line to HistoryLine(split) and split.gameId to GameIdOf that line.
void SetLineAndGameId(KeptSplit& split);

struct HistoryText {
  std::vector<KeptSplit> entries;  // oldest first, as in the file
  int damagedLines = 0;            // lines that could not be read and were skipped
};

// Reads a whole history, skipping and counting every line it cannot read
// (a bad time, unreadable quoting, a bare word, no single "|" between the
// sides, an empty side). Blank lines are skipped silently. A name may stand
// on both sides: two players of a roster can share a name.
HistoryText ParseHistory(std::string_view text);

// What the history says about its damaged lines; empty when there are none.
std::string DamagedHistoryNote(int damagedLines);

// The kept splits that count as recent: the last kRecentSplitCount.
std::vector<KeptSplit> RecentSplits(const std::vector<KeptSplit>& entries);

// The split records every player's slot (a line kept since slots are).
bool HasSlotNumbers(const KeptSplit& split);

// The same two teams face each other, in either side order: the same sets
// of slots when both splits record them, else the same sets of names.
bool SameSplit(const KeptSplit& a, const KeptSplit& b);

// The text to write back when the history holds more than `maxLines`
// games, or more than `maxBytes` bytes: from its newest `maxLines` games
// (of a text past maxBytes, those within maxBytes / 2 bytes) on, every
// line kept whole, a line that cannot be read among them included. Lines
// that cannot be read count for neither cap: they never push a game out.
// Nothing when no line would go.
std::optional<std::string> CapHistory(std::string_view text, size_t maxLines = kHistoryLineCap,
                                      size_t maxBytes = kHistoryByteCap);

// A keep mark from a random number: eight hexadecimal digits.
std::string KeepMarkOf(uint64_t random);

}  // namespace parivo
