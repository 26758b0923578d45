// The close of a window over a settings file changed meanwhile: the merge
// of the two sides' changes, the save over the file as it is then, and the
// lock that tells the text tool a window has the roster open.
#include "storage/settings_merge.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/settings_passes.h"
#include "storage/settings_presence.h"
#include "storage_test_support.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace parivo {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;
using Kind = RosterItem::Kind;
using Edit = std::function<void(Roster&)>;

constexpr auto kOther = RatingCategory::Other;
constexpr auto kShooter = RatingCategory::Shooter;
constexpr auto kStrategy = RatingCategory::Strategy;

void ExpectSameRoster(const Roster& actual, const Roster& expected) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(actual.Name(slot), expected.Name(slot));
    EXPECT_EQ(actual.Active(slot), expected.Active(slot));
    for (RatingCategory category : kAllCategories)
      EXPECT_EQ(actual.Rating(slot, category), expected.Rating(slot, category));
  }
  EXPECT_EQ(actual.SelectedCategory(), expected.SelectedCategory());
}

Roster Edited(const Roster& from, const Edit& edit) {
  Roster roster = from;
  if (edit) edit(roster);
  return roster;
}

struct MergeCase {
  const char* what;
  Edit window;    // what the window changed since the load
  Edit disk;      // what was changed in the file meanwhile
  Edit expected;  // the merge, as a change of the loaded roster
  std::vector<RosterItem> conflicts;
};

TEST(MergeRosters, KeepsEachSidesChangesAndTheWindowsWhereBothChangedAnItem) {
  const auto rating = [](int slot, RatingCategory category, int32_t value) -> Edit {
    return [=](Roster& r) { r.SetRating(slot, category, value); };
  };
  const auto both = [](Edit a, Edit b) -> Edit {
    return [=](Roster& r) {
      a(r);
      b(r);
    };
  };
  const Edit unselect = [](Roster& r) { r.SetCategorySelected(kShooter, false); };
  const Edit strategy = [](Roster& r) { r.SelectCategory(kStrategy); };
  const Edit other = [](Roster& r) { r.SelectCategory(kOther); };
  const std::vector<MergeCase> cases = {
      {"nothing changed", nullptr, nullptr, nullptr, {}},
      {"the tool applied a rating", nullptr, rating(1, kShooter, 11), rating(1, kShooter, 11), {}},
      {"the window moved a bar", rating(2, kOther, 3), nullptr, rating(2, kOther, 3), {}},
      {"each changed another rating",
       rating(2, kOther, 3),
       rating(1, kShooter, 11),
       both(rating(2, kOther, 3), rating(1, kShooter, 11)),
       {}},
      {"both moved one rating to the same grade",
       rating(1, kShooter, 11),
       rating(1, kShooter, 11),
       rating(1, kShooter, 11),
       {}},
      {"both moved one rating, each elsewhere",
       rating(1, kShooter, 4),
       rating(1, kShooter, 11),
       rating(1, kShooter, 4),
       {{Kind::Rating, 1, kShooter}}},
      {"names and active marks, each side its own",
       [](Roster& r) { r.SetName(3, "Cleo"); },
       [](Roster& r) { r.SetActive(12, true); },
       [](Roster& r) {
         r.SetName(3, "Cleo");
         r.SetActive(12, true);
       },
       {}},
      {"a name and an active mark changed on both sides",
       [](Roster& r) {
         r.SetName(3, "Cleo");
         r.SetActive(4, false);
       },
       [](Roster& r) {
         r.SetName(3, "Clea");
         r.SetActive(4, false);  // the same change: no clash
         r.SetActive(5, false);
       },
       [](Roster& r) {
         r.SetName(3, "Cleo");
         r.SetActive(4, false);
         r.SetActive(5, false);
       },
       {{Kind::Name, 3}}},
      {"the window unselected the category", unselect, nullptr, unselect, {}},
      {"the file selected another category", nullptr, strategy, strategy, {}},
      {"both selected another category", other, strategy, other, {{Kind::Category}}},
      {"clashes are listed in the file's key order",
       [](Roster& r) {
         r.SelectCategory(kOther);
         r.SetName(1, "Ana");
         r.SetActive(2, false);
         r.SetRating(16, kStrategy, 1);
         r.SetRating(1, kOther, 1);
       },
       [](Roster& r) {
         r.SelectCategory(kStrategy);
         r.SetName(1, "Anna");
         r.SetActive(2, false);
         r.SetActive(3, false);  // only here
         r.SetRating(16, kStrategy, 2);
         r.SetRating(1, kOther, 2);
       },
       [](Roster& r) {
         r.SelectCategory(kOther);
         r.SetName(1, "Ana");
         r.SetActive(2, false);
         r.SetActive(3, false);
         r.SetRating(16, kStrategy, 1);
         r.SetRating(1, kOther, 1);
       },
       {{Kind::Rating, 1, kOther},
        {Kind::Rating, 16, kStrategy},
        {Kind::Name, 1},
        {Kind::Category}}},
  };
  Roster loaded;
  loaded.SetName(1, "Kim");
  loaded.SetRating(1, kShooter, 8);
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Roster window = Edited(loaded, c.window);
    const RosterMerge merge = MergeRosters(loaded, window, Edited(loaded, c.disk));
    ExpectSameRoster(merge.roster, Edited(loaded, c.expected));
    EXPECT_EQ(merge.conflicts, c.conflicts);
  }
}

