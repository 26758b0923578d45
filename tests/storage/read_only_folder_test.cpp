// A writable settings file in a folder that takes no new file: no temporary
// file can be made beside it, so the save writes the file in place, and a
// failure midway puts the old content back.
//
// Root may write into any folder whatever its permission bits, so the
// folder here is a read-only tmpfs, and the file in it is a writable file
// bound onto it from elsewhere.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/error.h"
#include "pick/pick_history.h"
#include "scratch_mount.h"
#include "storage/in_place_save.h"
#include "storage/pick_files.h"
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
  EXPECT_EQ(SaveError(roster),
            testing::SettingsWriteError(
                Path(),
                "no new file can be made in its folder (Read-only file system); writing it in "
                "place failed (a full disk, or the file changed since it was read), and the text "
                "before is kept"));
  EXPECT_EQ(ReadFileBytes(Path()), before);
  EXPECT_EQ(ReadFileBytes(Source()), before);
}

TEST_F(ReadOnlyFolderTest, ANewFileCannotBeMadeThere) {
  SKIP_UNLESS_MOUNTED(folder_.MountTmpfs(Folder(), 64 * 1024) || Refused(folder_));
  SKIP_UNLESS_MOUNTED(folder_.MakeReadOnly() || Refused(folder_));
  EXPECT_EQ(SaveError(Roster()),
            testing::SettingsWriteError(
                Path(), "no new file can be made in its folder (Read-only file system)"));
  EXPECT_EQ(FolderEntries(Folder()), QStringList());
}

// A history at its cap in a state folder that takes no new file: the lock
// file cannot be made, so programs take turns through the history itself,
// which then cannot be trimmed; the pick is kept and the caller hears why.
TEST_F(ReadOnlyFolderTest, AHistoryThatCannotBeTrimmedSaysSo) {
  KeptSplit split;
  split.sides[0] = {"Kim"};
  split.sides[1] = {"Rex"};
  std::string lines;
  for (int i = 0; i < static_cast<int>(kHistoryLineCap); ++i) {
    split.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000 + i * 60}};
    lines += HistoryLine(split);
  }
  const QString source = dir_.filePath("elsewhere/pickhistory.txt");
  WriteFileBytes(source, lines);
  const QString path = Folder() + "/pickhistory.txt";
  SKIP_UNLESS_MOUNTED(folder_.MountTmpfs(Folder(), 64 * 1024) || Refused(folder_));
  WriteFileBytes(path, "");
  SKIP_UNLESS_MOUNTED(file_.BindFile(source, path) || Refused(file_));
  SKIP_UNLESS_MOUNTED(folder_.MakeReadOnly() || Refused(folder_));

  split.when += std::chrono::hours{24};
  EXPECT_EQ(AppendPickHistory(path, HistoryLine(split)),
            "The lock file " + path.toStdString() +
                ".lock cannot be used (Read-only file system); let this user make files in " +
                Folder().toStdString() +
                ". Until then programs take turns through the pick history itself, which is "
                "not trimmed meanwhile");
  EXPECT_EQ(ParseHistory(ReadFileBytes(source)).entries.size(), kHistoryLineCap + 1);
}

// The file as an in-place save killed at some moment leaves it, after the
// record of the save was stored; what a start then reads and leaves.
struct KillCase {
  const char* moment;
  bool newLonger;  // the new text longer than the old
  std::string (*file)(const std::string& oldText, const std::string& newText);
  bool whole;     // the file holds the old or the new text whole
  bool readsNew;  // the file holds the new text whole; otherwise the old one comes back
};

// Where the two texts first differ: a kill before it leaves the old text.
size_t FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.moment; }

class InterruptedSaveTest : public ::testing::TestWithParam<KillCase> {
 protected:
  QString Path() const { return dir_.filePath("pvsetup.ini"); }

  // The bytes a save of a roster with these names writes.
  std::string SavedBytes(const std::string& first, const std::string& second) {
    const QString scratch = dir_.filePath("scratch.ini");
    QFile::remove(scratch);
    Roster roster;
    roster.SetName(1, first);
    roster.SetName(2, second);
    SaveSettings(roster, scratch);
    return ReadFileBytes(scratch);
  }

