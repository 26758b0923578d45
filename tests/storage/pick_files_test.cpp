/*
 * Exercises the loading and saving of the pick history and the pick rules on real files in a
 * temporary folder. A test puts bytes, a folder or a fifo at a path, runs the storage call through
 * a small helper that turns a thrown Error into its text, and then compares the file's bytes, the
 * entries loaded back, the note and what else lies in the folder. Loading reports trouble in a
 * note and goes on, while saving throws, and the two kinds of test follow that split. The
 * concurrent tests share nothing between writers but the history file and the lock file beside it,
 * so lost or mixed lines show up in the final load.
 */
#include "storage/pick_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "scratch_mount.h"
#include "storage/settings_passes.h"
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

// The minute is added to 19:00 and may run past 59: minute 149 gives 21:29 of the same day.
// Category, ratings and game id stay at their defaults, so tests using this compare sides and
// times only.
KeptSplit Split(int minute, std::vector<std::string> alpha, std::vector<std::string> beta) {
  KeptSplit split;
  split.when = sys_days{2025y / 3 / 14} + 19h + std::chrono::minutes{minute};
  split.sides = {std::move(alpha), std::move(beta)};
  return split;
}

// A path as messages show it.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

#ifdef Q_OS_UNIX
// The path goes through QFile's own encoding, so that mkfifo and Qt mean the same file. It gives
// false when something already exists at the path.
bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
#endif

// Gives nothing on success and the message on failure, so a returned value that tests true means
// the keep failed. Only Error is caught; another exception escapes and fails the test, or ends a
// forked writer abnormally, which RunAtOnce counts as a failure too.
std::optional<std::string> AppendError(const QString& path, const KeptSplit& split) {
  try {
    AppendPickHistory(path, HistoryLine(split));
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

// One name holds quote marks, which the file also puts around names, so the round trip works only
// if they are escaped. The groups of two and of three show that a line is not limited to pairs.
NamedRules SomeRules() {
  NamedRules rules;
  rules.together = {{"Kim", "Rex \"the wall\""}, {"Juno", "Moss", "Nova"}};
  rules.apart = {{"Zed", "Pix"}};
  rules.sizes = TeamSizes::Any;
  return rules;
}

// GoogleTest builds a new fixture for each test, so every test starts in an empty folder, which
// QTemporaryDir deletes with its contents at the end.
class PickFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PickFilesTest, KeptSplitsAreAppendedAndReadBack) {
  const QString path = Path("state/parivo/pickhistory.txt");  // folders made as needed
  // A history that does not exist yet is a normal first start: no entries, and no note either.
  EXPECT_TRUE(LoadPickHistory(path).entries.empty());
  EXPECT_TRUE(LoadPickHistory(path).note.empty());

  const KeptSplit first = Split(0, {"Kim", "Rex"}, {"Juno", "Moss"});
  // The name holds a quote mark, a bar and a line break; written unescaped, the break would split
  // the entry over two lines. Kim stands on both sides, which storage must carry as it is.
  const KeptSplit second = Split(5, {"Kim", "\"Q\" | x\ny"}, {"Juno", "Kim"});
  EXPECT_EQ(AppendError(path, first), std::nullopt);
  EXPECT_EQ(AppendError(path, second), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path), HistoryLine(first) + HistoryLine(second));

  const LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  ASSERT_EQ(loaded.entries.size(), 2u);
  EXPECT_TRUE(SameSplit(loaded.entries[0], first));
  EXPECT_TRUE(SameSplit(loaded.entries[1], second));
  // The time is compared by itself, so the check does not depend on whether SameSplit looks at it.
  EXPECT_EQ(loaded.entries[1].when, second.when);
}

TEST_F(PickFilesTest, ALastLineWithoutLineBreakIsNotGluedToTheNext) {
  const QString path = Path("pickhistory.txt");
  const KeptSplit first = Split(0, {"Kim"}, {"Rex"}), second = Split(1, {"Juno"}, {"Moss"});
  std::string edited = HistoryLine(first);
  // Takes off the final line break, as an editor may leave the file. The append has to supply it
  // before its own line, and the bytes then equal two whole lines.
  edited.pop_back();
  WriteFileBytes(path, edited);
  ASSERT_EQ(AppendError(path, second), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path), HistoryLine(first) + HistoryLine(second));
}

