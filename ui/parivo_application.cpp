/*
 * Wraps event delivery in RunHandler, so an exception ends there rather than unwinding into Qt's
 * event loop.
 */
#include "ui/parivo_application.h"

#include "ui/error_box.h"

namespace parivo {

ParivoApplication::ParivoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(kApplicationTitle);
  setApplicationDisplayName(kApplicationTitle);
}

bool ParivoApplication::notify(QObject* receiver, QEvent* event) {
  // Stays false when the delivery throws.
  bool handled = false;
  RunHandler([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace parivo
