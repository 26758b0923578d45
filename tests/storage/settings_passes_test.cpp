/*
 * Runs the whole path between a Roster and its settings file: SaveSettings writes the roster out,
 * LoadSettings applies a file onto a roster, and the tests compare the two ends. Where the stored
 * form matters too, they look at the raw bytes or parse them with ProfileDocument. The fixture's
 * Load starts from a fresh roster, so whatever a file leaves out shows up as a default. Further
 * tests cover the clean-up of temporary files from killed saves and the choice of category from
 * the three Type keys.
 */
#include "storage/settings_passes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/profile_document.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using testing::AsNewFile;
using testing::FolderEntries;
using testing::ReadFileBytes;
using testing::TestDataPath;
using testing::WriteFileBytes;

using RatingReport = std::pair<int, int32_t>;

class SettingsPassesTest : public ::testing::Test {
 protected:
  QString FilePath() const { return dir_.filePath("pvsetup.ini"); }
  void WriteFile(const std::string& bytes) { WriteFileBytes(FilePath(), bytes); }

  // Loads onto a fresh roster and keeps its rating reports.
  Roster Load(const QString& path) {
    Roster roster;
    reports_.clear();
    // The listener has to be in place before LoadSettings, or the changes made by the load would
    // go unrecorded.
    roster.SetRatingListener([this](int n, int32_t value) { reports_.emplace_back(n, value); });
    LoadSettings(roster, path);
    return roster;
  }
  Roster Load() { return Load(FilePath()); }

  QTemporaryDir dir_;
  std::vector<RatingReport> reports_;
};

// The trace names the slot in a failure. With 16 slots, three ratings, a name and an active mark
// each, plus the three category keys, give the 16 * 5 + 3 = 83 keys of a full save.
void ExpectSameRoster(const Roster& actual, const Roster& expected) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(actual.Name(slot), expected.Name(slot));
    EXPECT_EQ(actual.Active(slot), expected.Active(slot));
    for (RatingCategory category : kAllCategories) {
      EXPECT_EQ(actual.Rating(slot, category), expected.Rating(slot, category));
    }
  }
  EXPECT_EQ(actual.SelectedCategory(), expected.SelectedCategory());
}

TEST_F(SettingsPassesTest, WithoutAFileTheDefaultsStayAndTheFirstSaveWritesAll83Keys) {
  const QString path = DefaultSettingsPath();
  const QString folder = QFileInfo(path).absolutePath();
  // The test deletes this folder at its end, so it must stop here if the folder was there before:
  // a failed ASSERT leaves the test before the clean-up is reached.
  ASSERT_FALSE(QFileInfo::exists(folder));

  const Roster loaded = Load(path);
  ExpectSameRoster(loaded, Roster());
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(QFileInfo::exists(folder));  // loading creates nothing

  SaveSettings(loaded, path);
  EXPECT_EQ(ReadFileBytes(path), AsNewFile(ReadFileBytes(TestDataPath("default_roster.ref"))));
  EXPECT_EQ(FolderEntries(folder), QStringList{"pvsetup.ini"});
  QFile::remove(path);
  QDir(folder).removeRecursively();
}

TEST_F(SettingsPassesTest, ConvertsAndClampsLoadedValues) {
  WriteFile(ReadFileBytes(TestDataPath("odd_values.ini")));
  const Roster roster = Load();
  const RatingCategory other = RatingCategory::Other;
  const std::vector<std::pair<int, int32_t>> expectedOther = {
      {1, 15},
      {2, 0},
      {3, 12},
      {4, 12},
      {5, 12},
      {6, 7},
      // 12abc, 1.5, 0x, $, -$5 and an empty value keep the default 0
      {7, 0},
      {8, 0},
      {9, 0},
      {10, 0},
      {11, 0},
      {12, 0}};
  for (auto [slot, rating] : expectedOther) EXPECT_EQ(roster.Rating(slot, other), rating) << slot;
  const std::vector<std::pair<int, bool>> expectedActive = {
      {1, true},
      {2, true},
      {3, true},
      {4, false},
      {5, false},
      // yes, true and an empty value keep the defaults
      {6, true},
      {7, true},
      {8, true},
      {11, false}};
  for (auto [slot, active] : expectedActive) EXPECT_EQ(roster.Active(slot), active) << slot;

  SaveSettings(roster, FilePath());
  const ProfileDocument saved = ProfileDocument::Parse(ReadFileBytes(FilePath()));
  EXPECT_EQ(saved.Find("Playerstats", "1"), "15");
  EXPECT_EQ(saved.Find("Playerstats", "2"), "0");
  EXPECT_EQ(saved.Find("Playeractives", "1"), "1");
}

