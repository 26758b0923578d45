// Character helpers shared by the settings file and the report document:
// stepping through UTF-8 and the Windows-1252 code page, without a codec
// library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parivo {

// Decodes the code point starting at text[pos] and advances pos past it.
// Returns nothing, and advances pos by one byte, when the bytes there are
// not well-formed UTF-8 (stray or missing continuation bytes, overlong
// forms, surrogates, values above U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& pos);

bool IsValidUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

// The character a Windows-1252 byte stands for. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same number, as Windows does.
char32_t Windows1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a character above 127, if the code page has one.
std::optional<unsigned char> UnicodeToWindows1252(char32_t codePoint);

// Every byte read as Windows-1252, returned as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace parivo
