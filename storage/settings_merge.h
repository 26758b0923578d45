// The close of a window that had the roster open while something else (the
// text tool's --suggest --apply, a second window, a hand edit) changed
// pvsetup.ini: what each side changed is kept, item by item.
#pragma once

#include <QString>

#include <vector>

#include "core/roster.h"

namespace parivo {

// One item of the roster as the settings file keeps it: a rating (slot and
// category), an active mark or a name (slot), or the selected category.
struct RosterItem {
  enum class Kind { Rating, Active, Name, Category };
  Kind kind = Kind::Rating;
  int slot = 0;                                     // 1..16; 0 for the category
  RatingCategory category = RatingCategory::Other;  // of a rating

  friend bool operator==(const RosterItem&, const RosterItem&) = default;
};

struct RosterMerge {
  Roster roster;  // without a listener
  // The items both sides changed, each to a different value: the merged
  // roster holds the window's. In the settings file's key order.
  std::vector<RosterItem> conflicts;
};

// A three-way merge of the roster as it was loaded, as the window holds it
// now and as the file holds it now: per item, the window's value where the
// window changed it, else the file's. The selected category counts as one
// item, so the merge never selects two.
RosterMerge MergeRosters(const Roster& loaded, const Roster& window, const Roster& disk);

// Sets every item of `to` to its value in `from`, through the setters, so
// that `to` keeps its listener and reports the ratings that change.
void TakeRoster(Roster& to, const Roster& from);

// Reads the settings file at path as it is now (LoadSettings into a fresh
// roster), merges it with `window` against `loaded` and saves the merge
// with SaveSettings, all 83 keys as ever: a file that nothing else changed
// comes out as a plain save of `window` would write it. A file that is
// gone, or cannot be read, counts as unchanged since the load. Throws
// Error as SaveSettings does, with the file left as it was.
RosterMerge SaveSettingsOverChanges(const Roster& loaded, const Roster& window,
                                    const QString& path);

}  // namespace parivo
