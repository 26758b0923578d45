#include "formats/profile_text.h"

#include "formats/text_encoding.h"

namespace parivo {

std::string CutToCharacters(std::string_view utf8, size_t maxCharacters) {
  size_t pos = 0;
  for (size_t count = 0; count < maxCharacters && pos < utf8.size(); ++count) {
    NextCodePoint(utf8, pos);
  }
  return std::string(utf8.substr(0, pos));
}

std::string DecodeStoredValue(std::string_view raw) {
  if (IsValidUtf8(raw)) return CutToCharacters(raw, kMaxReadCharacters);
  return CutToCharacters(Windows1252ToUtf8(raw), kMaxReadCharacters);
}

}  // namespace parivo
