#include "storage/pick_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "scratch_mount.h"
#include "storage_test_support.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace parivo {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;
using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

KeptSplit Split(int minute, std::vector<std::string> alpha, std::vector<std::string> beta) {
  KeptSplit split;
  split.when = sys_days{2025y / 3 / 14} + 19h + std::chrono::minutes{minute};
  split.sides = {std::move(alpha), std::move(beta)};
  return split;
}

// A path as messages show it.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

#ifdef Q_OS_UNIX
bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
#endif

std::optional<std::string> AppendError(const QString& path, const KeptSplit& split) {
  try {
    AppendPickHistory(path, split);
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

std::optional<std::string> SaveRulesError(const QString& path, const NamedRules& rules) {
  try {
    SavePickRules(path, rules);
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

NamedRules SomeRules() {
  NamedRules rules;
  rules.together = {{"Kim", "Rex \"the wall\""}, {"Juno", "Moss", "Nova"}};
  rules.apart = {{"Zed", "Pix"}};
  rules.sizes = TeamSizes::Any;
  return rules;
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    // Newest first, so a variable set twice ends as it was before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, value] = *it;
      if (value) {
        qputenv(name.c_str(), *value);
      } else {
        qunsetenv(name.c_str());
      }
    }
  }
  void Set(const char* name, const std::optional<QByteArray>& value) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                  ? std::optional<QByteArray>(qgetenv(name))
                                  : std::nullopt);
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

#ifdef Q_OS_UNIX
TEST(PickFilePathsTest, AbsoluteXdgFoldersAreUsedAndOthersFallBackToHome) {
  struct Case {
    std::optional<QByteArray> value;
    bool usesValue;
  };
  const Case cases[] = {{QByteArray("/srv/x"), true},
                        {std::nullopt, false},
                        {QByteArray(""), false},
                        {QByteArray("relative/x"), false},
                        {QByteArray("./x"), false}};
  for (const Case& c : cases) {
    ScopedEnvironment env;
    env.Set("XDG_STATE_HOME", c.value);
    env.Set("XDG_CONFIG_HOME", c.value);
    const QString home = QDir::homePath();
    const std::string shown = c.value ? c.value->toStdString() : "<unset>";
    EXPECT_EQ(PickHistoryPath(), (c.usesValue ? QString("/srv/x") : home + "/.local/state") +
                                     "/parivo/pickhistory.txt")
        << shown;
    EXPECT_EQ(PickRulesPath(),
              (c.usesValue ? QString("/srv/x") : home + "/.config") + "/parivo/pickrules.ini")
        << shown;
  }
}
#endif

#ifdef Q_OS_WIN
// Both files sit beside pvsetup.ini, in %LOCALAPPDATA%\parivo, which the
// variable can point elsewhere (Windows writes it with backslashes).
TEST(PickFilePathsTest, BothLiveInTheLocalApplicationDataFolder) {
  QTemporaryDir folder;
  ScopedEnvironment env;
  env.Set("LOCALAPPDATA", QDir::toNativeSeparators(folder.path()).toUtf8());
  EXPECT_EQ(PickHistoryPath(), folder.path() + "/parivo/pickhistory.txt");
  EXPECT_EQ(PickRulesPath(), folder.path() + "/parivo/pickrules.ini");
  env.Set("LOCALAPPDATA", std::nullopt);
  EXPECT_TRUE(PickRulesPath().endsWith("/AppData/Local/parivo/pickrules.ini", Qt::CaseInsensitive))
      << PickRulesPath().toStdString();
}
#endif

class PickFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PickFilesTest, KeptSplitsAreAppendedAndReadBack) {
  const QString path = Path("state/parivo/pickhistory.txt");  // folders made as needed
  EXPECT_TRUE(LoadPickHistory(path).entries.empty());
  EXPECT_TRUE(LoadPickHistory(path).note.empty());

  const KeptSplit first = Split(0, {"Kim", "Rex"}, {"Juno", "Moss"});
  const KeptSplit second = Split(5, {"Kim", "\"Q\" | x\ny"}, {"Juno", "Kim"});
  EXPECT_EQ(AppendError(path, first), std::nullopt);
  EXPECT_EQ(AppendError(path, second), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path), HistoryLine(first) + HistoryLine(second));

  const LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  ASSERT_EQ(loaded.entries.size(), 2u);
  EXPECT_TRUE(SameSplit(loaded.entries[0], first));
  EXPECT_TRUE(SameSplit(loaded.entries[1], second));
  EXPECT_EQ(loaded.entries[1].when, second.when);
}

