#include "cli/terminal_text.h"

#include <cstdio>

#include "formats/text_encoding.h"

namespace parivo {
namespace {

enum class Style { Message, Text, Json };

// C0, DEL and C1, and the bidirectional embeddings, overrides and isolates,
// which reorder what follows them on the line (a name could turn the rest
// of a message around).
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%0*x", digits, value);
  out.append(prefix).append(hex);
}

std::string Escaped(std::string_view text, Style style) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const std::optional<char32_t> c = NextCodePoint(text, pos);
    if (!c) {
      // Raw bytes only reach a JSON writer's output as valid UTF-8.
      AppendHex(out, "\\x", static_cast<unsigned char>(text[start]), 2);
      continue;
    }
    if (!IsControl(*c) || (*c == '\n' && style != Style::Message) ||
        (*c < 0x7F && style == Style::Json)) {
      out.append(text.substr(start, pos - start));
    } else if (style == Style::Json || *c > 0x7F) {
      AppendHex(out, "\\u", static_cast<unsigned>(*c), 4);
    } else if (*c == '\n') {
      out.append("\\n");
    } else if (*c == '\r') {
      out.append("\\r");
    } else if (*c == '\t') {
      out.append("\\t");
    } else {
      AppendHex(out, "\\x", static_cast<unsigned>(*c), 2);
    }
  }
  return out;
}

}  // namespace

std::string ShownText(std::string_view text) { return Escaped(text, Style::Message); }
std::string ToolMessage(std::string_view text) {
  return std::string(kToolMessagePrefix) + ShownText(text);
}
std::string TerminalText(std::string_view text) { return Escaped(text, Style::Text); }
std::string TerminalJson(std::string_view json) { return Escaped(json, Style::Json); }

}  // namespace parivo
