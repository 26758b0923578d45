// Digits in the plain-text line formats: numbers written in decimal with no
// sign, blank or other character in them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace parivo {

// The text is one or more of the digits 0 to 9 and nothing else.
bool AllDigits(std::string_view text);

// The number written in text[pos, pos + width), digits only; nothing when
// any character there is not a digit. The caller keeps the range inside
// the text and the width small enough for an int (nine digits at most).
std::optional<int> NumberAt(std::string_view text, size_t pos, size_t width);

}  // namespace parivo
