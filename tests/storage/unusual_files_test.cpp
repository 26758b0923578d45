// What stands at the settings path or the report path need not be a small
// regular file: a huge file, one whose reads never end, a FIFO, a folder.
// Loading must neither block nor run out of memory, and saving must destroy
// nothing it could not read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "storage/report_file.h"
#include "storage/settings_file.h"
#include "storage/settings_passes.h"
#include "storage_test_support.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class UnusualFileTest : public ::testing::Test {
 protected:
  QString SettingsPath() const { return dir_.filePath("pvsetup.ini"); }

  // A settings file of exactly the given size whose first key would rename
  // slot 1; the rest is one long note.
  static std::string SettingsOfSize(qint64 bytes) {
    std::string text = "[Playernames]\n1=Read whole\n[Notes]\nnote=";
    text.resize(static_cast<size_t>(bytes), 'n');
    return text;
  }

  QTemporaryDir dir_;
};

TEST_F(UnusualFileTest, ASettingsFileOfAtMost16MBIsReadAndOneByteMoreIsNot) {
  WriteFileBytes(SettingsPath(), SettingsOfSize(kMaxSettingsFileBytes));
  Roster roster;
  LoadSettings(roster, SettingsPath());
  EXPECT_EQ(roster.Name(1), "Read whole");

  const std::string tooLarge = SettingsOfSize(kMaxSettingsFileBytes + 1);
  WriteFileBytes(SettingsPath(), tooLarge);
  Roster defaults;
  EXPECT_EQ(LoadSettings(defaults, SettingsPath()), "larger than 16 MB");
  EXPECT_EQ(defaults.Name(1), Roster().Name(1));
  // The path as the system writes it: with backslashes on Windows.
  EXPECT_EQ(SettingsNotReadNote(SettingsPath(), "larger than 16 MB"),
            QDir::toNativeSeparators(SettingsPath()).toStdString() +
                ": settings file not read (larger than 16 MB); the roster starts from its "
                "defaults");

  // A save would lose what the file holds beyond the part it could read.
  try {
    SaveSettings(defaults, SettingsPath());
    FAIL() << "the save replaced a file it could not read";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(),
              testing::SettingsWriteError(
                  SettingsPath(), "it was not read (larger than 16 MB), so it is left as it is"));
  }
  EXPECT_TRUE(ReadFileBytes(SettingsPath()) == tooLarge);
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"pvsetup.ini"});
}

#ifdef Q_OS_UNIX

// Something other than a regular file at the settings path, and how to tell
// it is still there, unchanged, after a save.
struct SpecialCase {
  const char* label;
  std::function<bool(const QString& path)> make;
  std::function<bool(const QFileInfo& info)> unchanged;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.label; }

class SpecialSettingsFileTest : public UnusualFileTest,
                                public ::testing::WithParamInterface<SpecialCase> {};

// Each load returns at once with the defaults (no FIFO open waits for a
// writer, no endless read), and each save fails without touching it.
TEST_P(SpecialSettingsFileTest, LoadsTheDefaultsAndRefusesToReplaceIt) {
  ASSERT_TRUE(GetParam().make(SettingsPath()));
  Roster roster;
  EXPECT_EQ(LoadSettings(roster, SettingsPath()), "not a regular file");
  EXPECT_EQ(roster.Name(1), Roster().Name(1));
  EXPECT_EQ(roster.SelectedCategory(), RatingCategory::Shooter);

  roster.SetName(1, "Changed");
  try {
    SaveSettings(roster, SettingsPath());
    FAIL() << "the save went through";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(),
              testing::SettingsWriteError(
                  SettingsPath(), "it was not read (not a regular file), so it is left as it is"));
  }
  EXPECT_TRUE(GetParam().unchanged(QFileInfo(SettingsPath())));
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"pvsetup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialSettingsFileTest,
    ::testing::Values(
        SpecialCase{
            "a FIFO nobody writes",
            [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; },
            [](const QFileInfo& info) { return info.exists() && !info.isFile() && !info.isDir(); }},
        SpecialCase{"a symlink to /dev/zero, whose reads never end",
                    [](const QString& path) { return QFile::link("/dev/zero", path); },
                    [](const QFileInfo& info) { return info.symLinkTarget() == "/dev/zero"; }},
        SpecialCase{"a folder", [](const QString& path) { return QDir().mkdir(path); },
                    [](const QFileInfo& info) { return info.isDir(); }}));

TEST_F(UnusualFileTest, ASymlinkToARegularFileIsReadAndSavedThrough) {
  const QString real = dir_.filePath("real.ini");
  WriteFileBytes(real, "[Playernames]\n1=Linked\n");
  ASSERT_TRUE(QFile::link(real, SettingsPath()));
  Roster roster;
  LoadSettings(roster, SettingsPath());
  EXPECT_EQ(roster.Name(1), "Linked");
  roster.SetName(2, "Saved through the link");
  SaveSettings(roster, SettingsPath());
  EXPECT_TRUE(QFileInfo(SettingsPath()).isSymLink());
  Roster loaded;
  LoadSettings(loaded, real);
  EXPECT_EQ(loaded.Name(2), "Saved through the link");
}

// A report into a FIFO is written straight through when someone reads it,
// and refused at once when nobody does: nothing waits.
TEST_F(UnusualFileTest, AReportGoesIntoAFifoOnlyWhileSomeoneReadsIt) {
  const QString fifo = dir_.filePath("teams.fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0600), 0);
  const std::vector<std::string> pane = {"EQUAL Teams", "Kim {1}"};
  try {
    SaveReport(fifo, pane);
    FAIL() << "a FIFO without a reader took the report";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Datei " + fifo.toStdString() +
                  " kann nicht erstellt werden (it cannot be opened for writing, or nothing reads "
                  "from it)");
  }

  const int reader = ::open(QFile::encodeName(fifo), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  SaveReport(fifo, pane);  // smaller than the pipe's buffer: no wait
  std::string received(4096, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GT(got, 0);
  received.resize(static_cast<size_t>(got));
  EXPECT_EQ(received, RtfDocument(pane));
  EXPECT_FALSE(QFileInfo(fifo).isFile()) << "the FIFO was replaced";
}

#else

// FIFOs, /dev/zero and symlinks the way the cases above make them.
TEST_F(UnusualFileTest, SpecialFilesAtTheSettingsPath) {
  GTEST_SKIP() << "the FIFO, /dev/zero and symlink cases need a Unix system";
}

#endif  // Q_OS_UNIX

}  // namespace
}  // namespace parivo
