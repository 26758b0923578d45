/*
 * Checks how SettingsFile reads and writes INI text, on real files in a temporary folder. A
 * typical test puts raw bytes on disk, builds a store and compares the values it returns or the
 * bytes it leaves behind. The moment of construction matters: a store answers from the reading it
 * took then, so a file has to be written before the store that should see it. The last two tests
 * cover writes that fail, where an Error must come out and the disk must stay as it was.
 */
#include "storage/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/profile_document.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::AsNewFile;
using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class SettingsFileTest : public ::testing::Test {
 protected:
  QString FilePath() const { return dir_.filePath("pvsetup.ini"); }
  void WriteFile(const std::string& bytes) { WriteFileBytes(FilePath(), bytes); }
  // Each call makes a new store and so a new reading, which lets a test change the file between
  // two calls.
  SettingsFile Store() const { return SettingsFile(FilePath()); }

  QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, ReadsTheDefaultOnlyWhenTheKeyIsAbsent) {
  EXPECT_EQ(Store().ReadText("Playernames", "1", "fallback"), "fallback");  // no file
  WriteFile("[Playernames]\n1=\n2=Kim\n");
  EXPECT_EQ(Store().ReadText("Playernames", "1", "fallback"), "");
  EXPECT_EQ(Store().ReadText("Playernames", "2", "fallback"), "Kim");
  EXPECT_EQ(Store().ReadText("Playernames", "3", "fallback"), "fallback");
  EXPECT_EQ(Store().ReadText("Type", "2", "fallback"), "fallback");
}

TEST_F(SettingsFileTest, CutsALongValueToItsFirst1023Characters) {
  WriteFile("[N]\nascii=" + std::string(1500, 'a') + "\numlauts=" + [] {
    std::string text;
    for (int i = 0; i < 1500; ++i) text += "\xC3\xA4";  // ä, two bytes each
    return text;
  }() + "\n");
  // The limit counts characters, not bytes: 1023 of the two-byte ä make 2046 bytes, and the last
  // two must still form a whole ä.
  EXPECT_EQ(Store().ReadText("N", "ascii", ""), std::string(1023, 'a'));
  const std::string umlauts = Store().ReadText("N", "umlauts", "");
  EXPECT_EQ(umlauts.size(), 2u * 1023u);
  EXPECT_EQ(umlauts.substr(umlauts.size() - 2), "\xC3\xA4");
}

TEST_F(SettingsFileTest, ReadsAnOldWindows1252ValueAsItsCharacters) {
  // The encoding is settled value by value: key 1 holds bytes that are not valid UTF-8 and is
  // converted, so 0xFC becomes C3 BC, while key 2 in the same file is valid UTF-8 and stays. The
  // literal is split before "ber" because b and e are hex digits and would otherwise join the
  // escape.
  WriteFile(
      "[Playernames]\n1=M\xFC"
      "ller \x80 \x93quoted\x94\n2=\xC3\xBC"
      "ber\n");
  EXPECT_EQ(Store().ReadText("Playernames", "1", ""),
            "M\xC3\xBCller \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(Store().ReadText("Playernames", "2", ""),
            "\xC3\xBC"
            "ber");  // UTF-8 stays
}

TEST_F(SettingsFileTest, ReadsFlagsAsNonZeroNumbers) {
  WriteFile("[F]\na=2\nb=-1\nc=0x10\nd=0\ne=0x0\nf=yes\ng=true\nh=\n");
  // Running with both fallbacks tells a parsed value from a default: with true alone, a=2 would
  // pass even if it were never read.
  for (bool fallback : {false, true}) {
    SCOPED_TRACE(fallback);
    EXPECT_TRUE(Store().ReadFlag("F", "a", fallback));
    EXPECT_TRUE(Store().ReadFlag("F", "b", fallback));
    EXPECT_TRUE(Store().ReadFlag("F", "c", fallback));
    EXPECT_FALSE(Store().ReadFlag("F", "d", fallback));
    EXPECT_FALSE(Store().ReadFlag("F", "e", fallback));
    for (const char* notANumber : {"f", "g", "h", "absent"}) {
      EXPECT_EQ(Store().ReadFlag("F", notANumber, fallback), fallback) << notANumber;
    }
  }
}

