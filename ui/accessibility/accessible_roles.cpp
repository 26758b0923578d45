#include "ui/accessibility/accessible_roles.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QHash>
#include <QString>
#include <QWidget>

namespace parivo {
namespace {

// The roles the program's own classes registered, by class name. Filled
// on the GUI thread only, as widgets are made.
QHash<QString, QAccessible::Role>& RegisteredRoles() {
  static QHash<QString, QAccessible::Role> roles;
  return roles;
}

QAccessibleInterface* RoleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // Qt asks the factories for the object's own class first and then for
  // each base class; the last factory installed is asked first. So a class
  // with an interface of its own in Qt (a label, a text edit, a splitter)
  // keeps it, and only what would fall back to QFrame's or QWidget's comes
  // here.
  if (const auto role = RegisteredRoles().constFind(className); role != RegisteredRoles().cend())
    return new QAccessibleWidget(widget, *role);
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

void RegisterAccessibleRole(const QMetaObject& type, QAccessible::Role role) {
  InstallAccessibleRoles();
  RegisteredRoles().insert(QString::fromLatin1(type.className()), role);
}

}  // namespace parivo
