#include "formats/rtf_document.h"

#include <cstdint>
#include <cstdio>

#include "formats/text_encoding.h"

namespace parivo {
namespace {

// Font 0 is Fixedsys (a fixed-pitch family, so readers without it pick
// another fixed-pitch font); colour 1 is lime; \fs counts half points.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0"
    "{\\fonttbl{\\f0\\fmodern\\fcharset0 Fixedsys;}}\n"
    "{\\colortbl ;\\red0\\green255\\blue0;}\n"
    "\\uc1\\pard\\cf1\\f0\\fs16 ";

void AppendByteEscape(std::string& out, unsigned char byte) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\'%02x", byte);
  out.append(hex);
}

// \uN takes a signed 16-bit number; "?" is what readers without Unicode show.
void AppendUnicodeEscape(std::string& out, char32_t unit) {
  out.append("\\u");
  out.append(std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit))));
  out.push_back('?');
}

void AppendCharacter(std::string& out, char32_t c) {
  if (c == '\\' || c == '{' || c == '}') {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
  } else if (c == '\t') {
    out.append("\\tab ");
  } else if (c < 0x20 || c == 0x7F) {
    AppendByteEscape(out, static_cast<unsigned char>(c));
  } else if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (auto byte = UnicodeToWindows1252(c)) {
    AppendByteEscape(out, *byte);
  } else if (c > 0xFFFF) {
    const char32_t offset = c - 0x10000;
    AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
    AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
  } else {
    AppendUnicodeEscape(out, c);
  }
}

}  // namespace

std::string RtfDocument(const std::vector<std::string>& lines) {
  std::string out(kHeader);
  for (const std::string& line : lines) {
    size_t pos = 0;
    while (pos < line.size()) {
      const size_t start = pos;
      if (auto c = NextCodePoint(line, pos)) {
        AppendCharacter(out, *c);
      } else {
        // Not UTF-8: keep the byte itself rather than lose or guess it.
        AppendByteEscape(out, static_cast<unsigned char>(line[start]));
      }
    }
    out.append("\\par\n");
  }
  out.append("}\n");
  return out;
}

}  // namespace parivo