TEST_F(PickFilesTest, ALastLineWithoutLineBreakIsNotGluedToTheNext) {
  const QString path = Path("pickhistory.txt");
  const KeptSplit first = Split(0, {"Kim"}, {"Rex"}), second = Split(1, {"Juno"}, {"Moss"});
  std::string edited = HistoryLine(first);
  edited.pop_back();
  WriteFileBytes(path, edited);
  ASSERT_EQ(AppendError(path, second), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path), HistoryLine(first) + HistoryLine(second));
}

TEST_F(PickFilesTest, DamagedLinesAreSkippedWithANote) {
  const QString path = Path("pickhistory.txt");
  const KeptSplit kept = Split(1, {"Kim"}, {"Rex"});
  WriteFileBytes(path, "garbage\n" + HistoryLine(kept) + std::string("\xff\xfe\0\x01\n", 5) +
                           "2025-03-14T19:30:00Z \"Kim\" \"Rex\"\n");
  const LoadedHistory loaded = LoadPickHistory(path);
  ASSERT_EQ(loaded.entries.size(), 1u);
  EXPECT_TRUE(SameSplit(loaded.entries[0], kept));
  EXPECT_EQ(loaded.note, DamagedHistoryNote(3));

  // Keeping a pick still works, and adds to the damaged file.
  EXPECT_EQ(AppendError(path, kept), std::nullopt);
  EXPECT_EQ(LoadPickHistory(path).entries.size(), 2u);
}

// Whatever sits at the path, reading returns at once with a note and no
// entries; nothing here may block or read without end.
TEST_F(PickFilesTest, AHistoryThatCannotBeReadIsIgnoredWithANote) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  {
    QFile big(Path("big"));  // sparse: one byte over the cap
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(static_cast<qint64>(kPickFileByteCap) + 1));
  }
  struct Case {
    const char* name;
    const char* reason;
  };
  std::vector<Case> cases = {{"folder", "not a regular file"},
                             {"big", "larger than 4194304 bytes"}};
#ifdef Q_OS_UNIX
  ASSERT_TRUE(MakeFifo(Path("fifo")));
  ASSERT_TRUE(QFile::link("/dev/zero", Path("endless")));
  cases.push_back({"fifo", "not a regular file"});
  cases.push_back({"endless", "not a regular file"});
#endif
  for (const Case& c : cases) {
    const QString path = Path(c.name);
    EXPECT_EQ(ReadPickFile(path).state, PickFileState::Unreadable) << c.name;
    const LoadedHistory loaded = LoadPickHistory(path);
    EXPECT_TRUE(loaded.entries.empty()) << c.name;
    EXPECT_EQ(loaded.note,
              "The pick history " + Shown(path) + " cannot be read (" + c.reason + "); ignored");
  }
}

TEST_F(PickFilesTest, ReadingStopsAtTheCap) {
  const QString path = Path("file");
  WriteFileBytes(path, std::string(100, 'x'));
  EXPECT_EQ(ReadPickFile(path, 100).state, PickFileState::Read);
  EXPECT_EQ(ReadPickFile(path, 100).text, std::string(100, 'x'));
  EXPECT_EQ(ReadPickFile(path, 99).state, PickFileState::Unreadable);
  EXPECT_EQ(ReadPickFile(Path("missing")).state, PickFileState::Missing);
  EXPECT_EQ(ReadPickFile(Path("missing/below")).state, PickFileState::Missing);
}

TEST_F(PickFilesTest, KeepingIntoSomethingOtherThanAFileFailsAndLeavesIt) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  WriteFileBytes(Path("plain"), "");
  std::vector<const char*> names = {"folder", "plain/pickhistory.txt"};
#ifdef Q_OS_UNIX
  ASSERT_TRUE(MakeFifo(Path("fifo")));
  names.push_back("fifo");
