/*
 * Checks that saving a report writes the pane's lines as one RTF document, replaces an older file
 * completely, and leaves the folder as it was when it fails. Successful saves call SaveReport
 * directly, so an exception fails the test, while refused ones go through SaveError and compare
 * the message. Two wordings are told apart: a file that cannot be created, and a stream that fails
 * once writing has begun. Folder listings taken after the saves reveal stray temporary files.
 */
#include "storage/report_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Braces are RTF syntax and the u-umlaut takes two bytes in UTF-8, so the second line needs more
// than plain copying.
const std::vector<std::string> kPane = {"EQUAL Teams", "Kim [1] ; J\xC3\xBCrgen {2}"};

// The marker returned on success matches no error text, so an unexpected save shows up as a
// readable mismatch.
std::string SaveError(const QString& path) {
  try {
    SaveReport(path, kPane);
  } catch (const Error& error) {
    return error.what();
  }
  return "<saved>";
}

class ReportFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
};

TEST_F(ReportFileTest, WritesTheSameDocumentWhateverTheExtension) {
  for (const char* name : {"teams.txt", "teams.asc", "teams.bin", "teams"}) {
    SaveReport(dir_.filePath(name), kPane);
    EXPECT_EQ(ReadFileBytes(dir_.filePath(name)), RtfDocument(kPane)) << name;
  }
}

TEST_F(ReportFileTest, ReplacesAnExistingFileWhole) {
  const QString path = dir_.filePath("teams.txt");
  // Far longer old content, so a tail left from it would break the comparison.
  WriteFileBytes(path, std::string(100000, 'x'));
  SaveReport(path, kPane);
  EXPECT_EQ(ReadFileBytes(path), RtfDocument(kPane));
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"teams.txt"});
}

// A name the file system refuses is a file that cannot be created, not a
// stream that failed, and nothing is left behind.
TEST_F(ReportFileTest, AFileThatCannotBeCreatedLeavesNothingBehind) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("a folder"));
  const struct {
    QString path;
    const char* reason;  // nullptr: the system's own words
  } refused[] = {
      {dir_.filePath("no such folder/teams.txt"), nullptr},
      {dir_.filePath("a folder"), "it is a folder"},
      {dir_.filePath(QString(300, u'n') + ".rtf"), nullptr},  // longer than a name may be
      {QString(), "the name is empty"},
  };
  for (const auto& c : refused) {
    const std::string expected = "Datei " + c.path.toStdString() + " kann nicht erstellt werden (";
    const std::string error = SaveError(c.path);
    if (c.reason) {
      EXPECT_EQ(error, expected + c.reason + ")");
    } else {
      // The system's wording varies, so only the start is compared: rfind with position 0 matches
      // nowhere but at the beginning.
      EXPECT_EQ(error.rfind(expected + "no new file can be made in its folder (", 0), 0u) << error;
    }
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"a folder"}) << c.path.toStdString();
  }
  EXPECT_TRUE(QFileInfo(dir_.filePath("a folder")).isDir());
  // A temporary file could also have been left inside the folder that was named as the target.
  EXPECT_EQ(FolderEntries(dir_.filePath("a folder")), QStringList());
}

TEST_F(ReportFileTest, AReadOnlyFileIsKept) {
  const QString path = dir_.filePath("\xC3\xA4rger.rtf");
  WriteFileBytes(path, "old report");
  // Only the file loses its write permission. On Unix a rename in the still writable folder could
  // replace it, so the save must look at the file's own permissions.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  EXPECT_EQ(SaveError(path),
            "Datei " + path.toStdString() + " kann nicht erstellt werden (the file is read-only)");
  EXPECT_EQ(ReadFileBytes(path), "old report");
  EXPECT_EQ(FolderEntries(dir_.path()).size(), 1);
}

TEST_F(ReportFileTest, AFailingWriteReportsTheStream) {
  // A device is written in place, not replaced; this one is always full.
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Opening this device succeeds and writing to it fails for lack of space, which leads to the
  // stream message instead of the creation one.
  EXPECT_EQ(SaveError("/dev/full"),
            "Das Speichern des Streams ist mi\xC3\x9Flungen (/dev/full: not all of it could be "
            "written)");
  EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

}  // namespace
}  // namespace parivo