TEST_F(SettingsPassesTest, ReportsChangedRatingsInKeyOrder) {
  // Ratings are numbered category by category, Other first, so with 16 slots number 3 is slot 3 in
  // Other and 20 = 16 + 4 is slot 4 in Shooter. Only these two differ from the defaults, so the
  // load reports no others.
  Roster changed;
  changed.SetRating(3, 9);   // default 0
  changed.SetRating(20, 2);  // default 7 (slot 4, Shooter)
  SaveSettings(changed, FilePath());

  const Roster loaded = Load();
  EXPECT_EQ(reports_, (std::vector<RatingReport>{{3, 9}, {20, 2}}));
  ExpectSameRoster(loaded, changed);
}

TEST_F(SettingsPassesTest, NamesComeBackExactly) {
  Roster roster;
  // Many of these would be changed or misread by a plain INI reader: outer spaces trimmed, quotes
  // stripped, the text cut at an equals sign, or the line taken for a comment or a header.
  const std::vector<std::string> names = {"  two leading, two trailing  ",
                                          "\"quoted\"",
                                          "a=b=c",
                                          "; not a comment",
                                          "# nor this",
                                          "[Type]",
                                          "{braces} and \\back\\slash",
                                          "J\xC3\xBCrgen \xC3\x84rger \xC3\x9F",
                                          "",
                                          "tab\tinside",
                                          "\xE2\x82\xAC \xF0\x9F\x8E\xAE",
                                          "'single'"};
  for (size_t i = 0; i < names.size(); ++i) roster.SetName(static_cast<int>(i) + 1, names[i]);
  SaveSettings(roster, FilePath());
  ExpectSameRoster(Load(), roster);
  // The empty name is names[8] and so goes to slot 9. Its key must be stored with an empty value,
  // because a key left out would bring the default name back on load.
  EXPECT_EQ(ProfileDocument::Parse(ReadFileBytes(FilePath())).Find("Playernames", "9"), "");
}

// Windows programs that go through the ANSI code page lose such characters;
// the file is UTF-8 and its path a QString all the way.
TEST_F(SettingsPassesTest, NamesAndFoldersOutsideWindows1252ComeBack) {
  const QString path = dir_.filePath(QString::fromUtf8("Łódź 東京 Ωμέγα/pvsetup.ini"));
  Roster roster;
  roster.SetName(1, "Łukasz Żółć");
  roster.SetName(2, "Έλενα");
  roster.SetName(3, "李小龍");
  roster.SetName(4, "Ђорђе 🎮");
  SaveSettings(roster, path);
  ExpectSameRoster(Load(path), roster);
  // Checks the stored bytes as well, since a save and a load that shared the same wrong encoding
  // would still agree. The name is three characters of three bytes each in UTF-8.
  EXPECT_EQ(ProfileDocument::Parse(ReadFileBytes(path)).Find("Playernames", "3"),
            "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D");
}

TEST_F(SettingsPassesTest, ReadsLongAndOldStyleNames) {
  WriteFile("[Playernames]\r\n1=" + std::string(1500, 'x') +
            "\r\n2=M\xFC"
            "ller\r\n3=\r\n");
  const Roster roster = Load();
  EXPECT_EQ(roster.Name(1), std::string(1023, 'x'));
  EXPECT_EQ(roster.Name(2), "M\xC3\xBCller");
  EXPECT_EQ(roster.Name(3), "");
  EXPECT_EQ(roster.Name(4), Roster().Name(4));
}

