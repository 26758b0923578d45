#include "formats/game_id.h"

#include <cstdint>

#include "formats/iso_time.h"
#include "formats/line_digits.h"

namespace parivo {
namespace {

bool AllHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string GameIdOf(std::chrono::sys_seconds when, std::string_view line) {
  // FNV-1a over the line: short, stable on every platform, and enough to
  // tell apart two splits kept in the same second.
  uint32_t hash = 2166136261u;
  for (const char c : line) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  std::string time = IsoTimeText(when);
  std::erase(time, '-');
  std::erase(time, ':');
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = time + "-";
  for (int shift = 20; shift >= 0; shift -= 4) id.push_back(kHex[(hash >> shift) & 0xF]);
  return id;
}

bool IsGameId(std::string_view text) {
  // 20250314T193000Z-5e0c1a
  if (text.size() != 23 || text[8] != 'T' || text[15] != 'Z' || text[16] != '-') return false;
  return AllDigits(text.substr(0, 8)) && AllDigits(text.substr(9, 6)) && AllHex(text.substr(17));
}

}  // namespace parivo
