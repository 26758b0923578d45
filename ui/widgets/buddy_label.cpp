/*
 * Creates the label as a child of `parent`, which deletes it.
 */
#include "ui/widgets/buddy_label.h"

namespace parivo {

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace parivo
