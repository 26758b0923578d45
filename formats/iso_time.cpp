/*
 * Converts between a UTC time in whole seconds and its ISO text. Writing splits the time into a
 * calendar date and a time of day; reading checks length and punctuation, then the digits, then
 * the ranges, and adds the parts up again.
 */
#include "formats/iso_time.h"

#include "formats/line_digits.h"

namespace parivo {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Pads with zeros but never shortens: 7 at width 2 gives "07", while a longer number keeps all its
// digits.
void AppendDigits(std::string& out, long value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width)) out.append(width - digits.size(), '0');
  out.append(digits);
}

}  // namespace

std::string IsoTimeText(std::chrono::sys_seconds when) {
  // floor goes to the earlier day even before 1970, so the rest is never negative: one second
  // before the epoch gives 1969-12-31 and 23:59:59.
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
  // Has to come before the conversion below, which would carry 2023-02-29 over to March 1 instead
  // of refusing it. A leap second written as 60 is refused too.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return std::chrono::sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

}  // namespace parivo
