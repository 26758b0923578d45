#include "ui/main_window/splitter_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>

namespace parivo {

SplitterEscape::SplitterEscape(QSplitter& splitter) : QObject(&splitter), splitter_(splitter) {
  for (int i = 1; i < splitter_.count(); ++i) splitter_.handle(i)->installEventFilter(this);
}

bool SplitterEscape::eventFilter(QObject* watched, QEvent* event) {
  if (releasing_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      if (handle_ || press->button() != Qt::LeftButton || watched == qApp) break;
      handle_ = static_cast<QWidget*>(watched);
      pressedAt_ = press->globalPosition().toPoint();
      sizesAtPress_ = splitter_.sizes();
      cancelled_ = false;
      qApp->installEventFilter(this);  // Esc goes to whatever has the focus
      break;
    }
    case QEvent::KeyPress:
      if (handle_ && !cancelled_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Cancel();
        return true;
      }
      break;
    case QEvent::MouseMove:
      // After a cancel the button is still down: the handle must not follow.
      if (cancelled_ && watched == handle_) return true;
      break;
    case QEvent::MouseButtonRelease:
      if (watched != handle_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (cancelled_) {
        EndDrag();
        return true;  // the drag already ended where it began
      }
      EndDrag();
      break;
    default:
      break;
  }
  return false;
}

// Ends the drag at the point where it began, which takes the moving line
// away, and puts the panes back exactly as they were.
void SplitterEscape::Cancel() {
  cancelled_ = true;
  const QPoint local = handle_->mapFromGlobal(pressedAt_);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(pressedAt_),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  releasing_ = true;
  QCoreApplication::sendEvent(handle_, &release);
  releasing_ = false;
  splitter_.setSizes(sizesAtPress_);
}

void SplitterEscape::EndDrag() {
  qApp->removeEventFilter(this);
  handle_ = nullptr;
  cancelled_ = false;
}

}  // namespace parivo
