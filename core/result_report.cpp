/*
 * Builds the text of a balancing run and adds its blocks to the panes. The TeamBlockWriter
 * constructor renders each active player's list item once; a report then reads the current teams
 * from the table as bit masks and, unless it is a repeat, joins those items and ratings into a
 * block. Each pane has its own PaneEnd, so a repeat in one is judged without regard to the other.
 */
#include "core/result_report.h"

#include <bit>
#include <charconv>

namespace parivo {
namespace {

constexpr std::string_view kPlayerListSeparator = "; ";
constexpr std::string_view kTeamListSeparator = ";  ";

void AppendItem(std::string& out, const tplayerstats& player, std::string_view separator) {
  out.append(player.name);
  out.append(" [");
  out.append(GradeText(player.rating));
  out.append("] ");
  out.append(separator);
}

void AppendNumber(std::string& out, int32_t value) {
  char digits[16];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

}  // namespace

std::string EqualHeader(RatingCategory category) {
  return std::string(CategoryKey(category)) + "-Teamplay Created EQUAL Teams, using Players:";
}

std::string SemiEqualHeader(RatingCategory category) {
  return std::string(CategoryKey(category)) + "-Teamplay Created SEMIEQUAL Teams, using Players:";
}

std::string PlayerListLine(const PlayerTable& players) {
  std::string line;
  for (const tplayerstats& p : players)
    if (p.active) AppendItem(line, p, kPlayerListSeparator);
  return line;
}

TeamBlockWriter::TeamBlockWriter(const PlayerTable& players, std::string_view playerList,
                                 ResultPane& equalPane, ResultPane& semiEqualPane)
    : players_(players),
      ends_{PaneEnd{&equalPane, std::string(playerList), {}, false},
            PaneEnd{&semiEqualPane, std::string(playerList), {}, false}} {
  for (size_t i = 0; i < players.size(); ++i) {
    // items_, ratings_ and the mask bits all use the table index, so the records must not change
    // places while the writer lives.
    if (!players[i].active) continue;
    AppendItem(items_[i], players[i], kTeamListSeparator);
    ratings_[i] = players[i].rating;
    activeMask_ |= 1u << i;
  }
}

void TeamBlockWriter::WriteEqualBlock(int32_t trial) {
  WriteBlock(ends_[0], trial, "Team Alpha: [", "Team Beta: [");
}

void TeamBlockWriter::WriteSemiEqualBlock(int32_t trial) {
  WriteBlock(ends_[1], trial, "Team Alpha [", "Team Beta [");
}

// The search reports each fair assignment several times in a row. While the
// pane still ends with the block written last, the same Beta players read
// the same, so most repeats are known without comparing text; anything else
// is compared with the pane's second-to-last line. A block is built only
// when it is going to be written.
void TeamBlockWriter::WriteBlock(PaneEnd& end, int32_t trial, std::string_view alphaLabel,
                                 std::string_view betaLabel) {
  const uint32_t betaMask = TeamMask(kBeta);
  // Equal masks settle it without text; the comparison also catches different players who read
  // alike, such as two of the same name and grade in swapped teams.
  const bool repeat = (end.endsWithBlock && end.blockBeta == betaMask) ||
                      BetaListReadsLike(betaMask, end.beforeLast);
  if (!repeat) {
    const uint32_t alphaMask = TeamMask(kAlpha);
    block_[0].assign("Trial# ");
    AppendNumber(block_[0], trial);
    block_[0].append(" - - - - - - - -");
    BuildTotalLine(block_[1], alphaLabel, Total(alphaMask));
    BuildTeamList(block_[2], alphaMask);
    BuildTotalLine(block_[3], betaLabel, Total(betaMask));
    BuildTeamList(block_[4], betaMask);
    block_[5].clear();

    // A refused line cuts the block short; the search goes on regardless.
    const size_t added = AddBlock(*end.pane);
    if (added > 0) {
      // After a single accepted line the pane's former last line is second to last, so it must
      // move over before end.last is replaced below.
      if (added == 1) {
        end.beforeLast.swap(end.last);
      } else {
        end.beforeLast.swap(block_[added - 2]);
      }
      end.last.swap(block_[added - 1]);
      // A cut block leaves this false, so the next report is judged by text alone and not by
      // blockBeta.
      end.endsWithBlock = added == kBlockLines;
      end.blockBeta = betaMask;
    }
  }
  end.pane->Refresh();
}

size_t TeamBlockWriter::AddBlock(ResultPane& pane) const {
  size_t added = 0;
  while (added < kBlockLines && pane.Add(block_[added])) ++added;
  return added;
}

// Players of the team at indexes 0 and 2 give binary 101, or 5; activeMask_ drops inactive records
// whatever team they carry.
uint32_t TeamBlockWriter::TeamMask(Team team) const {
  uint32_t mask = 0;
  for (size_t i = 0; i < players_.size(); ++i)
    mask |= static_cast<uint32_t>(players_[i].team == team) << i;
  return mask & activeMask_;
}

// Each step clears the lowest set bit: 5 becomes 4, then 0, adding ratings_[0] and ratings_[2]. An
// empty mask totals 0.
int32_t TeamBlockWriter::Total(uint32_t members) const {
  int32_t total = 0;
  for (; members != 0; members &= members - 1) total += ratings_[std::countr_zero(members)];
  return total;
}

// Walks the items in the order BuildTeamList joins them, so both must keep the same order.
// position never passes line.size(), so the subtraction cannot wrap, and the final check refuses a
// line with text left over.
bool TeamBlockWriter::BetaListReadsLike(uint32_t betaMask, std::string_view line) const {
  size_t position = 0;
  for (; betaMask != 0; betaMask &= betaMask - 1) {
    const std::string& item = items_[std::countr_zero(betaMask)];
    if (line.size() - position < item.size() || line.compare(position, item.size(), item) != 0)
      return false;
    position += item.size();
  }
  return position == line.size();
}

void TeamBlockWriter::BuildTeamList(std::string& line, uint32_t members) const {
  line.clear();
  for (; members != 0; members &= members - 1) line.append(items_[std::countr_zero(members)]);
}

void TeamBlockWriter::BuildTotalLine(std::string& line, std::string_view label, int32_t total) {
  line.assign(label);
  AppendNumber(line, total);
  line.append("] ");
}

}  // namespace parivo