// A window that moved a bar away and back changed nothing: the file's
// change stays.
TEST(MergeRosters, AValueMovedAwayAndBackCountsAsUnchanged) {
  Roster loaded;
  Roster window = loaded;
  window.SetRating(5, kShooter, 1);
  window.SetRating(5, kShooter, loaded.Rating(5, kShooter));
  const RosterMerge merge =
      MergeRosters(loaded, window, Edited(loaded, [](Roster& r) { r.SetRating(5, kShooter, 1); }));
  EXPECT_EQ(merge.roster.Rating(5, kShooter), 1);
  EXPECT_TRUE(merge.conflicts.empty());
}

TEST(TakeRoster, ReportsTheRatingsThatChangeAndKeepsTheListener) {
  Roster to;
  std::vector<int> reported;
  to.SetRatingListener([&](int n, int32_t) { reported.push_back(n); });
  Roster from;
  from.SetRating(3, kOther, 15);
  from.SetName(2, "Bo");
  from.SetCategorySelected(kShooter, false);
  TakeRoster(to, from);
  ExpectSameRoster(to, from);
  EXPECT_EQ(reported, std::vector<int>{3});
  to.SetRating(4, kOther, 15);
  EXPECT_EQ(reported, (std::vector<int>{3, 4}));
}

class SaveOverChangesTest : public ::testing::Test {
 protected:
  QString FilePath() const { return dir_.filePath("pvsetup.ini"); }
  Roster Load() {
    Roster roster;
    LoadSettings(roster, FilePath());
    return roster;
  }
  QTemporaryDir dir_;
};

// Nothing changed elsewhere: the file comes out as a plain save of the
// window's roster writes it, the user's own lines kept.
TEST_F(SaveOverChangesTest, AFileNothingElseChangedIsSavedAsBefore) {
  WriteFileBytes(FilePath(), "; mine\n[Playerstats]\n17=9\n[Mine]\nkey=value\n");
  const Roster loaded = Load();
  const Roster window = Edited(loaded, [](Roster& r) { r.SetRating(20, 2); });
  const QString plain = dir_.filePath("plain.ini");
  ASSERT_TRUE(QFile::copy(FilePath(), plain));
  SaveSettings(window, plain);
  const RosterMerge merge = SaveSettingsOverChanges(loaded, window, FilePath());
  EXPECT_TRUE(merge.conflicts.empty());
  EXPECT_EQ(ReadFileBytes(FilePath()), ReadFileBytes(plain));
}

