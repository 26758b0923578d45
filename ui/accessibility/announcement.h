// Says a short text through a screen reader, at once: an invisible
// notification that shows itself with the text as its name. For what a
// reader would not hear otherwise; Qt 6.4 sends a changed name or
// description over AT-SPI without the text, and Orca drops such changes.
#pragma once

#include <QString>
#include <QWidget>

namespace parivo {

class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* parent);

  void Say(const QString& text);
  // Says an error, "Error: " first. Still a notification: Orca 43 speaks
  // an object that starts showing only when it is one, not an alert.
  void Alert(const QString& text);
};

}  // namespace parivo