#endif
  const KeptSplit kept = Split(0, {"Kim"}, {"Rex"});
  for (const char* name : names) {
    const auto error = AppendError(Path(name), kept);
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->rfind("Cannot write the pick history " + Shown(Path(name)) + ": ", 0), 0u)
        << *error;
  }
#ifdef Q_OS_UNIX
  EXPECT_FALSE(QFileInfo(Path("fifo")).isFile());
#endif
  EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
  EXPECT_EQ(ReadFileBytes(Path("plain")), "");
}

TEST_F(PickFilesTest, TheHistoryKeepsTheNewestThousandLines) {
  const QString path = Path("pickhistory.txt");
  std::string old;
  for (int i = 0; i < 1000; ++i) {
    old += HistoryLine(Split(0, {"P" + std::to_string(i)}, {"Q"}));
    if (i == 500) old += "\n  \n";  // blank lines do not count and are dropped
  }
  WriteFileBytes(path, old);
  const KeptSplit newest = Split(9, {"Newest"}, {"Q"});
  ASSERT_EQ(AppendError(path, newest), std::nullopt);

  const LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  ASSERT_EQ(loaded.entries.size(), 1000u);
  EXPECT_EQ(loaded.entries.front().sides[0], std::vector<std::string>{"P1"});
  EXPECT_TRUE(SameSplit(loaded.entries.back(), newest));
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"pickhistory.txt"});
}

// Runs the writers at the same moment, each in a process of its own where
// the system has fork() and in a thread of its own elsewhere (every keep
// opens the file afresh, so threads race as programs do). True when every
// writer succeeded.
bool RunAtOnce(int writers, const std::function<bool(int)>& write) {
#ifdef Q_OS_UNIX
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) ::_exit(write(w) ? 0 : 1);
    children.push_back(pid);
  }
  bool allDone = true;
  for (pid_t pid : children) {
    int status = 0;
    allDone = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              allDone;
  }
  return allDone;
#else
  std::vector<char> done(static_cast<size_t>(writers), 0);
  {
    std::vector<std::jthread> threads;
    for (int w = 0; w < writers; ++w) {
      threads.emplace_back([&, w] { done[static_cast<size_t>(w)] = write(w) ? 1 : 0; });
    }
  }
  return std::ranges::all_of(done, [](char ok) { return ok == 1; });
#endif
}

// Several programs keeping picks at the same moment: every line arrives
// whole, none is lost or mixed with another.
TEST_F(PickFilesTest, ConcurrentKeepsNeverInterleave) {
  const QString path = Path("pickhistory.txt");
  constexpr int kWriters = 4, kLinesEach = 150;
  EXPECT_TRUE(RunAtOnce(kWriters, [&](int w) {
    const std::string longName(300, static_cast<char>('a' + w));
    for (int i = 0; i < kLinesEach; ++i) {
      if (AppendError(path, Split(i, {longName, std::to_string(i)}, {"W" + std::to_string(w)})))
        return false;
    }
    return true;
  }));
  const LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  EXPECT_EQ(loaded.entries.size(), static_cast<size_t>(kWriters * kLinesEach));
}

TEST_F(PickFilesTest, RulesAreSavedAndLoadedBack) {
  const QString path = Path("config/parivo/pickrules.ini");
  EXPECT_TRUE(LoadPickRules(path).rules.together.empty());
  EXPECT_EQ(LoadPickRules(path).note, "");

  ASSERT_EQ(SaveRulesError(path, SomeRules()), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path), RulesFileText(SomeRules()));
  const LoadedRules loaded = LoadPickRules(path);
  EXPECT_EQ(loaded.note, "");
  EXPECT_EQ(loaded.rules.together, SomeRules().together);
  EXPECT_EQ(loaded.rules.apart, SomeRules().apart);
  EXPECT_EQ(loaded.rules.sizes, TeamSizes::Any);

  ASSERT_EQ(SaveRulesError(path, NamedRules{}), std::nullopt);
  EXPECT_TRUE(LoadPickRules(path).rules.together.empty());
  EXPECT_EQ(FolderEntries(Path("config/parivo")), QStringList{"pickrules.ini"});
}