TEST_F(SettingsPassesTest, ALineBreakInANameCannotForgeAKey) {
  Roster roster;
  roster.SetName(1, "Kim\n[Type]\nStrategy=1\r\nOther=1");
  SaveSettings(roster, FilePath());
  const Roster loaded = Load();
  // Each line-break character has become one space, so the \n gives one and the \r\n two. Kept as
  // they were, they would start a Type section in the file and could select a category other than
  // Shooter, the default.
  EXPECT_EQ(loaded.Name(1), "Kim [Type] Strategy=1  Other=1");
  EXPECT_EQ(loaded.SelectedCategory(), RatingCategory::Shooter);
}

// A file cut short inside a header, even right after its CR, takes the
// save like any other: the names saved are the names loaded.
TEST_F(SettingsPassesTest, ASaveOntoAHeaderCutShortReadsBackAsSaved) {
  // Three of these end inside a section header, one of them in other letter case; the fourth ends
  // a complete key line with a bare CR.
  for (const std::string& cut : {std::string("[Playernames\r"), std::string("[playerNAMES\r"),
                                 std::string("[Playernames"), std::string("[Type]\r\nOther=1\r")}) {
    SCOPED_TRACE(::testing::PrintToString(cut));
    WriteFile(cut);
    Roster roster;
    roster.SetName(1, "Typed at close");
    roster.SelectCategory(RatingCategory::Strategy);
    SaveSettings(roster, FilePath());
    ExpectSameRoster(Load(), roster);
  }
}

TEST_F(SettingsPassesTest, KeepsLinesItDoesNotUse) {
  WriteFile(ReadFileBytes(TestDataPath("hand_edited.ini")));
  Roster roster;
  roster.SetName(2, "Rex the Second");
  roster.SelectCategory(RatingCategory::Strategy);
  SaveSettings(roster, FilePath());
  EXPECT_EQ(ReadFileBytes(FilePath()), ReadFileBytes(TestDataPath("hand_edited_saved.ref")));
}

TEST_F(SettingsPassesTest, AReadOnlyFileStaysAsItWas) {
  Roster roster;
  SaveSettings(roster, FilePath());
  const std::string before = ReadFileBytes(FilePath());
  ASSERT_TRUE(QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::ReadOther));
  roster.SetName(1, "changed");
  try {
    SaveSettings(roster, FilePath());
    FAIL() << "the save went through";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), testing::SettingsWriteError(FilePath(), "the file is read-only"));
  }
  EXPECT_EQ(ReadFileBytes(FilePath()), before);
  EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"pvsetup.ini"});

  // Writable again: the next save stores everything.
  ASSERT_TRUE(QFile::setPermissions(FilePath(), QFile::ReadOwner | QFile::WriteOwner));
  SaveSettings(roster, FilePath());
  EXPECT_EQ(Load().Name(1), "changed");
}

// A save killed between writing its temporary file and renaming it leaves
// "pvsetup.ini.parivo-save-XXXXXX" behind; the next save removes such files
// once they are old enough to belong to no save still running, and nothing
// else.
TEST_F(SettingsPassesTest, ASaveRemovesTheTemporaryFilesOfEarlierSavesThatWereKilled) {
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  // ASSERT macros return from the function they stand in, so this lambda has to return void, and a
  // failure ends make but not the test.
  auto make = [&](const QString& name, const QDateTime& modified) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Playernames]\n1=half");
    ASSERT_TRUE(file.flush());  // or the write at close would make it new again
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  };
  for (const char* stale : {"pvsetup.ini.parivo-save-Ab3dEf", "pvsetup.ini.parivo-save-zzzzzz",
                            "pvsetup.ini.parivo-save-X1y2Z3"}) {
    make(stale, hourAgo);
  }
  // A file to be removed has the settings file's own name in front and exactly six letters or
  // digits at the end. The endings folder and link12 are six such characters too, so those two do
  // not stay on account of their names.
  const QStringList kept = {
      "other.ini.parivo-save-Ab3dEf",     // another file's
      "pvsetup.ini.parivo-save-Ab-dEf",   // not from the name alphabet
      "pvsetup.ini.parivo-save-Ab3dE",    // too short
      "pvsetup.ini.parivo-save-Ab3dEfg",  // too long
      "pvsetup.ini.parivo-save-QwErTy",   // too young: a save may still be writing it
      "pvsetup.ini.Ab3dEf",               // no name a save makes
      "pvsetup.ini.backup",               // the user's
      "pvsetup.ini.bak",                  // the user's
      "pvsetup.ini.parivo-save-folder",   // a folder
      "pvsetup.ini.parivo-save-link12",   // a symlink
  };
  for (const QString& name : kept) {
    if (name.endsWith("QwErTy")) {
      make(name, QDateTime::currentDateTime());
    } else if (name.endsWith("folder")) {
      ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
    } else if (name.endsWith("link12")) {
      // The link's target is the first entry of the list, already made and an hour old, so judging
      // the link by its target would find an old regular file.
      ASSERT_TRUE(QFile::link(dir_.filePath("other.ini.parivo-save-Ab3dEf"), dir_.filePath(name)));
    } else {
      make(name, hourAgo);
    }
  }
  SaveSettings(Roster(), FilePath());
  QStringList expected = kept;
  expected.append("pvsetup.ini");
  expected.sort();
  EXPECT_EQ(FolderEntries(dir_.path()), expected);
}

