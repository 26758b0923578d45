// What the window's own containers are to a screen reader. Qt presents a
// plain QFrame with the role a window's frame has and a plain top-level
// widget as a mere filler; a reader such as Orca takes the nearest "frame"
// for the window it is in, finds it never active and stays silent. Here a
// top-level widget is a window, a framed container inside it a pane, a
// line a separator, the status bar a status bar, and a ControlGroup a
// named group.
#pragma once

#include <QString>
#include <QWidget>

namespace parivo {

// Installs the roles above for every widget of the program; safe to call
// more than once. The widgets that rely on them call it.
void InstallAccessibleRoles();

// A container of controls that belong together, such as radio buttons of
// one choice, without a frame or a caption on screen: a screen reader reads
// its accessible name as the name of the controls' group.
class ControlGroup : public QWidget {
  Q_OBJECT

 public:
  ControlGroup(const QString& accessibleName, QWidget* parent);
};

// A grade as a screen reader should say it: "2+" as "2 plus", "2-" as
// "2 minus"; a reader may speak the sign as a dash or not at all.
QString GradeInWords(QString grade);

// Says a short text through a screen reader, at once: an invisible
// notification that shows itself with the text as its name. For what a
// reader would not hear otherwise; Qt 6.4 sends a changed name or
// description over AT-SPI without the text, and Orca drops such changes.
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
