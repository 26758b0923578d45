// Lists a screen reader can follow: each item said in words, and the
// current item named whenever the list gains the focus. Qt names an item
// only when the current item changes while the list has the focus, so a
// reader entering a list heard none, and Down skipped the first.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QListWidget;
class QModelIndex;
class QTreeWidgetItem;

namespace parivo {

// A list item's text as a reader should say it: without the marks that
// isolate a name's writing direction (for the screen only) and with a
// bracketed grade in words: "Kira [2-]" says "Kira, 2 minus".
QString SpokenItemText(QString shown);

// Makes the view name its current item when it gains the focus, and makes
// its first item current and selected when none is.
void SpeakCurrentItemOnFocus(QAbstractItemView& view);

// Makes the row of `index` current and selected. Qt 6.4 tells a screen
// reader that the focus went to a list's new current item even when the
// list does not have the focus, and Orca follows it: the list is told
// nothing then, and says its item when it gains the focus.
void SetCurrentRow(QAbstractItemView& view, const QModelIndex& index);

// Fills the list with these texts, each said as SpokenItemText says it,
// and makes the row `current` (kept within the list) current.
void ShowSpokenItems(QListWidget& list, const std::vector<std::string>& texts, int current);

// Keeps a combo box's value where Orca 43 looks for it: selected in its
// closed list, and as its description, "Chosen: Strategy", since Orca
// leaves the value out at the focus and drops a description that repeats it;
// and tells a screen reader when the value changes. Every combo box of the
// dialogs goes through here.
void KeepValueSpoken(QComboBox& combo);

// Gives each cell of a list's row a spoken text with its column's heading
// first, "Team Alpha: Kim, Rex", and grades in words, so a reader that reads
// a row or a cell says what each one is. Best done before the row is added
// to the list, which otherwise hears of every cell's change.
void SpeakColumnHeadings(const QTreeWidgetItem& header, QTreeWidgetItem& row);

}  // namespace parivo
