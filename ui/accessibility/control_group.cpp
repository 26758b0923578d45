/*
 * A bare widget that registers its class as a grouping and carries the given accessible name.
 */
#include "ui/accessibility/control_group.h"

#include "ui/accessibility/accessible_roles.h"

namespace parivo {

ControlGroup::ControlGroup(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  RegisterAccessibleRole(staticMetaObject, QAccessible::Grouping);
  setAccessibleName(accessibleName);
}

}  // namespace parivo
