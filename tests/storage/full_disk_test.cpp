// Saving onto a file system that is full: on a small tmpfs filled to the
// last page, every save must notice that its bytes did not all arrive and
// leave the old file byte for byte as it was.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "scratch_mount.h"
#include "storage/report_file.h"
#include "storage/settings_passes.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::ScratchMount;
using testing::WriteFileBytes;

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("disk"));
    if (!mount_.MountTmpfs(Disk(), 256 * 1024)) {
      GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << mount_.Problem()
                   << "); these tests need root";
    }
  }

  QString Disk() const { return dir_.filePath("disk"); }
  QString DiskFile(const char* name) const { return Disk() + "/" + name; }

  // Fills the disk, leaving freeBytes, and says how much is left.
  void Fill(qint64 freeBytes) {
    const qint64 left = ScratchMount::FillLeaving(Disk(), freeBytes);
    ASSERT_GE(left, 0) << "cannot fill the disk";
    ASSERT_LE(left, freeBytes + 4096);
  }
  void MakeRoom() { ASSERT_TRUE(QFile::remove(DiskFile("filler"))); }

  QTemporaryDir dir_;
  ScratchMount mount_;  // after dir_: unmounted before the folder goes
};

// How much the file held and how much room the disk has left. Qt buffers
// writes up to 16 KB, so a file below that size failed unseen inside the
// buffer; above it the write itself failed.
struct DiskCase {
  const char* label;
  size_t fileBytes;  // at least this, with notes kept by hand
  qint64 freeBytes;
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.label; }

const DiskCase kDiskCases[] = {
    {"the window's own file, no page free", 0, 0},
    {"10 KB, within Qt's buffer, one page free", 10 * 1024, 4096},
    {"40 KB, beyond Qt's buffer, one page free", 40 * 1024, 4096},
};

std::string Notes(size_t bytes) {
  std::string notes = "[Notes]\n";
  for (int n = 0; notes.size() < bytes; ++n)
    notes += "line" + std::to_string(n) + "=kept as it is\n";
  return notes;
}

class FullDiskSettingsTest : public FullDiskTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(FullDiskSettingsTest, ASaveThatDoesNotFitLeavesTheFileAsItWas) {
  const QString path = DiskFile("pvsetup.ini");
  Roster roster;
  WriteFileBytes(path, Notes(GetParam().fileBytes));
  SaveSettings(roster, path);
  const std::string before = ReadFileBytes(path);
  Fill(GetParam().freeBytes);
  const QStringList entriesBefore = FolderEntries(Disk());

  roster.SetName(1, "Changed at close");
  try {
    SaveSettings(roster, path);
    FAIL() << "the save went through onto a full disk";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "nach pvsetup.ini kann nicht geschrieben werden");
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(FolderEntries(Disk()), entriesBefore);

  // With room again, the same save goes through.
  MakeRoom();
  SaveSettings(roster, path);
  Roster loaded;
  LoadSettings(loaded, path);
  EXPECT_EQ(loaded.Name(1), "Changed at close");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskSettingsTest, ::testing::ValuesIn(kDiskCases));

class FullDiskReportTest : public FullDiskTest, public ::testing::WithParamInterface<DiskCase> {};

std::vector<std::string> PaneOf(size_t bytes) {
  std::vector<std::string> lines = {"EQUAL Teams"};
  for (size_t size = 0; size < bytes; size += 40)
    lines.push_back("Team Alpha: Kim, Juno, Rex   Total: 42");
  return lines;
}

std::string SaveError(const QString& path, const std::vector<std::string>& lines) {
  try {
    SaveReport(path, lines);
  } catch (const Error& error) {
    return error.what();
  }
  return "<saved>";
}

TEST_P(FullDiskReportTest, ASaveThatDoesNotFitKeepsTheOldReport) {
  const QString path = DiskFile("teams.rtf");
  const std::vector<std::string> pane = PaneOf(GetParam().fileBytes);
  WriteFileBytes(path, "the report saved last time");
  Fill(GetParam().freeBytes);
  const QStringList entriesBefore = FolderEntries(Disk());

  EXPECT_EQ(SaveError(path, pane), "Das Speichern des Streams ist mi\xC3\x9Flungen");
  EXPECT_EQ(ReadFileBytes(path), "the report saved last time");
  EXPECT_EQ(FolderEntries(Disk()), entriesBefore);

  // A new report leaves no file behind either.
  EXPECT_EQ(SaveError(DiskFile("new.rtf"), pane), "Das Speichern des Streams ist mi\xC3\x9Flungen");
  EXPECT_EQ(FolderEntries(Disk()), entriesBefore);

  MakeRoom();
  SaveReport(path, pane);
  EXPECT_EQ(ReadFileBytes(path), RtfDocument(pane));
}

// Here the sizes are those of the document, not of the settings file.
INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskReportTest, ::testing::ValuesIn(kDiskCases));

}  // namespace
}  // namespace parivo
