#include "ui/accessibility/announcement.h"

#include "ui/accessibility/accessible_roles.h"

namespace parivo {

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  RegisterAccessibleRole(staticMetaObject, QAccessible::Notification);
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
