// The number conversion of the settings file: how a stored value becomes a
// signed 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace parivo {

// Leading blanks, then either an optional sign and decimal digits within the
// 32-bit range, or "$" and hexadecimal digits whose 32 bits are taken as a
// signed value. "0x"/"0X" at the start of a text longer than two characters
// counts as "$". Nothing may follow the last digit. Returns nothing when the
// text is not such a number.
std::optional<int32_t> ParseProfileInt(std::string_view text);

}  // namespace parivo
