/*
 * Carries a roster between memory and the settings file, and words the notes about a file that was
 * not read or a save that was cut off. Each load or save makes its own SettingsFile, so it works
 * on the file as it is at that moment. Loading passes the roster's present values as defaults, so
 * a key the file lacks leaves its item unchanged. Saving turns the roster into a list of writes
 * that WriteAll stores in one go.
 */
#include "storage/settings_passes.h"

#include <QDir>

#include <optional>
#include <string>
#include <vector>

#include "storage/in_place_save.h"
#include "storage/settings_file.h"
#include "storage/user_folders.h"

namespace parivo {
namespace {

// Loading and saving share these names: a changed one would leave values already stored unread.
constexpr std::string_view kRatingsSection = "Playerstats";
constexpr std::string_view kActivesSection = "Playeractives";
constexpr std::string_view kNamesSection = "Playernames";
constexpr std::string_view kTypeSection = "Type";

std::string Key(int number) { return std::to_string(number); }

// The 83 keys in the order they are written: ratings by rating number,
// active flags and names by slot, then the three category flags.
std::vector<ProfileWrite> RosterWrites(const Roster& roster) {
  std::vector<ProfileWrite> writes;
  // 48 ratings, 16 active flags, 16 names and 3 category flags make 83.
  writes.reserve(kRatingCount + 2 * kSlotCount + kCategoryCount);
  for (int n = 1; n <= kRatingCount; ++n) {
    writes.push_back({std::string(kRatingsSection), Key(n), std::to_string(roster.Rating(n))});
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    writes.push_back({std::string(kActivesSection), Key(slot), roster.Active(slot) ? "1" : "0"});
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    writes.push_back({std::string(kNamesSection), Key(slot), roster.Name(slot)});
  }
  for (RatingCategory category : kAllCategories) {
    // The zeros are written too: a 1 left from an earlier selection could win at the next load.
    writes.push_back({std::string(kTypeSection), std::string(CategoryKey(category)),
                      roster.IsSelected(category) ? "1" : "0"});
  }
  return writes;
}

}  // namespace

QString DefaultSettingsPath() { return UserConfigFolder() + "/pvsetup.ini"; }

SaveRecovery RestoreInterruptedSettingsSave(const QString& path) {
  // The same cap as for reading and writing the settings.
  return RestoreInterruptedSave(path, kMaxSettingsFileBytes);
}

// Empty when there was nothing to put back.
std::string SaveRecoveryNote(const QString& path, const SaveRecovery& recovery) {
  const std::string shown = QDir::toNativeSeparators(path).toStdString();
  switch (recovery.outcome) {
    case SaveRecovery::Outcome::NotNeeded:
      break;
    case SaveRecovery::Outcome::PutBack:
      return shown + ": a save was cut off midway; the text from before it was put back";
    case SaveRecovery::Outcome::Failed:
      return shown + ": a save was cut off and the text from before it cannot be written back (" +
             recovery.problem + ")";
  }
  return {};
}

std::string SettingsNotReadNote(const QString& path, const std::string& reason) {
  return QDir::toNativeSeparators(path).toStdString() + ": settings file not read (" + reason +
         "); the roster starts from its defaults";
}

std::optional<std::string> LoadSettings(Roster& roster, const QString& path) {
  const SettingsFile settings(path);
  // With a problem the loops below still run, but every key then answers with the roster's own
  // value. A missing file is no problem and gives nothing.
  std::optional<std::string> problem = settings.Problem();
  // Rating writes report changes to the roster's listener, in key order.
  for (int n = 1; n <= kRatingCount; ++n) {
    roster.SetRating(n, settings.ReadInt(kRatingsSection, Key(n), roster.Rating(n)));
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetActive(slot, settings.ReadFlag(kActivesSection, Key(slot), roster.Active(slot)));
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    roster.SetName(slot, settings.ReadText(kNamesSection, Key(slot), roster.Name(slot)));
  }
  // Each default is read after the previous key was applied, so the last
  // non-zero key wins and a 0 unselects only the category selected then.
  for (RatingCategory category : kAllCategories) {
    // A missing flag reads as 1 for the category selected by then, which keeps it.
    roster.SetCategorySelected(category, settings.ReadFlag(kTypeSection, CategoryKey(category),
                                                           roster.IsSelected(category)));
  }
  return problem;
}

void SaveSettings(const Roster& roster, const QString& path) {
  SettingsFile(path).WriteAll(RosterWrites(roster));
}

// Ratings not listed keep the file's values, even where the roster differs. An empty list still
// goes through WriteAll, which creates a missing file.
void SaveRatings(const Roster& roster, const std::vector<int>& ratingNumbers, const QString& path) {
  std::vector<ProfileWrite> writes;
  for (const int n : ratingNumbers)
    writes.push_back({std::string(kRatingsSection), Key(n), std::to_string(roster.Rating(n))});
  SettingsFile(path).WriteAll(writes);
}

}  // namespace parivo
