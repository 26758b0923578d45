/*
 * Sets up the bar for ratings and turns each key it handles into a slider action, so keys move the
 * value as the mouse does.
 */
#include "ui/rating_scroll_bar.h"

#include <QKeyEvent>

#include "core/roster.h"

namespace parivo {

RatingScrollBar::RatingScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setRange(kMinRating, kMaxRating);
  setSingleStep(1);
  setPageStep(3);
  setFocusPolicy(Qt::StrongFocus);  // in the tab order like the other controls
}

void RatingScrollBar::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(event); return;
  }
  // The action keeps the value within the range: Page Down from 14 stops at 15, not 17.
  triggerAction(action);
  event->accept();
}

}  // namespace parivo
