// What the window's own containers are to a screen reader. Qt presents a
// plain QFrame with the role a window's frame has and a plain top-level
// widget as a mere filler; a reader such as Orca takes the nearest "frame"
// for the window it is in, finds it never active and stays silent. Here a
// top-level widget is a window, a framed container inside it a pane, a
// line a separator, and a class of the program's own the role it
// registers (a status bar, a named group, a notification).
#pragma once

#include <QAccessible>
#include <QMetaObject>

namespace parivo {

// Installs the roles above for every widget of the program; safe to call
// more than once. The widgets that rely on them call it.
void InstallAccessibleRoles();

// Gives every widget of the class `type` (not of its subclasses) the role,
// and installs the roles above. Each class of the program that needs a role
// of its own registers it when a widget of it is made.
void RegisterAccessibleRole(const QMetaObject& type, QAccessible::Role role);

}  // namespace parivo