TEST_F(PickFilesTest, DamagedLinesAreSkippedWithANote) {
  const QString path = Path("pickhistory.txt");
  const KeptSplit kept = Split(1, {"Kim"}, {"Rex"});
  // The length 5 is needed because the bytes hold a zero: without it the string would end after
  // two bytes, lose its line break and run into the next line, leaving two damaged lines instead
  // of three. The last line has a readable time and quoted names and must still be counted as
  // damaged.
  WriteFileBytes(path, "garbage\n" + HistoryLine(kept) + std::string("\xff\xfe\0\x01\n", 5) +
                           "2025-03-14T19:30:00Z \"Kim\" \"Rex\"\n");
  const LoadedHistory loaded = LoadPickHistory(path);
  ASSERT_EQ(loaded.entries.size(), 1u);
  EXPECT_TRUE(SameSplit(loaded.entries[0], kept));
  EXPECT_EQ(loaded.note, DamagedHistoryNote(3));

  // Keeping a pick still works, and adds to the damaged file.
  EXPECT_EQ(AppendError(path, kept), std::nullopt);
  // Two entries, since the same split was kept twice and repeats are not merged; the three damaged
  // lines still add none.
  EXPECT_EQ(LoadPickHistory(path).entries.size(), 2u);
}

// Whatever sits at the path, reading returns at once with a note and no
// entries; nothing here may block or read without end.
TEST_F(PickFilesTest, AHistoryThatCannotBeReadIsIgnoredWithANote) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  struct Case {
    const char* name;
    const char* reason;
  };
  std::vector<Case> cases = {{"folder", "not a regular file"}};
#ifdef Q_OS_UNIX
  // Opening a fifo to read normally waits for a writer, and none ever comes here, so the reader
  // must find out what it is without such a wait.
  ASSERT_TRUE(MakeFifo(Path("fifo")));
  // The link leads to a device that yields zeros without end, so a reader that went by the end of
  // the file would never return.
  ASSERT_TRUE(QFile::link("/dev/zero", Path("endless")));
  cases.push_back({"fifo", "not a regular file"});
  cases.push_back({"endless", "not a regular file"});
#endif
  for (const Case& c : cases) {
    const QString path = Path(c.name);
    EXPECT_EQ(ReadCappedFile(path).state, PickFileState::Unreadable) << c.name;
    const LoadedHistory loaded = LoadPickHistory(path);
    EXPECT_TRUE(loaded.entries.empty()) << c.name;
    EXPECT_EQ(loaded.note,
              "The pick history " + Shown(path) + " cannot be read (" + c.reason + "); ignored");
  }
}

TEST_F(PickFilesTest, ReadingStopsAtTheCap) {
  // The cap itself is still allowed: 100 bytes pass at cap 100. At cap 99 the same file is
  // Unreadable as a whole, not cut to 99 bytes. A missing parent folder counts as Missing, just
  // like a missing file.
  const QString path = Path("file");
  WriteFileBytes(path, std::string(100, 'x'));
  EXPECT_EQ(ReadCappedFile(path, 100).state, PickFileState::Read);
  EXPECT_EQ(ReadCappedFile(path, 100).text, std::string(100, 'x'));
  EXPECT_EQ(ReadCappedFile(path, 99).state, PickFileState::Unreadable);
  EXPECT_EQ(ReadCappedFile(Path("missing")).state, PickFileState::Missing);
  EXPECT_EQ(ReadCappedFile(Path("missing/below")).state, PickFileState::Missing);
}

TEST_F(PickFilesTest, KeepingIntoSomethingOtherThanAFileFailsAndLeavesIt) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  WriteFileBytes(Path("plain"), "");
  // In the second path a plain file stands where a folder is needed, so making the folders has to
  // fail, and the plain file must stay empty.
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
  // This would be true if the keep had put a regular file in the fifo's place.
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
  // 1000 old lines and the new one make 1001, so just P0 goes and P1 comes first. Had the two
  // blank lines counted, P3 would be first.
  EXPECT_EQ(loaded.entries.front().sides[0], std::vector<std::string>{"P1"});
  EXPECT_TRUE(SameSplit(loaded.entries.back(), newest));
  // The lock file stays beside the history; a temporary file left by the trim would show up here
  // as a third entry.
  EXPECT_EQ(FolderEntries(dir_.path()), (QStringList{"pickhistory.txt", "pickhistory.txt.lock"}));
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
    // The child leaves by _exit, which runs no destructors or exit handlers: it must not delete
    // the parent's temporary folder or go on to the remaining tests. Only the exit code reaches
    // the parent; a failed EXPECT inside the child would not.
    if (pid == 0) ::_exit(write(w) ? 0 : 1);
    children.push_back(pid);
  }
  bool allDone = true;
  for (pid_t pid : children) {
    int status = 0;
    // waitpid stands first and allDone last, so that each child is waited for even after an
    // earlier one failed. The other way round, the short circuit would leave writers running while
    // the test goes on. The exit code means something only after WIFEXITED.
    allDone = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              allDone;
  }
  return allDone;
