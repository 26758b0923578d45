// A writable settings file in a folder that takes no new file: no temporary
// file can be made beside it, so the save writes the file in place, and a
// failure midway puts the old content back.
//
// Root may write into any folder whatever its permission bits, so the
// folder here is a read-only tmpfs, and the file in it is a writable file
// bound onto it from elsewhere.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "core/error.h"
#include "scratch_mount.h"
#include "storage/settings_passes.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::ScratchMount;
using testing::WriteFileBytes;

class ReadOnlyFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("elsewhere"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("config"));
  }

  // The file the user can write, seen at Path() inside the read-only folder.
  QString Source() const { return dir_.filePath("elsewhere/pvsetup.ini"); }
  QString Folder() const { return dir_.filePath("config"); }
  QString Path() const { return Folder() + "/pvsetup.ini"; }

  // Mounts the folder and binds the source file into it; false (with the
  // reason in problem_) where the system refuses.
  bool MakeFolderReadOnly() {
    if (!folder_.MountTmpfs(Folder(), 64 * 1024)) return Refused(folder_);
    WriteFileBytes(Path(), "");
    if (!file_.BindFile(Source(), Path())) return Refused(file_);
    if (!folder_.MakeReadOnly()) return Refused(folder_);
    return true;
  }
  bool Refused(const ScratchMount& mount) {
    problem_ = mount.Problem();
    return false;
  }

  std::string SaveError(const Roster& roster) {
    try {
      SaveSettings(roster, Path());
    } catch (const Error& error) {
      return error.what();
    }
    return "<saved>";
  }

  QTemporaryDir dir_;
  ScratchMount source_;  // the source file's own small disk, where a test needs one
  ScratchMount folder_;
  ScratchMount file_;  // last: unmounted first
  std::string problem_;
};

#define SKIP_UNLESS_MOUNTED(made) \
  if (!(made))                    \
  GTEST_SKIP() << "cannot build a read-only folder here (" << problem_ << "); these tests need root"

TEST_F(ReadOnlyFolderTest, TheSaveWritesTheFileInPlace) {
  Roster roster;
  roster.SetName(1, "Kimberly-Anne Longname");
  WriteFileBytes(Source(), "; kept by hand\n");
  SaveSettings(roster, Source());
  SKIP_UNLESS_MOUNTED(MakeFolderReadOnly());
  const QStringList entriesBefore = FolderEntries(Folder());

  // Shorter than before: the file is cut to the new length.
  roster.SetName(1, "Kim");
  roster.SelectCategory(RatingCategory::Strategy);
  SaveSettings(roster, Path());

  const QString expected = dir_.filePath("expected.ini");
  WriteFileBytes(expected, "; kept by hand\n");
  SaveSettings(roster, expected);
  EXPECT_EQ(ReadFileBytes(Path()), ReadFileBytes(expected));
  EXPECT_EQ(FolderEntries(Folder()), entriesBefore);
  Roster loaded;
  LoadSettings(loaded, Path());
  EXPECT_EQ(loaded.Name(1), "Kim");
  EXPECT_EQ(loaded.SelectedCategory(), RatingCategory::Strategy);
}

TEST_F(ReadOnlyFolderTest, AFailedWriteInPlacePutsTheOldContentBack) {
  SKIP_UNLESS_MOUNTED(source_.MountTmpfs(dir_.filePath("elsewhere"), 64 * 1024) ||
                      Refused(source_));
  Roster roster;
  SaveSettings(roster, Source());  // under one page
  const std::string before = ReadFileBytes(Source());
  ASSERT_EQ(ScratchMount::FillLeaving(dir_.filePath("elsewhere"), 0), 0);
  SKIP_UNLESS_MOUNTED(MakeFolderReadOnly());

  // Longer than the page the file has: the write runs out of room midway.
  roster.SetName(1, std::string(6000, 'x'));
  EXPECT_EQ(SaveError(roster), "nach pvsetup.ini kann nicht geschrieben werden");
  EXPECT_EQ(ReadFileBytes(Path()), before);
  EXPECT_EQ(ReadFileBytes(Source()), before);
}

TEST_F(ReadOnlyFolderTest, ANewFileCannotBeMadeThere) {
  SKIP_UNLESS_MOUNTED(folder_.MountTmpfs(Folder(), 64 * 1024) || Refused(folder_));
  SKIP_UNLESS_MOUNTED(folder_.MakeReadOnly() || Refused(folder_));
  EXPECT_EQ(SaveError(Roster()), "nach pvsetup.ini kann nicht geschrieben werden");
  EXPECT_EQ(FolderEntries(Folder()), QStringList());
}

}  // namespace
}  // namespace parivo
