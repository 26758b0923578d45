#include "formats/line_digits.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Only the ASCII digits count: a sign, a blank, a letter or a digit of
// another script makes the word something else.
TEST(LineDigits, AllDigitsTakesOnlyPlainDigits) {
  const std::pair<std::string_view, bool> cases[] = {
      {"0", true},   {"007", true},  {"123456789", true}, {"", false},
      {"-1", false}, {"+1", false},  {" 1", false},       {"1 ", false},
      {"1a", false}, {"1.5", false}, {"\xd9\xa1", false},  // ARABIC-INDIC DIGIT ONE
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(AllDigits(text), expected) << text;
}

TEST(LineDigits, NumberAtReadsOnlyItsRange) {
  const std::string_view text = "2025-03-14";
  EXPECT_EQ(NumberAt(text, 0, 4), 2025);
  EXPECT_EQ(NumberAt(text, 5, 2), 3);
  EXPECT_EQ(NumberAt(text, 8, 2), 14);
  EXPECT_EQ(NumberAt(text, 3, 2), std::nullopt) << "the range holds the '-'";
  EXPECT_EQ(NumberAt("999999999", 0, 9), 999999999);
  EXPECT_EQ(NumberAt("12", 0, 0), 0) << "an empty range is the caller's to refuse";
}

}  // namespace
}  // namespace parivo
