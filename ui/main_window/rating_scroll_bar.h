// A rating's scroll bar: horizontal, 0..15, arrow step 1, page step 3.
#pragma once

#include <QScrollBar>

namespace parivo {

class RatingScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit RatingScrollBar(QWidget* parent);

 protected:
  // Left and Down step down, Right and Up step up, Page Down and Page Up
  // page down and up, Home and End go to 0 and 15: up is a better grade.
  void keyPressEvent(QKeyEvent* event) override;
  // Only a bar that has the focus takes the wheel; over any other bar the
  // wheel goes to the parent, so moving the mouse across the grid while
  // scrolling changes no rating.
  void wheelEvent(QWheelEvent* event) override;
  // Adds the style's focus frame while the bar has the focus, so the bar
  // the arrow keys will change can be seen.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace parivo
