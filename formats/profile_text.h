// How a stored value becomes the text a read returns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parivo {

// The longest text a read returns, in characters.
inline constexpr size_t kMaxReadCharacters = 1023;

// The value as UTF-8: taken as it is when it is UTF-8, otherwise read as
// Windows-1252 (what older copies of the program wrote); then cut to its
// first kMaxReadCharacters characters, never inside one.
std::string DecodeStoredValue(std::string_view raw);

// The first maxCharacters code points of a UTF-8 text.
std::string CutToCharacters(std::string_view utf8, size_t maxCharacters);

}  // namespace parivo
