/*
 * Turns the conflicts of a settings merge into one warning paragraph: each clashing item is worded
 * with its value in the merged roster, and the pieces are joined with semicolons after the file's
 * path.
 */
#include "ui/main_window/kept_over_changes.h"

#include <QDir>
#include <QStringList>

namespace parivo {
namespace {

QString ItemText(const RosterItem& item, const Roster& roster) {
  const auto name = [&] { return QString::fromStdString(roster.Name(item.slot)); };
  switch (item.kind) {
    case RosterItem::Kind::Rating:
      // One arg call with all three texts fills the places in a single pass, so a "%2" inside a
      // player's name stays as typed.
      return QStringLiteral("%1, %2: %3")
          .arg(name(), QString::fromUtf8(CategoryCaption(item.category)),
               QString::fromUtf8(GradeText(roster.Rating(item.slot, item.category))));
    case RosterItem::Kind::Active:
      return QStringLiteral("%1: %2").arg(name(), roster.Active(item.slot)
                                                      ? QStringLiteral("active")
                                                      : QStringLiteral("not active"));
    case RosterItem::Kind::Name:
      // The number goes in before the name, whose own "%1" would otherwise be filled by it. Slot 3
      // named Kim gives "the name of player 3: Kim".
      return QStringLiteral("the name of player %1: %2").arg(item.slot).arg(name());
    case RosterItem::Kind::Category: {
      const std::optional<RatingCategory> selected = roster.SelectedCategory();
      return QStringLiteral("the category: %1")
          .arg(selected ? QString::fromUtf8(CategoryCaption(*selected)) : QStringLiteral("none"));
    }
  }
  return {};
}

}  // namespace

QString KeptOverChangesText(const RosterMerge& merge, const QString& settingsPath) {
  // The window's close and session end test for this empty text to skip the warning.
  if (merge.conflicts.empty()) return {};
  QStringList items;
  for (const RosterItem& item : merge.conflicts) items << ItemText(item, merge.roster);
  return QStringLiteral(
             "%1 was changed elsewhere while the window was open. Those changes are kept, "
             "except where the window changed the same item: the window's value was saved "
             "for %2")
      .arg(QDir::toNativeSeparators(settingsPath), items.join(QStringLiteral("; ")));
}

}  // namespace parivo
