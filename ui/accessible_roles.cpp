#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

#include "ui/status_bar.h"

namespace parivo {
namespace {

QAccessibleInterface* RoleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // Qt asks the factories for the object's own class first and then for
  // each base class; the last factory installed is asked first. So a class
  // with an interface of its own in Qt (a label, a text edit, a splitter)
  // keeps it, and only what would fall back to QFrame's or QWidget's comes
  // here.
  if (className == QLatin1String(ControlGroup::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  if (className == QLatin1String(Announcement::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Notification);
  if (className == QLatin1String(StatusBar::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (widget->isWindow()) {
    if (className == QLatin1String("QWidget") || className == QLatin1String("QFrame"))
      return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
  }
  if (className == QLatin1String("QFrame")) {
    const auto shape = static_cast<QFrame*>(widget)->frameShape();
    const bool line = shape == QFrame::HLine || shape == QFrame::VLine;
    return new QAccessibleWidget(widget, line ? QAccessible::Separator : QAccessible::Pane);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(RoleFactory);
    return true;
  }();
  (void)installed;
}

QString GradeInWords(QString grade) {
  if (grade.endsWith(u'+')) return grade.chopped(1) + QStringLiteral(" plus");
  if (grade.endsWith(u'-')) return grade.chopped(1) + QStringLiteral(" minus");
  return grade;
}

ControlGroup::ControlGroup(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  InstallAccessibleRoles();
  setAccessibleName(accessibleName);
}

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  InstallAccessibleRoles();
  setObjectName(QStringLiteral("Announcement"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);  // takes no room and shows nothing
  hide();
}

// A reader speaks a notification when it starts showing.
void Announcement::Say(const QString& text) {
  hide();
  setAccessibleName(text);
  show();
}

void Announcement::Alert(const QString& text) { Say(QStringLiteral("Error: ") + text); }

}  // namespace parivo
