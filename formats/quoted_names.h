// Names written into a line of plain text so that any name reads back
// exactly: each one in double quotes, with a double quote or a backslash
// inside it preceded by a backslash, and a line feed or carriage return
// written as \n or \r so that a name never breaks its line. Used by the
// pick history and the pick rules file, whose names may hold blanks, quotes
// and separators, and by the results file for its words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parivo {

void AppendQuotedName(std::string& out, std::string_view name);

// One piece of a line: a quoted name (unescaped) or a bare word.
struct LineToken {
  bool quoted = false;
  std::string text;
};

// Splits a line at blanks and tabs into quoted names and bare words.
// Returns nothing for a line that cannot be read: an unterminated quote, a
// backslash before anything but a quote, a backslash, n or r, or a closing
// quote followed directly by another character.
std::optional<std::vector<LineToken>> SplitLineTokens(std::string_view line);

// Strips blanks and tabs at both ends, and a carriage return left by a
// file saved with Windows line ends.
std::string_view TrimLine(std::string_view line);

// Calls the function with each line of the text, without its line break.
// A last line without a line break counts too.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      fn(text.substr(start));
      return;
    }
    fn(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace parivo