TEST_F(PickFilesTest, DamagedOrUnreadableRulesGiveNoRulesAndANote) {
  const QString path = Path("pickrules.ini");
  WriteFileBytes(path, "[Together]\n\"Kim\" \"Rex\"\n\"Kim\n[Apart]\n\"Zed\"\n");
  LoadedRules loaded = LoadPickRules(path);
  EXPECT_EQ(loaded.rules.together.size(), 1u);
  EXPECT_EQ(loaded.note, DamagedRulesNote(2));

  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir().mkdir(path));
  loaded = LoadPickRules(path);
  EXPECT_TRUE(loaded.rules.together.empty());
  EXPECT_EQ(loaded.note, "The pick rules file " + Shown(path) +
                             " cannot be read (not a regular file); no saved rules apply");
}

TEST_F(PickFilesTest, RulesAreNeverSavedOverSomethingElse) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  WriteFileBytes(Path("plain"), "x");
  WriteFileBytes(Path("locked.ini"), "[Sizes]\nany\n");
  ASSERT_TRUE(QFile::setPermissions(Path("locked.ini"), QFile::ReadOwner));
  std::vector<const char*> names = {"folder", "plain/pickrules.ini", "locked.ini"};
  QStringList left = {"folder", "locked.ini", "plain"};
#ifdef Q_OS_UNIX
  ASSERT_TRUE(MakeFifo(Path("fifo")));
  names.push_back("fifo");
  left.prepend("fifo");
#endif
  for (const char* name : names) {
    const auto error = SaveRulesError(Path(name), SomeRules());
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->rfind("Cannot save the pick rules to " + Shown(Path(name)) + ": ", 0), 0u)
        << *error;
  }
#ifdef Q_OS_UNIX
  EXPECT_FALSE(QFileInfo(Path("fifo")).isFile());
#endif
  EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
  EXPECT_EQ(ReadFileBytes(Path("locked.ini")), "[Sizes]\nany\n");
  EXPECT_EQ(QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDir::Name),
            left);
}

// A 64 KB tmpfs filled up, for writes that run out of room.
class PickFilesFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (!mount_.MountTmpfs(dir_.path(), 64 * 1024)) GTEST_SKIP() << mount_.Problem();
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  void FillUp() { ASSERT_EQ(testing::ScratchMount::FillLeaving(dir_.path(), 0), 0); }

  QTemporaryDir dir_;
  testing::ScratchMount mount_;
};

TEST_F(PickFilesFullDiskTest, AKeepThatDoesNotFitLeavesTheHistoryAsItWas) {
  // The history ends a few bytes short of its last page, so the start of a
  // new line still fits and the rest does not.
  const QString path = Path("pickhistory.txt");
  std::string old;
  while (old.size() < 4000) old += HistoryLine(Split(0, {"Kim"}, {"Rex"}));
  old.resize(4090);
  old.back() = '\n';
  WriteFileBytes(path, old);
  FillUp();

  const auto error = AppendError(path, Split(1, {"Juno", "Moss"}, {"Nova", "Zed"}));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind("Cannot write the pick history " + Shown(path) + ": ", 0), 0u);
  EXPECT_EQ(ReadFileBytes(path), old);

  // A history that does not exist yet fails the same way.
  const QString fresh = Path("fresh.txt");
  EXPECT_TRUE(AppendError(fresh, Split(1, {"Kim"}, {"Rex"})).has_value());
  EXPECT_TRUE(LoadPickHistory(fresh).entries.empty());
  EXPECT_EQ(LoadPickHistory(fresh).note, "");
}

TEST_F(PickFilesFullDiskTest, RulesThatDoNotFitLeaveTheOldFile) {
  const QString path = Path("pickrules.ini");
  const std::string old = "[Apart]\n\"Kim\" \"Rex\"\n";
  WriteFileBytes(path, old);
  FillUp();
  NamedRules big = SomeRules();
  big.together.push_back({std::string(20000, 'x'), "y"});
  EXPECT_TRUE(SaveRulesError(path, big).has_value());
  EXPECT_TRUE(SaveRulesError(path, SomeRules()).has_value());
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(FolderEntries(dir_.path()), (QStringList{"filler", "pickrules.ini"}));
}

}  // namespace
}  // namespace parivo
