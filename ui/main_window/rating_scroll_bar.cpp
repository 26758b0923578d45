#include "ui/main_window/rating_scroll_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "core/roster.h"
#include "ui/accessibility/grade_in_words.h"

namespace parivo {
namespace {

// What a screen reader is told of a rating bar: a slider whose value is
// the grade in words ("2 plus"). It offers no number: Orca reads a
// slider's number first, at focus and at each change ("slider 9", "10"),
// and a number says nothing of the grade.
class RatingBarAccessible : public QAccessibleWidget {
 public:
  explicit RatingBarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value)
      return GradeInWords(
          QString::fromUtf8(GradeText(static_cast<QScrollBar*>(widget())->value())));
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* RatingBarAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(RatingScrollBar::staticMetaObject.className()) &&
      object->isWidgetType())
    return new RatingBarAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

RatingScrollBar::RatingScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(RatingBarAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setRange(kMinRating, kMaxRating);
  setSingleStep(1);
  setPageStep(3);
  setFocusPolicy(Qt::StrongFocus);  // in the tab order like the other controls
}

void RatingScrollBar::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}

void RatingScrollBar::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QScrollBar::wheelEvent(event);
}

// Styles such as Fusion draw the focus frame only after the focus moved by
// keyboard; a bar clicked into takes arrow keys too, so it is drawn for
// every focused bar.
void RatingScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
  focus.backgroundColor = palette().color(QPalette::Window);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

}  // namespace parivo