#else
  // One char per writer rather than vector<bool>, whose packed bits share bytes, so that threads
  // setting neighbouring elements would race.
  std::vector<char> done(static_cast<size_t>(writers), 0);
  {
    // The jthreads join when this inner block ends, so done is complete before it is read below.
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
  // 4 times 150 is 600 lines, below the cap of 1000, so no line may be missing on account of a
  // trim. Each writer repeats its own letter 300 times, which makes long lines whose mixing would
  // damage them.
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

// Fills the history with count old lines, each naming "Old<i>".
void WriteOldHistory(const QString& path, int count) {
  std::string old;
  for (int i = 0; i < count; ++i) old += HistoryLine(Split(0, {"Old" + std::to_string(i)}, {"Q"}));
  WriteFileBytes(path, old);
}

// Programs keeping picks at once while the history is at its cap: every
// keep trims, and still no line of another program is lost.
TEST_F(PickFilesTest, ConcurrentKeepsAtTheCapLoseNoLine) {
  const QString path = Path("pickhistory.txt");
  // The file starts full, so the first keep already has to trim. A trim that read the file and
  // replaced it without keeping others out would drop a line appended in between.
  WriteOldHistory(path, static_cast<int>(kHistoryLineCap));
  // The 160 new lines are far fewer than the cap, so all of them must survive, and only old lines
  // may make way.
  constexpr int kWriters = 4, kLinesEach = 40;
  EXPECT_TRUE(RunAtOnce(kWriters, [&](int w) {
    for (int i = 0; i < kLinesEach; ++i) {
      if (AppendError(path, Split(i, {"New" + std::to_string(w) + "-" + std::to_string(i)}, {"W"})))
        return false;
    }
    return true;
  }));
  const LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  ASSERT_EQ(loaded.entries.size(), kHistoryLineCap);
  std::set<std::string> kept;
  for (const KeptSplit& entry : loaded.entries) kept.insert(entry.sides[0].front());
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kLinesEach; ++i) {
      const std::string name = "New" + std::to_string(w) + "-" + std::to_string(i);
      EXPECT_TRUE(kept.contains(name)) << name << " was lost";
    }
  }
}

// Sixteen long names make lines of 16 KB: past the read cap, the newest
// lines are read (the newest split still counts as recent), and the next
// keep trims the file to half the cap.
TEST_F(PickFilesTest, AHistoryPastTheReadCapIsReadFromItsEndAndTrimmed) {
  const QString path = Path("pickhistory.txt");
  auto longSplit = [](int number) {
    std::vector<std::string> alpha, beta;
    for (int i = 0; i < 8; ++i) {
      alpha.push_back(std::string(1000, static_cast<char>('a' + i)) + std::to_string(number));
      beta.push_back(std::string(1000, static_cast<char>('A' + i)) + std::to_string(number));
    }
    // The time wraps after an hour, so splits 0 and 60 share it; the number at the end of each
    // name keeps them apart.
    return Split(number % 60, alpha, beta);
  };
  // The text grows to over 20000 bytes past the cap, more than one line of about 16 KB. So at
  // least one whole line lies before the part that is read, and fewer entries than lines come
  // back.
  std::string text;
  int lines = 0;
  while (text.size() <= kPickFileByteCap + 20000) text += HistoryLine(longSplit(lines++));
  WriteFileBytes(path, text);

  // The line the newest bytes start inside is not read, and says so.
  LoadedHistory loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "The pick history has 1 line that could not be read; skipped");
  ASSERT_FALSE(loaded.entries.empty());
  EXPECT_LT(loaded.entries.size(), static_cast<size_t>(lines));
  const std::vector<KeptSplit> recent = RecentSplits(loaded.entries);
  EXPECT_TRUE(SameSplit(recent.back(), longSplit(lines - 1)));

  // The loop counted lines up after each use, so lines - 1 is the last split written and lines is
  // a number not used yet.
  const KeptSplit newest = longSplit(lines);
  ASSERT_EQ(AppendError(path, newest), std::nullopt);
  const std::string trimmed = ReadFileBytes(path);
  EXPECT_LE(trimmed.size(), kPickFileByteCap / 2);
  // Without the new line, what remains must be an exact tail of the old text. That alone would
  // allow a cut first line; the empty note after the reload rules it out.
  EXPECT_TRUE(text.ends_with(trimmed.substr(0, trimmed.size() - HistoryLine(newest).size())))
      << "the trim keeps the newest lines whole";
  loaded = LoadPickHistory(path);
  EXPECT_EQ(loaded.note, "");
  EXPECT_TRUE(SameSplit(RecentSplits(loaded.entries).back(), newest));
}

