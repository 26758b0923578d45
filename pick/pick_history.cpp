#include "pick/pick_history.h"

#include <algorithm>

#include "pick/quoted_names.h"

namespace parivo {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

std::array<std::vector<std::string>, 2> SortedSides(const KeptSplit& split) {
  auto sides = split.sides;
  for (auto& side : sides) std::sort(side.begin(), side.end());
  if (sides[1] < sides[0]) std::swap(sides[0], sides[1]);
  return sides;
}

void AppendDigits(std::string& out, long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width)) out.append(width - digits.size(), '0');
  out.append(digits);
}

// The number written in text[pos, pos + width), digits only.
std::optional<int> NumberAt(std::string_view text, size_t pos, size_t width) {
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<KeptSplit> ParseHistoryLine(std::string_view line) {
  const auto tokens = SplitLineTokens(line);
  if (!tokens || tokens->empty() || (*tokens)[0].quoted) return std::nullopt;
  const auto when = ParseIsoTime((*tokens)[0].text);
  if (!when) return std::nullopt;
  KeptSplit split;
  split.when = *when;
  size_t side = 0;
  for (size_t i = 1; i < tokens->size(); ++i) {
    const LineToken& token = (*tokens)[i];
    if (!token.quoted) {
      if (token.text != "|" || side == 1) return std::nullopt;
      side = 1;
      continue;
    }
    split.sides[side].push_back(token.text);
  }
  if (side != 1 || split.sides[0].empty() || split.sides[1].empty()) return std::nullopt;
  for (auto& names : split.sides) std::sort(names.begin(), names.end());
  return split;
}

}  // namespace

std::string IsoTimeText(std::chrono::sys_seconds when) {
  const auto day = std::chrono::floor<days>(when);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss<seconds> time{when - day};
  std::string out;
  AppendDigits(out, static_cast<int>(date.year()), 4);
  out.push_back('-');
  AppendDigits(out, static_cast<unsigned>(date.month()), 2);
  out.push_back('-');
  AppendDigits(out, static_cast<unsigned>(date.day()), 2);
  out.push_back('T');
  AppendDigits(out, time.hours().count(), 2);
  out.push_back(':');
  AppendDigits(out, time.minutes().count(), 2);
  out.push_back(':');
  AppendDigits(out, time.seconds().count(), 2);
  out.push_back('Z');
  return out;
}

std::optional<std::chrono::sys_seconds> ParseIsoTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  const auto year = NumberAt(text, 0, 4), month = NumberAt(text, 5, 2), day = NumberAt(text, 8, 2);
  const auto hour = NumberAt(text, 11, 2), minute = NumberAt(text, 14, 2),
             second = NumberAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return std::chrono::sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

std::string HistoryLine(const KeptSplit& split) {
  const auto sides = SortedSides(split);
  std::string out = IsoTimeText(split.when);
  for (size_t side = 0; side < 2; ++side) {
    if (side == 1) out.append(" |");
    for (const std::string& name : sides[side]) {
      out.push_back(' ');
      AppendQuotedName(out, name);
    }
  }
  out.push_back('\n');
  return out;
}

HistoryText ParseHistory(std::string_view text) {
  HistoryText history;
  ForEachLine(text, [&](std::string_view rawLine) {
    const std::string_view line = TrimLine(rawLine);
    if (line.empty()) return;
    if (auto split = ParseHistoryLine(line)) {
      history.entries.push_back(std::move(*split));
    } else {
      ++history.damagedLines;
    }
  });
  return history;
}

std::string DamagedHistoryNote(int damagedLines) {
  if (damagedLines <= 0) return {};
  return "The pick history has " + std::to_string(damagedLines) +
         (damagedLines == 1 ? " line" : " lines") + " that could not be read; skipped";
}

std::vector<KeptSplit> RecentSplits(const std::vector<KeptSplit>& entries) {
  const size_t first = entries.size() > kRecentSplitCount ? entries.size() - kRecentSplitCount : 0;
  return {entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end()};
}

bool SameSplit(const KeptSplit& a, const KeptSplit& b) { return SortedSides(a) == SortedSides(b); }

std::optional<std::string> CapHistory(std::string_view text, size_t maxLines) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) {
    if (!TrimLine(line).empty()) lines.push_back(line);
  });
  if (lines.size() <= maxLines) return std::nullopt;
  std::string out;
  for (size_t i = lines.size() - maxLines; i < lines.size(); ++i) {
    out.append(lines[i]);
    out.push_back('\n');
  }
  return out;
}

}  // namespace parivo
