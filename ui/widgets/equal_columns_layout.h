// The two teams' columns of "Pick Teams": a layout of columns side by side.
#pragma once

#include <QLayout>
#include <QList>

#include <algorithm>

namespace parivo {

// Lays out its items side by side in columns of exactly the same width,
// each as wide as the widest needs; an odd pixel goes to the space between.
class EqualColumnsLayout : public QLayout {
 public:
  ~EqualColumnsLayout() override {
    while (!items_.isEmpty()) delete items_.takeLast();
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  QSize sizeHint() const override { return Combined(&QLayoutItem::sizeHint); }
  QSize minimumSize() const override { return Combined(&QLayoutItem::minimumSize); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    if (items_.isEmpty()) return;
    const QRect area = contentsRect();
    const int n = static_cast<int>(items_.size());
    const int width = (area.width() - ColumnGap() * (n - 1)) / n;
    const int gap = n > 1 ? (area.width() - width * n) / (n - 1) : 0;
    for (int i = 0; i < n; ++i)
      items_[i]->setGeometry(QRect(area.x() + i * (width + gap), area.y(), width, area.height()));
  }

 private:
  int ColumnGap() const { return spacing() >= 0 ? spacing() : 6; }
  QSize Combined(QSize (QLayoutItem::*size)() const) const {
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_) {
      width = std::max(width, (item->*size)().width());
      height = std::max(height, (item->*size)().height());
    }
    const int n = static_cast<int>(items_.size());
    const QMargins m = contentsMargins();
    return {n * width + ColumnGap() * std::max(n - 1, 0) + m.left() + m.right(),
            height + m.top() + m.bottom()};
  }

  QList<QLayoutItem*> items_;
};

}  // namespace parivo