  QTemporaryDir dir_;
};

TEST_P(InterruptedSaveTest, TheNextStartReadsAWholeTextAndPutsTheOldOneBack) {
  const KillCase& c = GetParam();
  const std::string shortText = SavedBytes("Short", "");
  const std::string longText = SavedBytes("Long", std::string(300, 'l'));
  const std::string& oldText = c.newLonger ? shortText : longText;
  const std::string& newText = c.newLonger ? longText : shortText;
  const std::string oldName = c.newLonger ? "Short" : "Long";
  const std::string newName = c.newLonger ? "Long" : "Short";
  ASSERT_TRUE(StoreInPlaceSaveRecord(Path(), oldText, newText));
  const std::string killed = c.file(oldText, newText);
  WriteFileBytes(Path(), killed);
  const QString record = InPlaceSaveRecordPath(Path());
  ASSERT_TRUE(QFileInfo::exists(record));

  // The text tool only reads: it reads the old text and changes nothing.
  if (!c.whole) {
    Roster read;
    EXPECT_EQ(LoadSettings(read, Path()), std::nullopt);
    EXPECT_EQ(read.Name(1), oldName);
    EXPECT_EQ(ReadFileBytes(Path()), killed);
    EXPECT_TRUE(QFileInfo::exists(record));
  }

  // The window's start puts the old text back.
  EXPECT_EQ(RestoreInterruptedSettingsSave(Path()).outcome,
            c.whole ? SaveRecovery::Outcome::NotNeeded : SaveRecovery::Outcome::PutBack);
  Roster loaded;
  EXPECT_EQ(LoadSettings(loaded, Path()), std::nullopt);
  EXPECT_EQ(loaded.Name(1), c.readsNew ? newName : oldName);
  EXPECT_EQ(ReadFileBytes(Path()), c.readsNew ? newText : oldText);
  EXPECT_FALSE(QFileInfo::exists(record)) << "the record outlived the save";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedSaveTest,
    ::testing::Values(
        KillCase{"before the file was touched", true,
                 [](const std::string& oldText, const std::string&) { return oldText; }, true,
                 false},
        KillCase{"after the new text was written whole", true,
                 [](const std::string&, const std::string& newText) { return newText; }, true,
                 true},
        KillCase{"with the new text cut off at the old length", true,
                 [](const std::string& oldText, const std::string& newText) {
                   return newText.substr(0, oldText.size());
                 },
                 false, false},
        KillCase{"in the middle of the new text", true,
                 [](const std::string& oldText, const std::string& newText) {
                   const size_t at = FirstDifference(oldText, newText) + 3;
                   return newText.substr(0, at) + oldText.substr(at);
                 },
                 false, false},
        KillCase{"before a shorter new text was cut to its length", false,
                 [](const std::string& oldText, const std::string& newText) {
                   return newText + oldText.substr(newText.size());
                 },
                 false, false}));

// A finished in-place save leaves no record behind, and a later save by
// renaming (the folder writable again) is not undone by an old record.
TEST_F(ReadOnlyFolderTest, AFinishedSaveInPlaceLeavesNoRecord) {
  Roster roster;
  SaveSettings(roster, Source());
  SKIP_UNLESS_MOUNTED(MakeFolderReadOnly());
  roster.SetName(1, "In place");
  SaveSettings(roster, Path());
  EXPECT_FALSE(QFileInfo::exists(InPlaceSaveRecordPath(Path())));
  Roster loaded;
  LoadSettings(loaded, Path());
  EXPECT_EQ(loaded.Name(1), "In place");
}

#ifdef Q_OS_UNIX

