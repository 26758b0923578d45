// The application object: its title, and the last line of defence that
// turns an exception escaping any event into the error box.
#pragma once

#include <QApplication>

namespace parivo {

class ParivoApplication : public QApplication {
 public:
  // Names the application "Parivo".
  ParivoApplication(int& argc, char** argv);

  // Delivers the event; an exception that escapes it is shown in the error
  // box and the event counts as not handled. The program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace parivo
