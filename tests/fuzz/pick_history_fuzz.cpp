// libFuzzer target for the pick history: every entry read from any text,
// written back as history lines and read again, is the same kept split at
// the same time; the cap keeps its number of games, the newest.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/iso_time.h"
#include "pick/pick_history.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace parivo;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const HistoryText parsed = ParseHistory(input);
  std::string written;
  for (const KeptSplit& entry : parsed.entries) {
    Require(!entry.sides[0].empty() && !entry.sides[1].empty());
    const std::string line = HistoryLine(entry);
    Require(line.find('\n') == line.size() - 1);  // one line, whatever the names hold
    Require(ParseIsoTime(IsoTimeText(entry.when)) == entry.when);
    written += line;
  }
  const HistoryText reread = ParseHistory(written);
  Require(reread.damagedLines == 0);
  Require(reread.entries.size() == parsed.entries.size());
  for (size_t i = 0; i < parsed.entries.size(); ++i) {
    Require(reread.entries[i].when == parsed.entries[i].when);
    Require(SameSplit(reread.entries[i], parsed.entries[i]));
    Require(HistoryLine(reread.entries[i]) == HistoryLine(parsed.entries[i]));
  }

  // A cap of a few games: the newest entries are the ones that stay, and
  // a line that cannot be read never takes a game's place.
  const size_t cap = size % 5 + 1;
  if (const std::optional<std::string> capped = CapHistory(input, cap)) {
    const HistoryText kept = ParseHistory(*capped);
    Require(kept.entries.size() == cap);
    Require(kept.entries.size() <= parsed.entries.size());
    const size_t skipped = parsed.entries.size() - kept.entries.size();
    for (size_t i = 0; i < kept.entries.size(); ++i)
      Require(HistoryLine(kept.entries[i]) == HistoryLine(parsed.entries[skipped + i]));
  }
  return 0;
}
