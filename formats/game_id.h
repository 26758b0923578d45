// A kept game's name in the pick history and the results file: the time it
// was kept and a short hash of its history line, e.g.
// "20250314T193000Z-5e0c1a". Written and recognised here side by side, so
// that whatever one writes the other takes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace parivo {

// The game id of the history line `line` (as written, without its line
// break) kept at `when`.
std::string GameIdOf(std::chrono::sys_seconds when, std::string_view line);

// A game id as GameIdOf writes it: eight digits, "T", six digits, "Z-" and
// six lowercase hexadecimal digits.
bool IsGameId(std::string_view text);

}  // namespace parivo
