/*
 * Turns Return into a click on the focused push button.
 */
#include "ui/widgets/return_key.h"

#include <QKeyEvent>
#include <QPushButton>

namespace parivo {

bool PressFocusedButtonOnReturn(QWidget* focused, QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  if (auto* button = qobject_cast<QPushButton*>(focused);
      button && button->isEnabled() && event->modifiers() == Qt::NoModifier) {
    button->click();
  }
  // Reached without a click too: Shift+Return or a disabled button still returns true.
  event->accept();
  return true;
}

}  // namespace parivo
