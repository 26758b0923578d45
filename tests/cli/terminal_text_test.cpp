#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

// What a terminal gets in place of text from outside: what a process test
// cannot hand over (bytes that are no UTF-8) and the borders of each range.
TEST(TerminalTextTest, ControlCharactersAreShownNotObeyed) {
  struct Case {
    std::string text;
    std::string message;  // ShownText
    std::string pane;     // TerminalText
  };
  const Case cases[] = {
      {"Kim", "Kim", "Kim"},
      {"J\xC3\xBCrgen \xE2\x80\x99 \xF0\x9F\x8E\xB2", "J\xC3\xBCrgen \xE2\x80\x99 \xF0\x9F\x8E\xB2",
       "J\xC3\xBCrgen \xE2\x80\x99 \xF0\x9F\x8E\xB2"},
      {"a\nb\r\tc", "a\\nb\\r\\tc", "a\nb\\r\\tc"},
      {std::string("\0\x1f\x20\x7e\x7f", 5), "\\x00\\x1f \x7e\\x7f", "\\x00\\x1f \x7e\\x7f"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
      {"\x9B"
       "31m\xff\xC3",
       "\\x9b31m\\xff\\xc3", "\\x9b31m\\xff\\xc3"},
      {"C:\\Users\\kim", "C:\\Users\\kim", "C:\\Users\\kim"},
      // The bidirectional controls, which would turn the rest of a line
      // around, and their neighbours, which stay.
      {"Kim\xE2\x80\xAE"
       "evil\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9",
       "Kim\\u202eevil\\u202a\\u2066\\u2069", "Kim\\u202eevil\\u202a\\u2066\\u2069"},
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownText(c.text), c.message) << c.text;
    EXPECT_EQ(TerminalText(c.text), c.pane) << c.text;
  }
  // JSON keeps its own escapes and layout and stays JSON.
  EXPECT_EQ(TerminalJson("{\n  \"name\": \"K\\u001bim\x7f\xC2\x9B\xC3\xBC\"\n}\n"),
            "{\n  \"name\": \"K\\u001bim\\u007f\\u009b\xC3\xBC\"\n}\n");
  EXPECT_EQ(TerminalJson("\"\xE2\x80\xAE\""), "\"\\u202e\"");
}

}  // namespace
}  // namespace parivo
