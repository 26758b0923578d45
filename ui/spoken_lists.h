// Lists a screen reader can follow: each item said in words, and the
// current item named whenever the list gains the focus. Qt names an item
// only when the current item changes while the list has the focus, so a
// reader entering a list heard none, and Down skipped the first.
#pragma once

#include <QString>

class QAbstractItemView;
class QTreeWidget;

namespace parivo {

// A list item's text as a reader should say it: without the marks that
// isolate a name's writing direction (for the screen only) and with a
// bracketed grade in words: "Kira [2-]" says "Kira, 2 minus".
QString SpokenItemText(QString shown);

// Makes the view name its current item when it gains the focus, and makes
// its first item current and selected when none is.
void SpeakCurrentItemOnFocus(QAbstractItemView& view);

// Gives each cell of the tree a spoken text with its column's heading
// first, "Team Alpha: Kim, Rex", and grades in words, so a reader that reads
// a row or a cell says what each one is.
void SpeakColumnHeadings(QTreeWidget& tree);

}  // namespace parivo
