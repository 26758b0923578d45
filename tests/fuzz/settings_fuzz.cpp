// libFuzzer target for everything that reads text written by someone else:
// the profile parser, the number conversion, the value decoding, and the
// report document. Aborts when a property that must hold for any input fails.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "formats/profile_document.h"
#include "formats/profile_number.h"
#include "formats/profile_text.h"
#include "formats/rtf_document.h"
#include "formats/text_encoding.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

struct SavedKey {
  std::string section;
  std::string key;
  std::string value;
};

// The keys a settings save writes, in its order, with values cut from the
// input (made one line, as a save stores them).
std::vector<SavedKey> SaveOrder(std::string_view input) {
  std::vector<SavedKey> keys;
  auto value = [&](size_t n) {
    return parivo::OneLineValue(input.empty() ? input : input.substr(n % input.size(), 12));
  };
  for (int n = 1; n <= 48; ++n)
    keys.push_back({"Playerstats", std::to_string(n), value(keys.size())});
  for (const char* section : {"Playeractives", "Playernames"}) {
    for (int n = 1; n <= 16; ++n) keys.push_back({section, std::to_string(n), value(keys.size())});
  }
  for (const char* key : {"Other", "Shooter", "Strategy"})
    keys.push_back({"Type", key, value(keys.size())});
  return keys;
}

size_t CodePointCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size(); ++count) parivo::NextCodePoint(utf8, pos);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace parivo;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // Every int32 written in decimal reads back as itself.
  if (size >= 4) {
    int32_t value;
    std::memcpy(&value, data, sizeof value);
    Require(ParseProfileInt(std::to_string(value)) == value);
  }
  ParseProfileInt(input);

  // Parsing keeps every byte; a write stays one line and reads back.
  ProfileDocument document = ProfileDocument::Parse(input);
  Require(document.Serialize() == input);
  document.Set("Playernames", "1", input);
  const ProfileDocument reread = ProfileDocument::Parse(document.Serialize());
  Require(reread.Find("Playernames", "1") == OneLineValue(input));

  // A save of all 83 keys onto whatever the file held reads back as saved.
  const std::vector<SavedKey> keys = SaveOrder(input);
  ProfileDocument saved = ProfileDocument::Parse(input);
  for (const SavedKey& key : keys) saved.Set(key.section, key.key, key.value);
  const ProfileDocument loaded = ProfileDocument::Parse(saved.Serialize());
  for (const SavedKey& key : keys) Require(loaded.Find(key.section, key.key) == key.value);

  // A read returns UTF-8 of at most 1023 characters.
  const std::string decoded = DecodeStoredValue(input);
  Require(IsValidUtf8(decoded));
  Require(CodePointCount(decoded) <= kMaxReadCharacters);

  // The report document is plain 7-bit text whatever the lines hold.
  for (char c : RtfDocument({std::string(input), std::string(decoded)})) {
    Require(static_cast<unsigned char>(c) < 0x80);
  }
  return 0;
}
