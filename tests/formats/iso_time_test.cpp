#include "formats/iso_time.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace parivo {
namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;
using namespace std::chrono_literals;

TEST(IsoTime, WritesAndReadsBackEachTime) {
  const std::pair<sys_seconds, const char*> cases[] = {
      {sys_seconds{0s}, "1970-01-01T00:00:00Z"},
      {sys_seconds{-1s}, "1969-12-31T23:59:59Z"},
      {sys_seconds{1s}, "1970-01-01T00:00:01Z"},
      {sys_days{2024y / 2 / 29} + 7h + 5min + 3s, "2024-02-29T07:05:03Z"},
      {sys_days{2000y / 2 / 29} + 12h, "2000-02-29T12:00:00Z"},
      {sys_days{2025y / 3 / 14} + 19h + 30min, "2025-03-14T19:30:00Z"},
      {sys_days{2025y / 12 / 31} + 23h + 59min + 59s, "2025-12-31T23:59:59Z"},
      {sys_seconds{2147483647s}, "2038-01-19T03:14:07Z"},
      {sys_seconds{2147483648s}, "2038-01-19T03:14:08Z"},
      {sys_days{0y / 1 / 1}, "0000-01-01T00:00:00Z"},
      {sys_days{999y / 6 / 1}, "0999-06-01T00:00:00Z"},
      {sys_days{9999y / 12 / 31} + 23h + 59min + 59s, "9999-12-31T23:59:59Z"},
  };
  for (const auto& [when, text] : cases) {
    EXPECT_EQ(IsoTimeText(when), text);
    EXPECT_EQ(ParseIsoTime(text), when) << text;
  }
}

TEST(IsoTime, RefusesEveryOtherForm) {
  const char* refused[] = {
      "",
      "2024-02-29T07:05:03",        // no Z
      "2024-02-29T07:05:03z",       // a lowercase z
      "2024-02-29t07:05:03Z",       // a lowercase t
      "2024-02-29 07:05:03Z",       // a blank for the T
      "2024-02-29T07:05:03+00:00",  // an offset
      "2024-02-29T07:05:03.5Z",     // a fraction
      "2024-02-29T07:05:6aZ",       // a letter in the seconds
      "2024-2-29T07:05:03Z",        // a one-digit month
      "24-02-29T07:05:03Z",         // a two-digit year
      "+024-02-29T07:05:03Z",       // a sign
      "-001-01-01T00:00:00Z",       // a year before zero
      " 2024-02-29T07:05:03Z",      // a blank before
      "2024-02-29T07:05:03Z ",      // a blank after
      "2024/02/29T07:05:03Z",       // other separators
      "2023-02-29T07:05:03Z",       // no leap day that year
      "1900-02-29T07:05:03Z",       // nor in 1900
      "2024-04-31T07:05:03Z",       // April has 30 days
      "2024-00-10T07:05:03Z",       // month 0
      "2024-13-10T07:05:03Z",       // month 13
      "2024-01-00T07:05:03Z",       // day 0
      "2024-01-32T07:05:03Z",       // day 32
      "2024-01-10T24:00:00Z",       // hour 24
      "2024-01-10T23:60:00Z",       // minute 60
      "2016-12-31T23:59:60Z",       // a leap second
  };
  for (const char* text : refused) EXPECT_EQ(ParseIsoTime(text), std::nullopt) << text;
}

}  // namespace
}  // namespace parivo