// Where pvsetup.ini is a symlink, the folder that must take the new file is
// the real file's: the save follows the link, replaces the real file or
// writes it in place, and leaves the link a link.
struct LinkCase {
  const char* name;
  bool link;                // pvsetup.ini links to a file in another folder
  bool pathFolderReadOnly;  // the folder holding pvsetup.ini takes no new file
  bool fileFolderReadOnly;  // the folder holding the real file takes no new file
  bool inPlace;             // expected: the real file written in place, not replaced
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SettingsSaveCaseTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  QString PathFolder() const { return dir_.filePath("config"); }
  QString FileFolder() const { return GetParam().link ? dir_.filePath("real") : PathFolder(); }
  QString Path() const { return PathFolder() + "/pvsetup.ini"; }
  QString File() const { return FileFolder() + "/pvsetup.ini"; }

  static ino_t Inode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
  }

  QTemporaryDir dir_;
  ScratchMount pathMount_;
  ScratchMount fileMount_;
  ScratchMount bound_;  // last: unmounted first
};

TEST_P(SettingsSaveCaseTest, TheSaveFollowsTheLinkAndKeepsIt) {
  const LinkCase& c = GetParam();
  ASSERT_TRUE(dir_.isValid());
  for (const char* folder : {"config", "real", "elsewhere"})
    ASSERT_TRUE(QDir(dir_.path()).mkdir(folder));
  Roster roster;
  roster.SetName(1, "Before");
  const QString source = dir_.filePath("elsewhere/pvsetup.ini");
  SaveSettings(roster, source);
  const std::string before = ReadFileBytes(source);

  const auto skip = [](const ScratchMount& mount) {
    return "cannot build a read-only folder here (" + mount.Problem() + "); this case needs root";
  };
  const bool sameMount = c.pathFolderReadOnly && c.fileFolderReadOnly && !c.link;
  if (c.pathFolderReadOnly && !pathMount_.MountTmpfs(PathFolder(), 64 * 1024)) {
    GTEST_SKIP() << skip(pathMount_);
  }
  if (c.fileFolderReadOnly && !sameMount && !fileMount_.MountTmpfs(FileFolder(), 64 * 1024)) {
    GTEST_SKIP() << skip(fileMount_);
  }
  if (c.fileFolderReadOnly) {
    // A writable file the user may change, in a folder that takes no new one.
    WriteFileBytes(File(), "");
    if (!bound_.BindFile(source, File())) {
      GTEST_SKIP() << skip(bound_);
    }
  } else {
    WriteFileBytes(File(), before);
  }
  if (c.link) {
    ASSERT_TRUE(QFile::link(File(), Path()));
  }
  if (c.pathFolderReadOnly && !pathMount_.MakeReadOnly()) {
    GTEST_SKIP() << skip(pathMount_);
  }
  if (c.fileFolderReadOnly && !sameMount && !fileMount_.MakeReadOnly()) {
    GTEST_SKIP() << skip(fileMount_);
  }
  const QStringList pathEntries = FolderEntries(PathFolder());
  const QStringList fileEntries = FolderEntries(FileFolder());
  const ino_t inode = Inode(File());

  roster.SetName(1, "After");
  ASSERT_NO_THROW(SaveSettings(roster, Path()));

  EXPECT_EQ(QFileInfo(Path()).isSymLink(), c.link);
  EXPECT_EQ(Inode(File()) == inode, c.inPlace) << "written in place or replaced";
  Roster loaded;
  EXPECT_EQ(LoadSettings(loaded, Path()), std::nullopt);
  EXPECT_EQ(loaded.Name(1), "After");
  EXPECT_NE(ReadFileBytes(File()), before);
  EXPECT_EQ(FolderEntries(PathFolder()), pathEntries);
  EXPECT_EQ(FolderEntries(FileFolder()), fileEntries);
  EXPECT_FALSE(QFileInfo::exists(InPlaceSaveRecordPath(Path())));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsSaveCaseTest,
    ::testing::Values(
        LinkCase{"a plain file", false, false, false, false},
        LinkCase{"a symlink", true, false, false, false},
        LinkCase{"a symlink into a read-only folder", true, false, true, true},
        LinkCase{"a file in a read-only folder", false, true, true, true},
        LinkCase{"a symlink in a read-only folder into a writable one", true, true, false, false},
        LinkCase{"a symlink in a read-only folder into a read-only one", true, true, true, true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

#endif  // Q_OS_UNIX

}  // namespace
}  // namespace parivo
