#include "formats/quoted_names.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Names as users type them into a roster, and what a file edited by hand
// may hold: each is written into a line between bare words and read back.
const std::vector<std::string> kNames = {
    "Kim",
    "",
    " ",
    "Juno and Moss",
    "\tTab\t",
    "\"",
    "say \"hi\"",
    "\\",
    "back\\slash\\",
    "\\n is not a line feed",
    "\\\"",
    "line\nfeed",
    "\n",
    "carriage\rreturn",
    "\r\n",
    "ends in a return\r",
    "a\" \"b",
    "a | b",
    "key=value",
    "M\xC3\xBCller",
    "\xE6\x9D\xB1\xE4\xBA\xAC",
    "\xF0\x9F\x8E\xB2 dice",
    "\xFF\xFE not UTF-8",
};

TEST(QuotedNames, EveryNameReadsBackExactlyFromItsLine) {
  for (const std::string& name : kNames) {
    std::string line = "before ";
    AppendQuotedName(line, name);
    line += " after";
    EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << "a name never breaks its line";
    const auto tokens = SplitLineTokens(line);
    ASSERT_TRUE(tokens.has_value()) << line;
    ASSERT_EQ(tokens->size(), 3u) << line;
    EXPECT_FALSE((*tokens)[0].quoted);
    EXPECT_EQ((*tokens)[0].text, "before");
    EXPECT_TRUE((*tokens)[1].quoted);
    EXPECT_EQ((*tokens)[1].text, name) << line;
    EXPECT_EQ((*tokens)[2].text, "after");
  }
}

// Many names in a file, one line each, with Unix or Windows line ends:
// every line is found, trimmed and split back to its name.
TEST(QuotedNames, AFileOfNamedLinesReadsBackInOrder) {
  std::string text;
  for (size_t i = 0; i < kNames.size(); ++i) {
    text += "  ";
    AppendQuotedName(text, kNames[i]);
    text += i % 2 == 0 ? " \r\n" : "\t\n";
  }
  text.pop_back();  // the last line without its line feed still counts
  std::vector<std::string> read;
  ForEachLine(text, [&](std::string_view raw) {
    const auto tokens = SplitLineTokens(TrimLine(raw));
    ASSERT_TRUE(tokens && tokens->size() == 1) << raw;
    read.push_back((*tokens)[0].text);
  });
  EXPECT_EQ(read, kNames);
}

TEST(QuotedNames, SplitsAtBlanksAndTabs) {
  const auto tokens = SplitLineTokens("  one\t\"two words\"  three\t");
  ASSERT_TRUE(tokens.has_value());
  ASSERT_EQ(tokens->size(), 3u);
  EXPECT_EQ((*tokens)[0].text, "one");
  EXPECT_EQ((*tokens)[1].text, "two words");
  EXPECT_TRUE((*tokens)[1].quoted);
  EXPECT_EQ((*tokens)[2].text, "three");
  EXPECT_TRUE(SplitLineTokens("")->empty());
  EXPECT_TRUE(SplitLineTokens(" \t ")->empty());
  const auto empty = SplitLineTokens("\"\"");
  ASSERT_TRUE(empty && empty->size() == 1);
  EXPECT_TRUE((*empty)[0].quoted && (*empty)[0].text.empty());
}

TEST(QuotedNames, RefusesALineItCannotReadWhole) {
  const char* unreadable[] = {
      "\"open",        // no closing quote
      "\"ends in\\",   // a backslash at the end
      "\"a\\x\"",      // an escape of something else
      "\"a\\t\"",      // a tab is written as it is, not escaped
      "\"a\"b",        // a word glued to a name
      "\"a\"\"b\"",    // two names glued together
      "word\"name\"",  // a name glued to a word
      "ok \"a\\\"",    // the escaped quote does not close the name
  };
  for (const char* line : unreadable) EXPECT_EQ(SplitLineTokens(line), std::nullopt) << line;
}

TEST(QuotedNames, TrimLineStripsBlanksAndAWindowsLineEnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"  x  ", "x"},        {"x\r", "x"},   {"\tx \r", "x"}, {" \t\r", ""},
      {"\"a \" ", "\"a \""}, {"a b", "a b"}, {"\rx", "\rx"},  {"", ""},
  };
  for (const auto& [line, trimmed] : cases) EXPECT_EQ(TrimLine(line), trimmed) << line;
}

}  // namespace
}  // namespace parivo
