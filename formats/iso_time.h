// Times in the plain-text line formats (the pick history, the results
// file): UTC to the second in one fixed ISO 8601 form,
// "2025-03-14T19:30:00Z".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace parivo {

// "2025-03-14T19:30:00Z".
std::string IsoTimeText(std::chrono::sys_seconds when);

// Reads the form IsoTimeText writes and no other: four-digit year, every
// field two digits, "T" and "Z" in place, a date that exists and a time of
// day up to 23:59:59.
std::optional<std::chrono::sys_seconds> ParseIsoTime(std::string_view text);

}  // namespace parivo
