#include "core/result_report.h"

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

std::string TeamList(const PlayerTable& players, int32_t team) {
  std::string line;
  for (const tplayerstats& p : players)
    if (p.active && p.team == team) AppendItem(line, p, kTeamListSeparator);
  return line;
}

TeamBlockWriter::TeamBlockWriter(const PlayerTable& players, ResultPane& equalPane,
                                 ResultPane& semiEqualPane)
    : players_(players), equalPane_(equalPane), semiEqualPane_(semiEqualPane) {
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].active) AppendItem(items_[i], players[i], kTeamListSeparator);
}

void TeamBlockWriter::WriteEqualBlock(int32_t trial) {
  WriteBlock(equalPane_, trial, "Team Alpha: [", "Team Beta: [");
}

void TeamBlockWriter::WriteSemiEqualBlock(int32_t trial) {
  WriteBlock(semiEqualPane_, trial, "Team Alpha [", "Team Beta [");
}

// Most reports repeat the block just written, so the Beta list is compared
// in place first and the block is built only when it is new.
void TeamBlockWriter::WriteBlock(ResultPane& pane, int32_t trial, std::string_view alphaLabel,
                                 std::string_view betaLabel) {
  const int32_t count = pane.Count();
  const bool repeat = count >= 2 && BetaListReadsLike(pane.Line(count - 2));
  if (!repeat) {
    // A refused line cuts the block short; the search goes on regardless.
    [&] {
      line_.assign("Trial# ");
      AppendNumber(line_, trial);
      line_.append(" - - - - - - - -");
      if (!pane.Add(line_)) return;
      BuildTotalLine(alphaLabel, AlphaTotal(players_));
      if (!pane.Add(line_)) return;
      BuildTeamList(kAlpha);
      if (!pane.Add(line_)) return;
      BuildTotalLine(betaLabel, BetaTotal(players_));
      if (!pane.Add(line_)) return;
      BuildTeamList(kBeta);
      if (!pane.Add(line_)) return;
      (void)pane.Add({});
    }();
  }
  pane.Refresh();
}

bool TeamBlockWriter::BetaListReadsLike(std::string_view line) const {
  size_t position = 0;
  for (size_t i = 0; i < players_.size(); ++i) {
    if (items_[i].empty() || players_[i].team != kBeta) continue;
    const std::string& item = items_[i];
    if (line.size() - position < item.size() || line.compare(position, item.size(), item) != 0)
      return false;
    position += item.size();
  }
  return position == line.size();
}

void TeamBlockWriter::BuildTeamList(int32_t team) {
  line_.clear();
  for (size_t i = 0; i < players_.size(); ++i)
    if (!items_[i].empty() && players_[i].team == team) line_.append(items_[i]);
}

void TeamBlockWriter::BuildTotalLine(std::string_view label, int32_t total) {
  line_.assign(label);
  AppendNumber(line_, total);
  line_.append("] ");
}

}  // namespace parivo
