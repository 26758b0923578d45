/*
 * Puts what lists, combo boxes and tree rows show into words and tells a screen reader of the
 * current item. Spoken texts go into the items' accessible text role, so the screen keeps its own.
 * SetCurrentRow serves lists and combo boxes and stays quiet while a view lacks the focus; the
 * event filter from SpeakCurrentItemOnFocus makes up for that once the focus comes in.
 */
#include "ui/accessibility/spoken_lists.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include "play/qt_text.h"
#include "ui/accessibility/grade_in_words.h"

namespace parivo {
namespace {

// The optional space belongs to the match, so no blank is left before the comma; group 1 is the
// bare grade.
const QRegularExpression& BracketedGrade() {
  static const QRegularExpression grade(QStringLiteral(" ?\\[([1-6][+-]?)\\]"));
  return grade;
}

bool IsGrade(const QString& text) {
  if (text.size() > 2) return false;
  static const QRegularExpression grade(QStringLiteral("^[1-6][+-]?$"));
  return grade.match(text).hasMatch();
}

// Sends the focus to the view's current item, as Qt does when the current
// item changes under the focus.
void SayCurrentItem(QAbstractItemView& view) {
  const QModelIndex current = view.currentIndex();
  // This runs from a timer, so the focus may have left the view again by now; then nothing must be
  // said.
  if (!current.isValid() || !view.hasFocus()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
  QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
  // The event names the cell by its child number in the list's interface; without a table
  // interface or a cell nothing is sent.
  const int child = cell ? list->indexOfChild(cell) : -1;
  if (child < 0) return;
  QAccessibleEvent event(&view, QAccessible::Focus);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

class CurrentItemSpeaker : public QObject {
 public:
  explicit CurrentItemSpeaker(QAbstractItemView& view) : QObject(&view), view_(&view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view_ || event->type() != QEvent::FocusIn) return false;
    QAbstractItemView& view = *view_;
    QAbstractItemModel* model = view.model();
    QItemSelectionModel* selection = view.selectionModel();
    if (model && selection && model->rowCount() > 0) {
      QModelIndex current = view.currentIndex();
      if (!current.isValid()) current = model->index(0, 0);
      const auto how = view.selectionMode() == QAbstractItemView::NoSelection
                           ? QItemSelectionModel::NoUpdate
                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
      // A current row that is already selected stays untouched, which spares a selection of
      // several rows: ClearAndSelect would reduce it to one.
      if (current != view.currentIndex() || !selection->isSelected(current))
        selection->setCurrentIndex(current, how);
    }
    // Qt names the view itself once the focus is in; the item comes after.
    QTimer::singleShot(0, this, [view = view_] {
      if (view) SayCurrentItem(*view);
    });
    return false;
  }

 private:
  QPointer<QAbstractItemView> view_;
};

}  // namespace

QString SpokenItemText(QString shown) {
  shown.remove(QChar(0x2068)).remove(QChar(0x2069));
  if (!shown.contains(u'[')) return shown;
  QString spoken;
  qsizetype from = 0;
  // For "Kira [2-]" the match runs from 4 to 9: "Kira" is copied, ", 2 minus" added, and copying
  // goes on from 9.
  for (const QRegularExpressionMatch& match : BracketedGrade().globalMatch(shown)) {
    spoken += shown.mid(from, match.capturedStart() - from);
    spoken += QStringLiteral(", ") + GradeInWords(match.captured(1));
    from = match.capturedEnd();
  }
  spoken += shown.mid(from);
  return spoken;
}

void SpeakCurrentItemOnFocus(QAbstractItemView& view) {
  view.installEventFilter(new CurrentItemSpeaker(view));
}

void SetCurrentRow(QAbstractItemView& view, const QModelIndex& index) {
  QItemSelectionModel* selection = view.selectionModel();
  if (!selection) return;
  const auto how = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  if (view.hasFocus()) {
    selection->setCurrentIndex(index, how);
    return;
  }
  {
    // While blocked, the model does not tell the view of the new current item, so no focus event
    // goes out. The block ends before select(), whose signal the view needs to show the selection.
    const QSignalBlocker quiet(selection);
    // NoUpdate leaves the selecting to select() below; done here, that call would find nothing to
    // change and stay silent.
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  // A selection alone moves no focus, and keeps the items' own flags.
  selection->select(index, how);
  // The view missed the current item's change and would not repaint for it by itself.
  view.viewport()->update();
}

void ShowSpokenItems(QListWidget& list, const std::vector<std::string>& texts, int current) {
  list.clear();
  for (const std::string& text : texts) {
    auto* item = new QListWidgetItem(Text(text), &list);
    item->setData(Qt::AccessibleTextRole, SpokenItemText(item->text()));
  }
  if (list.count() > 0)
    SetCurrentRow(list, list.model()->index(std::clamp(current, 0, list.count() - 1), 0));
}

void KeepValueSpoken(QComboBox& combo) {
  const auto keep = [&combo] {
    SetCurrentRow(*combo.view(), combo.model()->index(combo.currentIndex(), 0));
    combo.setAccessibleDescription("Chosen: " + combo.currentText());
  };
  keep();
  // Connected before the events below, and Qt calls slots in the order of connection, so list and
  // description are up to date when the reader hears of the change.
  QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, keep);
  // Qt's AT-SPI bridge of this version drops a combo box's value change,
  // so Down and Up in a closed combo box say nothing. What later bridges
  // send, a name change (the name being the shown text there) and then a
  // selection change, makes a screen reader read the new value.
  QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [&combo] {
    QAccessibleEvent name(&combo, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent selection(&combo, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
  });
}

void SpeakColumnHeadings(const QTreeWidgetItem& header, QTreeWidgetItem& row) {
  for (int column = 0; column < header.columnCount(); ++column) {
    const QString text = row.text(column);
    // A cell "2-" under "Grade" becomes "Grade: 2 minus"; a bare grade has no brackets, so
    // SpokenItemText would leave its sign as it is.
    const QString said = text.isEmpty()  ? QStringLiteral("none")
                         : IsGrade(text) ? GradeInWords(text)
                                         : SpokenItemText(text);
    row.setData(column, Qt::AccessibleTextRole, header.text(column) + ": " + said);
  }
}

}  // namespace parivo
