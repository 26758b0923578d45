// A rating's scroll bar: horizontal, 0..15, arrow step 1, page step 3.
#pragma once

#include <QScrollBar>

namespace parivo {

class RatingScrollBar : public QScrollBar {
 public:
  explicit RatingScrollBar(QWidget* parent);

 protected:
  // Left and Up step down, Right and Down step up, Page Up and Page Down
  // page down and up, Home and End go to 0 and 15. (QScrollBar's own keys
  // run the other way round on a horizontal bar.)
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace parivo
