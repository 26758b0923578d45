#include "formats/game_id.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;
using namespace std::chrono_literals;

// Ids already in users' results files: the hash must never change.
TEST(GameId, AnIdStaysTheSameForTheSameLine) {
  EXPECT_EQ(GameIdOf(sys_days{2025y / 3 / 14} + 19h + 30min,
                     "2025-03-14T19:30:00Z \"Juno\" \"Kim\" \"Rex\" | \"Moss\" \"Nova\" \"Zed\""),
            "20250314T193000Z-2f7b3c");
  EXPECT_EQ(GameIdOf(sys_seconds{0s}, ""), "19700101T000000Z-1c9dc5");
  EXPECT_NE(GameIdOf(sys_seconds{0s}, "a"), GameIdOf(sys_seconds{0s}, "b"));
}

TEST(GameId, EveryIdWrittenIsRecognised) {
  const sys_seconds times[] = {
      sys_seconds{0s},
      sys_seconds{-1s},
      sys_days{2025y / 3 / 14} + 19h + 30min,
      sys_days{2024y / 2 / 29} + 23h + 59min + 59s,
      sys_days{0y / 1 / 1},
      sys_days{9999y / 12 / 31} + 23h + 59min + 59s,
  };
  std::vector<std::string> lines = {"", "x", "2025-03-14T19:30:00Z \"Kim\" | \"Rex\"",
                                    "M\xC3\xBCller \xF0\x9F\x8E\xB2", std::string(5000, 'z')};
  std::mt19937 random(20250314);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 80);
  for (int i = 0; i < 2000; ++i) {
    std::string line(static_cast<size_t>(length(random)), '\0');
    for (char& c : line) c = static_cast<char>(byte(random));
    lines.push_back(std::move(line));
  }
  for (const sys_seconds when : times) {
    for (const std::string& line : lines) {
      const std::string id = GameIdOf(when, line);
      ASSERT_TRUE(IsGameId(id)) << id;
    }
  }
}

TEST(GameId, RefusesWhatIsNoGameId) {
  const char* refused[] = {
      "",
      "20250314T193000Z-5e0c1",    // a hex digit short
      "20250314T193000Z-5e0c1a0",  // one too many
      "20250314T193000Z-5E0C1A",   // uppercase hex
      "20250314T193000Z-5e0c1g",   // not hex
      "20250314T193000Z_5e0c1a",   // no dash
      "20250314t193000Z-5e0c1a",   // a lowercase t
      "20250314T193000z-5e0c1a",   // a lowercase z
      "2025031AT193000Z-5e0c1a",   // a letter in the date
      "20250314T19300aZ-5e0c1a",   // a letter in the time
      "+0250314T193000Z-5e0c1a",   // a sign
      "2025-03-14T19:30:00Z",      // an ISO time
      " 20250314T193000Z-5e0c1a",  // a blank before
      "20250314T193000Z-5e0c1a ",  // a blank after
      "20250314T1930000-5e0c1a",   // a digit for the Z
      "20250314 193000Z-5e0c1a",   // a blank for the T
  };
  for (const char* text : refused) EXPECT_FALSE(IsGameId(text)) << text;
  EXPECT_TRUE(IsGameId("20250314T193000Z-5e0c1a"));
}

}  // namespace
}  // namespace parivo
