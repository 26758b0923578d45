#include "formats/profile_document.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(ProfileDocumentTest, SerializesAnyInputUnchanged) {
  for (const std::string& bytes :
       {std::string(), std::string("\n\n"), std::string("no newline at end"),
        std::string("\xEF\xBB\xBF[A]\r\nk=v\r\n"), std::string("[A\nk\n=\n;x=1\r\r\n"),
        std::string("a\0b=c\n", 6), std::string("\xff\xfe[\x80]\n")}) {
    EXPECT_EQ(ProfileDocument::Parse(bytes).Serialize(), bytes);
  }
}

TEST(ProfileDocumentTest, FindsValuesVerbatim) {
  const ProfileDocument document = ProfileDocument::Parse(
      "orphan=before any section\n"
      "; comment=not a key\n"
      "[Playernames]\n"
      "1=  Kim  \n"
      "  2 = \"quoted\" = ; # [x] {y}\r\n"
      "3=\n"
      "1=second copy\n"
      "[ playernames ]\n"
      "4=in a repeated section\n");
  EXPECT_EQ(document.Find("Playernames", "1"), "  Kim  ");
  EXPECT_EQ(document.Find("PLAYERNAMES", "2"), " \"quoted\" = ; # [x] {y}");
  EXPECT_EQ(document.Find("Playernames", "3"), "");            // present, empty
  EXPECT_EQ(document.Find("Playernames", "4"), std::nullopt);  // only the first section counts
  EXPECT_EQ(document.Find("Playernames", "5"), std::nullopt);
  EXPECT_EQ(document.Find("Other", "1"), std::nullopt);
  EXPECT_EQ(document.Find("", "orphan"), std::nullopt);
  EXPECT_EQ(document.Find("Playernames", "; comment"), std::nullopt);
}

TEST(ProfileDocumentTest, SetKeepsEveryOtherLineByteForByte) {
  ProfileDocument document = ProfileDocument::Parse(
      "; written by hand\r\n"
      "[Playerstats]\r\n"
      "1=3\r\n"
      "X-Unknown = keep me\r\n"
      "\r\n"
      "; trailing comment of the section\r\n"
      "[Extra]\r\n"
      "colour=green\r\n"
      "[Type]\r\n"
      "  shooter  =  1");
  document.Set("playerstats", "1", "7");
  document.Set("Playerstats", "2", "9");
  document.Set("Type", "Shooter", "0");
  document.Set("Playernames", "1", "Kim");
  EXPECT_EQ(document.Serialize(),
            "; written by hand\r\n"
            "[Playerstats]\r\n"
            "1=7\r\n"
            "X-Unknown = keep me\r\n"
            "2=9\r\n"
            "\r\n"
            "; trailing comment of the section\r\n"
            "[Extra]\r\n"
            "colour=green\r\n"
            "[Type]\r\n"
            "Shooter=0\r\n"
            "[Playernames]\r\n"
            "1=Kim\r\n");
}

TEST(ProfileDocumentTest, BuildsANewFileInWritingOrder) {
  ProfileDocument document;
  document.Set("B", "2", "x");
  document.Set("A", "1", "");
  document.Set("B", "1", "y");
  std::string expected = "[B]\n2=x\n1=y\n[A]\n1=\n";
#ifdef _WIN32
  // A new file on Windows gets Windows line ends.
  for (size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2) {
    expected.insert(at, 1, '\r');
  }
#endif
  EXPECT_EQ(document.Serialize(), expected);
}

TEST(ProfileDocumentTest, ALineBreakInAValueCannotForgeASectionOrKey) {
  ProfileDocument document;
  document.Set("Playernames", "1", "Kim\r\n[Type]\nOther=1\rStrategy=1");
  document.Set("Type", "Shooter", "1");
  const ProfileDocument reread = ProfileDocument::Parse(document.Serialize());
  EXPECT_EQ(reread.Find("Playernames", "1"), "Kim  [Type] Other=1 Strategy=1");
  EXPECT_EQ(reread.Find("Type", "Other"), std::nullopt);
  EXPECT_EQ(reread.Find("Type", "Strategy"), std::nullopt);
  EXPECT_EQ(reread.Find("Type", "Shooter"), "1");
}