// The three "Type" keys as stored ("" for absent) and the category selected
// after loading them onto the defaults (Shooter selected).
struct CategoryCase {
  const char* other;
  const char* shooter;
  const char* strategy;
  std::optional<RatingCategory> selected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CategoryCase; without it a failing row would be printed as raw bytes.
void PrintTo(const CategoryCase& c, std::ostream* os) {
  *os << "Other=" << c.other << " Shooter=" << c.shooter << " Strategy=" << c.strategy;
}

class CategoryLoadTest : public SettingsPassesTest,
                         public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(CategoryLoadTest, SelectsTheLastNonZeroKey) {
  std::string file = "[Type]\n";
  for (auto [key, value] :
       {std::pair{"Other", GetParam().other}, std::pair{"Shooter", GetParam().shooter},
        std::pair{"Strategy", GetParam().strategy}}) {
    // An empty string leaves the key out of the file, while "0" is a non-empty string and is
    // written.
    if (*value) file += std::string(key) + "=" + value + "\n";
  }
  WriteFile(file);
  EXPECT_EQ(Load().SelectedCategory(), GetParam().selected);
}

constexpr auto kOther = RatingCategory::Other;
constexpr auto kShooter = RatingCategory::Shooter;
constexpr auto kStrategy = RatingCategory::Strategy;

// The rows agree with one pass over the keys in the order Other, Shooter, Strategy, beginning with
// Shooter selected: a non-zero number selects its category, a zero unselects it if it is the
// selected one, and an absent key changes nothing. So Other=0 alone leaves Shooter, while
// Shooter=0 alone leaves no category. In the last row $2 selects Other, yes changes nothing and -7
// selects Strategy.
INSTANTIATE_TEST_SUITE_P(
    AllRows, CategoryLoadTest,
    ::testing::Values(CategoryCase{"0", "1", "0", kShooter}, CategoryCase{"1", "0", "0", kOther},
                      CategoryCase{"0", "0", "1", kStrategy}, CategoryCase{"1", "1", "0", kShooter},
                      CategoryCase{"1", "0", "1", kStrategy},
                      CategoryCase{"1", "1", "1", kStrategy},
                      CategoryCase{"0", "0", "0", std::nullopt}, CategoryCase{"", "", "", kShooter},
                      CategoryCase{"", "0", "", std::nullopt}, CategoryCase{"1", "", "", kOther},
                      CategoryCase{"0", "", "", kShooter},
                      // any non-zero number is 1; a value that is no number is absent
                      CategoryCase{"$2", "yes", "-7", kStrategy}));

TEST_F(SettingsPassesTest, NoCategorySelectedSurvivesASaveAndTheNextLoad) {
  WriteFile("[Type]\nOther=0\nShooter=0\nStrategy=0\n");
  const Roster none = Load();
  ASSERT_EQ(none.SelectedCategory(), std::nullopt);
  SaveSettings(none, FilePath());
  const ProfileDocument saved = ProfileDocument::Parse(ReadFileBytes(FilePath()));
  // The zeros must be written out: with the three keys absent, the next load would keep Shooter,
  // as in the row of empty strings above.
  for (const char* key : {"Other", "Shooter", "Strategy"}) EXPECT_EQ(saved.Find("Type", key), "0");
  EXPECT_EQ(Load().SelectedCategory(), std::nullopt);
}

}  // namespace
}  // namespace parivo
