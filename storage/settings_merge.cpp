#include "storage/settings_merge.h"

#include <QFileInfo>

#include "storage/settings_passes.h"

namespace parivo {
namespace {

// Takes the window's value where the window changed it; notes a conflict
// where the file changed it too, to something else.
template <class Value>
void Merge(const Value& loaded, const Value& window, const Value& disk, const RosterItem& item,
           RosterMerge& merge, Value& merged) {
  if (window == loaded) {
    merged = disk;
    return;
  }
  merged = window;
  if (disk != loaded && disk != window) merge.conflicts.push_back(item);
}

}  // namespace

RosterMerge MergeRosters(const Roster& loaded, const Roster& window, const Roster& disk) {
  RosterMerge merge{disk, {}};
  Roster& out = merge.roster;
  out.SetRatingListener(nullptr);
  using Kind = RosterItem::Kind;
  // Ratings first, by rating number, then actives and names by slot: the
  // order of the file's keys.
  for (RatingCategory category : kAllCategories) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      int32_t value = 0;
      Merge(loaded.Rating(slot, category), window.Rating(slot, category),
            disk.Rating(slot, category), {Kind::Rating, slot, category}, merge, value);
      out.SetRating(slot, category, value);
    }
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    bool active = false;
    Merge(loaded.Active(slot), window.Active(slot), disk.Active(slot), {Kind::Active, slot}, merge,
          active);
    out.SetActive(slot, active);
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    std::string name;
    Merge(loaded.Name(slot), window.Name(slot), disk.Name(slot), {Kind::Name, slot}, merge, name);
    out.SetName(slot, std::move(name));
  }
  std::optional<RatingCategory> selected;
  Merge(loaded.SelectedCategory(), window.SelectedCategory(), disk.SelectedCategory(),
        {Kind::Category}, merge, selected);
  if (selected) {
    out.SelectCategory(*selected);
  } else if (const std::optional<RatingCategory> now = out.SelectedCategory()) {
    out.SetCategorySelected(*now, false);
  }
  return merge;
}

void TakeRoster(Roster& to, const Roster& from) {
  for (int n = 1; n <= kRatingCount; ++n) to.SetRating(n, from.Rating(n));
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    to.SetActive(slot, from.Active(slot));
    to.SetName(slot, from.Name(slot));
  }
  if (const std::optional<RatingCategory> selected = from.SelectedCategory()) {
    to.SelectCategory(*selected);
  } else if (const std::optional<RatingCategory> now = to.SelectedCategory()) {
    to.SetCategorySelected(*now, false);
  }
}

RosterMerge SaveSettingsOverChanges(const Roster& loaded, const Roster& window,
                                    const QString& path) {
  Roster disk;
  // Missing or unreadable, the file tells nothing about changes made
  // elsewhere; SaveSettings refuses to write over one it cannot read.
  if (!QFileInfo::exists(path) || LoadSettings(disk, path)) disk = loaded;
  RosterMerge merge = MergeRosters(loaded, window, disk);
  SaveSettings(merge.roster, path);
  return merge;
}

}  // namespace parivo