// A file may end anywhere, even inside a header or in a bare CR. Whatever it
// held, the keys just set must read back as set once the text is written
// and parsed again, and every other key must keep its value.
TEST(ProfileDocumentTest, SetKeysReadBackWhateverTheFileEndedIn) {
  for (const std::string& before :
       {std::string("[Playernames\r"), std::string("[playerNAMES\r"), std::string("[Playernames"),
        std::string("[Playernames]\r"), std::string("\r"), std::string("[Type]\nOther=1\r"),
        std::string("[Playernames]\r\n1=old\r"), std::string("[Playernames]\n2=Rex\r"),
        std::string("[Playernames]\r\n2=Rex\r\n; cut\r")}) {
    SCOPED_TRACE(::testing::PrintToString(before));
    ProfileDocument document = ProfileDocument::Parse(before);
    const std::optional<std::string> otherBefore = document.Find("Type", "Other");
    document.Set("Playernames", "1", "Kim");
    document.Set("Type", "Shooter", "1");
    const ProfileDocument reread = ProfileDocument::Parse(document.Serialize());
    EXPECT_EQ(reread.Find("Playernames", "1"), "Kim");
    EXPECT_EQ(reread.Find("Type", "Shooter"), "1");
    EXPECT_EQ(reread.Find("Type", "Other"), otherBefore);
    EXPECT_EQ(reread.Find("Playernames", "2"), document.Find("Playernames", "2"));
  }
}

// A bare CR at the very end belongs to the last line, as CR LF would: a
// header or a value cut short there reads the same before and after a line
// is added behind it.
TEST(ProfileDocumentTest, ABareCrAtTheEndEndsTheLastLine) {
  const ProfileDocument cutHeader = ProfileDocument::Parse("[Playernames\r");
  ProfileDocument withKey = cutHeader;
  withKey.Set("Playernames", "1", "Kim");
  EXPECT_EQ(withKey.Serialize(), "[Playernames\r\n1=Kim\r\n");
  EXPECT_EQ(ProfileDocument::Parse("[Playernames]\n2=Rex\r").Find("Playernames", "2"), "Rex");
}

}  // namespace
}  // namespace parivo

namespace parivo {
namespace {

// Sections are found by name without a walk over every line: the lookup
// must follow lines inserted before a section and sections Set adds, and
// keep taking the first of two sections of one name.
TEST(ProfileDocumentTest, SectionsAreFoundAfterLinesMoveThem) {
  ProfileDocument document = ProfileDocument::Parse(
      "[A]\n"
      "k=1\n"
      "; end of A\n"
      "[ b ]\n"
      "x=1\n"
      "[B]\n"
      "x=second B\n");
  document.Set("A", "new", "2");  // moves both B headers down a line
  document.Set("c", "z", "3");    // a new section at the end
  document.Set("B", "y", "4");
  document.Set("C", "z", "5");
  document.Set("a", "k", "6");
  EXPECT_EQ(document.Find("B", "x"), "1");
  EXPECT_EQ(document.Find("b", "y"), "4");
  EXPECT_EQ(document.Find("C", "z"), "5");
  EXPECT_EQ(document.Serialize(),
            "[A]\n"
            "k=6\n"
            "new=2\n"
            "; end of A\n"
            "[ b ]\n"
            "x=1\n"
            "y=4\n"
            "[B]\n"
            "x=second B\n"
            "[c]\n"
            "z=5\n");

  // A copy is a document of its own.
  ProfileDocument copy = document;
  copy.Set("A", "k", "7");
  EXPECT_EQ(document.Find("A", "k"), "6");
  EXPECT_EQ(copy.Find("A", "k"), "7");
}

}  // namespace
}  // namespace parivo
