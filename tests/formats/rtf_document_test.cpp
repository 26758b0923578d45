/*
 * Compares the RTF made from UTF-8 lines with a stored reference, byte for byte, then looks for a
 * few fixed parts in a one-line document.
 */
#include "formats/rtf_document.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Binary mode keeps the stored line ends as they are. A file that cannot be opened gives a text
// with its name, so the comparison fails and shows which file is at fault.
std::string GoldenFile(const std::string& name) {
  std::ifstream file(std::string(PARIVO_FORMATS_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return file ? bytes.str() : "<cannot read " + name + ">";
}

TEST(RtfDocumentTest, EscapesEveryKindOfCharacter) {
  // One literal is split after \x9F because a hex escape would also take the e that follows.
  const std::vector<std::string> lines = {
      "EQUAL Teams",
      "",
      "{Kim} [2+] \\ C:\\path",
      "J\xC3\xBCrgen \xC3\x84rger Stra\xC3\x9F"
      "e \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D",
      "tab\there\tafter tab",
      "\xCE\xA9 \xE4\xB8\xAD \xEF\xBF\xBD",  // Omega, a CJK character, U+FFFD
      "pad \xF0\x9F\x8E\xAE end",            // U+1F3AE: a surrogate pair
      "C1 \xC2\x81 control \x01 del \x7F",
      "broken \xFF\xC3 bytes \xE2\x82",  // not UTF-8: kept as bytes
  };
  EXPECT_EQ(RtfDocument(lines), GoldenFile("escapes.rtf.ref"));
}

TEST(RtfDocumentTest, StartsWithTheRtfHeaderAndEndsTheGroup) {
  const std::string document = RtfDocument({"SEMI-EQUAL Teams"});
  // Searching backwards from position 0 can match only at the very start.
  EXPECT_EQ(document.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(document.find("Fixedsys"), std::string::npos);
  EXPECT_NE(document.find("\\red0\\green255\\blue0"), std::string::npos);
  EXPECT_NE(document.find("\\fs16 SEMI-EQUAL Teams\\par\n}"), std::string::npos);
}

}  // namespace
}  // namespace parivo