// The text tool's --apply writes its keys meanwhile (SaveRatings); the
// window's close keeps them beside its own change.
TEST_F(SaveOverChangesTest, RatingsSavedMeanwhileStay) {
  Roster first;
  first.SetName(1, "Kim");
  SaveSettings(first, FilePath());
  const Roster loaded = Load();
  Roster window = Edited(loaded, [](Roster& r) {
    r.SetRating(2, kStrategy, 1);
    r.SetRating(3, kShooter, 2);
  });
  Roster tool = loaded;
  tool.SetRating(1, kShooter, 12);
  tool.SetRating(3, kShooter, 13);
  SaveRatings(tool, {RatingNumber(1, kShooter), RatingNumber(3, kShooter)}, FilePath());

  const RosterMerge merge = SaveSettingsOverChanges(loaded, window, FilePath());
  EXPECT_EQ(merge.conflicts, (std::vector<RosterItem>{{Kind::Rating, 3, kShooter}}));
  const Roster saved = Load();
  EXPECT_EQ(saved.Rating(1, kShooter), 12);
  EXPECT_EQ(saved.Rating(2, kStrategy), 1);
  EXPECT_EQ(saved.Rating(3, kShooter), 2);
  ExpectSameRoster(saved, merge.roster);
}

// A file removed while the window was open tells of no change: the window
// writes its whole roster, not the defaults around its own changes.
TEST_F(SaveOverChangesTest, AFileRemovedMeanwhileIsWrittenFromTheWindow) {
  Roster first;
  first.SetName(1, "Kim");
  first.SetRating(1, kShooter, 3);
  SaveSettings(first, FilePath());
  const Roster loaded = Load();
  const Roster window = Edited(loaded, [](Roster& r) { r.SetActive(1, false); });
  ASSERT_TRUE(QFile::remove(FilePath()));
  EXPECT_TRUE(SaveSettingsOverChanges(loaded, window, FilePath()).conflicts.empty());
  ExpectSameRoster(Load(), window);
}

TEST(SettingsPresence, ATryForTheLockTellsWhetherAWindowHoldsIt) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("pvsetup.ini");
  const QString lock = dir.filePath("pvsetup.ini.lock");
  EXPECT_EQ(SettingsPresencePath(settings), lock);
  EXPECT_FALSE(SettingsOpenInWindow(settings));
  EXPECT_FALSE(QFileInfo::exists(lock)) << "the tool's test makes no file";
  {
    const SettingsPresence window(settings);
    ASSERT_TRUE(window.Held());
    EXPECT_TRUE(SettingsOpenInWindow(settings));
    const SettingsPresence second(settings);  // a second window shares it
    EXPECT_TRUE(second.Held());
    EXPECT_TRUE(SettingsOpenInWindow(settings));
  }
  EXPECT_FALSE(SettingsOpenInWindow(settings));
  EXPECT_TRUE(QFileInfo::exists(lock)) << "the lock file stays for the next window";
  // No folder yet: nothing to hold, nothing made.
  const SettingsPresence nowhere(dir.filePath("missing/pvsetup.ini"));
  EXPECT_FALSE(nowhere.Held());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

// A lock file the user may only read still takes the lock; one that is no
// regular file is refused at once, never waited on.
TEST(SettingsPresence, AReadOnlyLockFileHoldsAndAFifoIsRefused) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("pvsetup.ini");
  WriteFileBytes(SettingsPresencePath(settings), "");
  ASSERT_TRUE(QFile::setPermissions(SettingsPresencePath(settings), QFile::ReadOwner));
  {
    const SettingsPresence window(settings);
    EXPECT_TRUE(window.Held());
    EXPECT_TRUE(SettingsOpenInWindow(settings));
  }
#ifndef Q_OS_WIN
  const QString fifoSettings = dir.filePath("fifo.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsPresencePath(fifoSettings)).constData(), 0600), 0);
  const SettingsPresence window(fifoSettings);
  EXPECT_FALSE(window.Held());
  EXPECT_FALSE(SettingsOpenInWindow(fifoSettings));
#endif
}

}  // namespace
}  // namespace parivo