TEST_F(SettingsFileTest, WritesCreateTheFolderAndTheFile) {
  SettingsFile store(dir_.filePath("new/folder/pvsetup.ini"));
  store.WriteAll({{"S", "n", "-5"}, {"S", "f", "1"}, {"S", "t", ""}});
  EXPECT_EQ(ReadFileBytes(store.Path()), AsNewFile("[S]\nn=-5\nf=1\nt=\n"));
  EXPECT_EQ(store.ReadInt("S", "n", 0), -5);
  EXPECT_EQ(store.ReadText("S", "t", "fallback"), "");  // an empty value is kept, not removed
}

// One pass reads the file once: every key comes from that one reading, and
// the pass's writes go onto it.
TEST_F(SettingsFileTest, AnswersEveryKeyFromTheOneReadingWhenItWasMade) {
  WriteFile("[S]\na=1\n");
  SettingsFile store = Store();
  WriteFile("[S]\na=2\nb=3\n");
  EXPECT_EQ(store.ReadInt("S", "a", 0), 1);
  EXPECT_EQ(store.ReadInt("S", "b", 0), 0);
  store.WriteAll({{"S", "c", "4"}});
  // a=2 and b=3 are gone, because the write puts out the store's own reading plus the new key and
  // does not merge with the file as it is now.
  EXPECT_EQ(ReadFileBytes(FilePath()), "[S]\na=1\nc=4\n");
  EXPECT_EQ(store.ReadInt("S", "c", 0), 4);
}

TEST_F(SettingsFileTest, ANewFileGetsThePlatformsLineEndsAnExistingFileKeepsItsOwn) {
#ifdef Q_OS_WIN
  const std::string newFile = "[S]\r\nk=v\r\n";
#else
  const std::string newFile = "[S]\nk=v\n";
#endif
  struct Case {
    const char* label;
    std::optional<std::string> before;
    std::string after;
  };
  const Case cases[] = {
      {"no file", std::nullopt, newFile},
      {"LF", "[S]\na=1\n", "[S]\na=1\nk=v\n"},
      {"CR LF", "[S]\r\na=1\r\n", "[S]\r\na=1\r\nk=v\r\n"},
      {"LF, last line open", "[T]\na=1", "[T]\na=1\n[S]\nk=v\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QFile::remove(FilePath());
    if (c.before) WriteFile(*c.before);
    Store().WriteAll({{"S", "k", "v"}});
    EXPECT_EQ(ReadFileBytes(FilePath()), c.after);
  }
}

TEST_F(SettingsFileTest, AReadOnlyFileIsNotReplaced) {
  const std::string before = "[S]\nn=1\n";
  WriteFile(before);
  ASSERT_TRUE(QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::ReadGroup));
  // An unchanged listing afterwards shows that the failed write left no temporary file beside the
  // original.
  const QStringList entriesBefore = FolderEntries(dir_.path());
  try {
    Store().WriteAll({{"S", "n", "2"}});
    FAIL() << "the write went through";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), testing::SettingsWriteError(FilePath(), "the file is read-only"));
  }
  EXPECT_EQ(ReadFileBytes(FilePath()), before);
  EXPECT_EQ(FolderEntries(dir_.path()), entriesBefore);
  EXPECT_EQ(QFileInfo(FilePath()).permissions() & QFile::WriteOwner, 0);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeFailsWithTheBareFileName) {
  // A regular file stands where a folder is needed, so making the folder fails whatever rights the
  // user has.
  WriteFileBytes(dir_.filePath("blocker"), "a file, not a folder");
  SettingsFile store(dir_.filePath("blocker/other.ini"));
  try {
    store.WriteAll({{"S", "k", "v"}});
    FAIL() << "the write went through";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), testing::SettingsWriteError(dir_.filePath("blocker/other.ini"),
                                                        "its folder cannot be created"));
  }
  EXPECT_EQ(ReadFileBytes(dir_.filePath("blocker")), "a file, not a folder");
}

}  // namespace
}  // namespace parivo
