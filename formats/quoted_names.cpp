#include "formats/quoted_names.h"

namespace parivo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void AppendQuotedName(std::string& out, std::string_view name) {
  out.push_back('"');
  for (const char c : name) {
    if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
  }
  out.push_back('"');
}

std::optional<std::vector<LineToken>> SplitLineTokens(std::string_view line) {
  std::vector<LineToken> tokens;
  size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) return tokens;
    LineToken token;
    if (line[pos] == '"') {
      token.quoted = true;
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (pos == line.size()) return std::nullopt;
          const char escaped = line[pos++];
          if (escaped == 'n') {
            token.text.push_back('\n');
          } else if (escaped == 'r') {
            token.text.push_back('\r');
          } else if (escaped == '"' || escaped == '\\') {
            token.text.push_back(escaped);
          } else {
            return std::nullopt;
          }
        } else {
          token.text.push_back(c);
        }
      }
      if (!closed) return std::nullopt;
      if (pos < line.size() && !IsBlank(line[pos])) return std::nullopt;
    } else {
      const size_t start = pos;
      while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '"') ++pos;
      if (pos < line.size() && line[pos] == '"') return std::nullopt;  // word"name"
      token.text.assign(line.substr(start, pos - start));
    }
    tokens.push_back(std::move(token));
  }
}

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

}  // namespace parivo
