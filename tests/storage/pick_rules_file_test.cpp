// The rules file saved from what it holds: a change keeps the user's
// comments, unknown sections and unreadable lines, and a file that could
// not be read whole, or a save the next read would refuse, leaves the file
// as it is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "storage/pick_files.h"
#include "storage_test_support.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace parivo {
namespace {

using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The error texts quote the path with the system's own separators, so the expected texts must be
// built the same way.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Gives the message of a refused save, or nullopt when it went through. Only Error is caught, so
// another kind of exception still fails the test that called this.
std::optional<std::string> SaveError(const QString& path, const RulesDocument& rules) {
  try {
    SavePickRules(path, rules);
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

// Valid rules, one pair a line, until the text is at least `bytes` long.
std::string ManyRules(size_t bytes) {
  // The size is checked before each line, so the text passes `bytes` by less than one line. A line
  // is eight characters plus the digits of its number: "P0" "Q" and its line end take 9 bytes.
  std::string text = "[Apart]\n";
  for (int i = 0; text.size() < bytes; ++i) text += "\"P" + std::to_string(i) + "\" \"Q\"\n";
  return text;
}

class PickRulesFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PickRulesFileTest, AChangeKeepsWhatTheFileHolds) {
  const QString path = Path("pickrules.ini");
  // Every line ends in CRLF, so a save that wrote its new line with a bare LF would show in the
  // byte comparison below.
  WriteFileBytes(path,
                 "# Thursday group\r\n"
                 "[Together]\r\n"
                 "\"Kim\" \"Rex\"\r\n"
                 "\"Kim\r\n"  // unreadable: kept as it is
                 "[Colours]\r\n"
                 "Kim = blue\r\n"
                 "[Sizes]\r\n"
                 "equal\r\n");
  LoadedRules loaded = LoadPickRules(path);
  // Three lines give no rule: the unclosed "Kim, the [Colours] header and the line under it. The
  // number is a count, not a position: it is still 3 after the save has pushed the unclosed line
  // from fourth to fifth.
  EXPECT_EQ(loaded.note, DamagedRulesNote(3));
  // The new pair is expected after the last readable pair of its section, ahead of the unreadable
  // line, while the sizes value is changed where it stands.
  loaded.document.AddTogether({"Juno", "Nova"});
  loaded.document.SetSizes(TeamSizes::Any);
  ASSERT_EQ(SaveError(path, loaded.document), std::nullopt);
  EXPECT_EQ(ReadFileBytes(path),
            "# Thursday group\r\n"
            "[Together]\r\n"
            "\"Kim\" \"Rex\"\r\n"
            "\"Juno\" \"Nova\"\r\n"
            "\"Kim\r\n"
            "[Colours]\r\n"
            "Kim = blue\r\n"
            "[Sizes]\r\n"
            "any\r\n");
  const LoadedRules again = LoadPickRules(path);
  EXPECT_EQ(again.rules.together.size(), 2u);
  EXPECT_EQ(again.rules.sizes, TeamSizes::Any);
  EXPECT_EQ(again.note, DamagedRulesNote(3));

  // An empty file holds nothing to keep: it becomes the usual file.
  WriteFileBytes(path, "");
  loaded = LoadPickRules(path);
  loaded.document.AddApart("Kim", "Rex");
  ASSERT_EQ(SaveError(path, loaded.document), std::nullopt);
  NamedRules rules;
  rules.apart = {{"Kim", "Rex"}};
  EXPECT_EQ(ReadFileBytes(path), RulesFileText(rules));
}

TEST_F(PickRulesFileTest, AFileNotReadWholeIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::string problem;
  };
  std::vector<Case> cases = {
      {"large.ini", "larger than " + std::to_string(kPickFileByteCap) + " bytes"},
      {"folder.ini", "not a regular file"},
  };
  // Each line is a valid rule, so size is the only ground for refusing this file. Not even its
  // readable start may be taken as rules.
  const std::string large = ManyRules(kPickFileByteCap + 1);
  WriteFileBytes(Path("large.ini"), large);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
#ifdef Q_OS_UNIX
  // Opening a pipe that has no writer blocks a plain read, so the load has to find out what it is
  // before reading, or this test would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.ini")).constData(), 0600), 0);
  cases.push_back({"fifo.ini", "not a regular file"});
#endif
  const QStringList before = FolderEntries(dir_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedRules loaded = LoadPickRules(Path(c.name));
    // The document still accepts a change after such a load; the refusal comes only at the save.
    EXPECT_FALSE(loaded.document.HoldsWholeFile());
    EXPECT_TRUE(loaded.rules.apart.empty());
    loaded.document.AddApart("Kim", "Rex");
    EXPECT_EQ(SaveError(Path(c.name), loaded.document),
              "Cannot save the pick rules to " + Shown(Path(c.name)) +
                  ": the file could not be read whole (" + c.problem + "), so it is left as it is");
  }
  EXPECT_EQ(ReadFileBytes(Path("large.ini")), large);
  EXPECT_EQ(FolderEntries(dir_.path()), before) << "no file made, none removed";
}

TEST_F(PickRulesFileTest, ASaveTheNextReadWouldRefuseLeavesTheFile) {
  const QString path = Path("pickrules.ini");
  // ManyRules may overshoot by up to a line, and the 20 bytes held back absorb that, so the file
  // stays within the cap and is read whole.
  const std::string full = ManyRules(kPickFileByteCap - 20);
  ASSERT_LE(full.size(), kPickFileByteCap);
  WriteFileBytes(path, full);
  LoadedRules loaded = LoadPickRules(path);
  ASSERT_TRUE(loaded.document.HoldsWholeFile());
  // This pair's line alone needs 39 bytes, more than the 20 that can be free at most.
  loaded.document.AddTogether({"A rather long name", "and another one"});
  const auto error = SaveError(path, loaded.document);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Cannot save the pick rules to " + Shown(path) + ": it would be larger than " +
                        std::to_string(kPickFileByteCap) + " bytes, more than is read back");
  EXPECT_EQ(ReadFileBytes(path), full);
  // With room made, the same change is saved.
  for (int i = 0; i < 5; ++i) loaded.document.RemoveApart(0);
  // The refused pair is still in the document and is not added again. Removing the first rule five
  // times drops P0 to P4, 9 bytes each, which frees 45 bytes.
  ASSERT_EQ(SaveError(path, loaded.document), std::nullopt);
  EXPECT_EQ(LoadPickRules(path).rules.together.size(), 1u);
}

}  // namespace
}  // namespace parivo