// After a save of each of the three files, the temporary files of earlier
// saves that were killed go, and every other file beside it stays, however
// its name looks and however old it is.
TEST_F(PickFilesTest, SavesRemoveOnlyTheirOwnLeftovers) {
  struct SaveCase {
    const char* file;
    std::function<void(const QString& path)> save;
  };
  const SaveCase saves[] = {
      {"pvsetup.ini", [](const QString& path) { SaveSettings(Roster(), path); }},
      {"pickrules.ini", [](const QString& path) { SavePickRules(path, SomeRules()); }},
      // A keep at the cap trims, and the trim is a save.
      {"pickhistory.txt",
       [](const QString& path) {
         // At exactly the cap, the one append that follows goes over it and sets off the trim.
         WriteOldHistory(path, static_cast<int>(kHistoryLineCap));
         AppendPickHistory(path, HistoryLine(Split(1, {"Kim"}, {"Rex"})));
       }},
  };
  // Leftover and user files get the same age, so only their names can decide which of them goes.
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  for (const SaveCase& c : saves) {
    SCOPED_TRACE(c.file);
    // Each case has a folder of its own, so the listing holds no files from the case before.
    QTemporaryDir folder;
    const QString name = QString::fromLatin1(c.file);
    // The name ending in .Ab3dEf has the same random-looking tail as the leftover but lacks the
    // .parivo-save- part, so a match on the tail alone would delete a user's file.
    const QStringList users = {name + ".backup", name + ".before", name + ".notes1",
                               name + ".Ab3dEf", name + "~"};
    const QString leftover = name + ".parivo-save-Ab3dEf";
    for (const QString& file : users + QStringList{leftover}) {
      QFile made(folder.filePath(file));
      ASSERT_TRUE(made.open(QIODevice::WriteOnly));
      made.write("mine");
      ASSERT_TRUE(made.flush());  // or the write at close would make it new again
      ASSERT_TRUE(made.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_NO_THROW(c.save(folder.filePath(name)));
    QStringList expected = users + QStringList{name};
    if (name == "pickhistory.txt") expected.append("pickhistory.txt.lock");
    // List comparison goes by order, and the saved file's own name was appended last.
    expected.sort();
    EXPECT_EQ(FolderEntries(folder.path()), expected);
    for (const QString& file : users) EXPECT_EQ(ReadFileBytes(folder.filePath(file)), "mine");
  }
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

  // Saving empty rules must clear the groups saved before, not merge with them. The folder then
  // holds the rules file alone, with no lock file as the history has.
  ASSERT_EQ(SaveRulesError(path, NamedRules{}), std::nullopt);
  EXPECT_TRUE(LoadPickRules(path).rules.together.empty());
  EXPECT_EQ(FolderEntries(Path("config/parivo")), QStringList{"pickrules.ini"});
}

TEST_F(PickFilesTest, DamagedOrUnreadableRulesGiveNoRulesAndANote) {
  const QString path = Path("pickrules.ini");
  // Two lines are damaged: the one whose quote never closes, and the one under Apart with a single
  // name. The good pair above them still loads.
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
  // On Unix a rename over a read-only file succeeds if the folder can be written, so a save that
  // replaces files by rename does not get this refusal from the system.
  ASSERT_TRUE(QFile::setPermissions(Path("locked.ini"), QFile::ReadOwner));
  std::vector<const char*> names = {"folder", "plain/pickrules.ini", "locked.ini"};
  QStringList left = {"folder", "locked.ini", "plain"};
#ifdef Q_OS_UNIX
  ASSERT_TRUE(MakeFifo(Path("fifo")));
  names.push_back("fifo");
  // Put in front because the listing is sorted by name and fifo comes before folder.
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
  // Without the System filter a fifo would not be listed, and without Hidden a leftover whose name
  // starts with a dot would go unnoticed.
  EXPECT_EQ(QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDir::Name),
            left);
}

}  // namespace
}  // namespace parivo
