/*
 * Checks ParseProfileInt against tables of texts, each paired with the number it must give or with
 * nothing where it must be refused. One parameterised test does the comparing and the two
 * instantiations feed it, so a new case is a new row, not a new test.
 */
#include "formats/profile_number.h"

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace parivo {
namespace {

struct NumberCase {
  std::string text;
  std::optional<int32_t> expected;  // nothing: not a number
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. The quotes make stray blanks visible in a failing case.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ProfileNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProfileNumberTest, ConvertsOrRefuses) {
  EXPECT_EQ(ParseProfileInt(GetParam().text), GetParam().expected);
}

constexpr std::nullopt_t kNotANumber = std::nullopt;

// Blanks in front are skipped, but a tab or a blank behind is refused. A value past either end of
// int32_t is refused, not wrapped or clamped: 2147483647 passes, 2147483648 does not.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ProfileNumberTest,
    ::testing::Values(NumberCase{"20", 20}, NumberCase{"-4", -4}, NumberCase{"+7", 7},
                      NumberCase{"0", 0}, NumberCase{"-0", 0}, NumberCase{"007", 7},
                      NumberCase{"   12", 12}, NumberCase{"2147483647", INT32_MAX},
                      NumberCase{"-2147483648", INT32_MIN}, NumberCase{"2147483648", kNotANumber},
                      NumberCase{"-2147483649", kNotANumber},
                      NumberCase{"99999999999999999999999", kNotANumber},
                      NumberCase{"12abc", kNotANumber}, NumberCase{"1.5", kNotANumber},
                      NumberCase{"12 ", kNotANumber}, NumberCase{"\t12", kNotANumber},
                      NumberCase{"- 5", kNotANumber}, NumberCase{"--5", kNotANumber},
                      NumberCase{"+", kNotANumber}, NumberCase{"-", kNotANumber},
                      NumberCase{"", kNotANumber}, NumberCase{"   ", kNotANumber},
                      NumberCase{"yes", kNotANumber}, NumberCase{"true", kNotANumber}));

// The digits give a 32-bit pattern, so $80000000 reads as INT32_MIN and $FFFFFFFF as -1. The value
// sets the limit, not the digit count: $000000000F is 15, while $100000000 needs a 33rd bit and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ProfileNumberTest,
    ::testing::Values(NumberCase{"$c", 12}, NumberCase{"0x0C", 12}, NumberCase{"0X0c", 12},
                      NumberCase{"0x10", 16}, NumberCase{"0x0", 0}, NumberCase{"  $1F", 31},
                      NumberCase{"$7FFFFFFF", INT32_MAX}, NumberCase{"$80000000", INT32_MIN},
                      NumberCase{"$FFFFFFFF", -1}, NumberCase{"0xffffffff", -1},
                      NumberCase{"$000000000F", 15}, NumberCase{"$100000000", kNotANumber},
                      NumberCase{"0x", kNotANumber}, NumberCase{"$", kNotANumber},
                      NumberCase{"-$5", kNotANumber}, NumberCase{"+$5", kNotANumber},
                      NumberCase{"$ 5", kNotANumber}, NumberCase{"$5 ", kNotANumber},
                      NumberCase{"$G", kNotANumber}, NumberCase{"0x-5", kNotANumber},
                      // Only a leading "0x" counts: after a blank it is plain text.
                      NumberCase{" 0x1F", kNotANumber}, NumberCase{"00x1F", kNotANumber},
                      NumberCase{"x1F", kNotANumber}));

}  // namespace
}  // namespace parivo
