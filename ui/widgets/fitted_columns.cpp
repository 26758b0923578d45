#include "ui/widgets/fitted_columns.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace parivo {
namespace {

// A text's width from its characters' advances, without shaping: at most a
// few per cent over the shaped width (kerning), and far cheaper to work out.
class WidthGuess {
 public:
  explicit WidthGuess(const QFont& font) : metrics_(font) {}
  qreal operator()(const QString& text) {
    qreal width = 0;
    for (const QChar c : text) {
      auto found = advances_.constFind(c.unicode());
      if (found == advances_.constEnd())
        found = advances_.insert(c.unicode(), metrics_.horizontalAdvance(c));
      width += *found;
    }
    return width;
  }

 private:
  QFontMetricsF metrics_;
  QHash<char16_t, qreal> advances_;
};

// Fits the list's columns again when its font or style changes, which
// changes every text's width.
class Refitter : public QObject {
 public:
  static constexpr const char* kName = "ColumnRefitter";
  explicit Refitter(QTreeWidget& list) : QObject(&list), list_(list) {
    setObjectName(kName);
    list.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &list_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
      FitColumns(list_);
    return false;
  }

 private:
  QTreeWidget& list_;
};

}  // namespace

void FitColumns(QTreeWidget& list) {
  if (!list.findChild<QObject*>(Refitter::kName, Qt::FindDirectChildrenOnly)) new Refitter(list);
  list.ensurePolished();
  QHeaderView* header = list.header();
  header->setSectionResizeMode(QHeaderView::Fixed);
  WidthGuess guess(list.font());
  const int rows = list.topLevelItemCount();
  for (int column = 0; column < list.columnCount(); ++column) {
    int width = header->sectionSizeHint(column);
    qreal widestGuess = -1;
    int widestRow = -1;
    for (int row = 0; row < rows; ++row)
      if (const qreal g = guess(list.topLevelItem(row)->text(column)); g > widestGuess) {
        widestGuess = g;
        widestRow = row;
      }
    if (widestRow >= 0) {
      // The delegate's width of the widest text, with the item's margins,
      // and no less than the unkerned width with the same margins: kerning
      // only narrows a text, so no other text is cut short.
      const QModelIndex widest = list.model()->index(widestRow, column);
      const int shown = list.sizeHintForIndex(widest).width();
      const int margins =
          shown - QFontMetrics(list.font()).horizontalAdvance(widest.data().toString());
      width = std::max({width, shown, static_cast<int>(std::ceil(widestGuess)) + margins});
    }
    header->resizeSection(column, width);
  }
}

}  // namespace parivo
