// A label that names the widget beside it for a screen reader and gives it
// a keyboard shortcut: the letter after "&" in its text moves the focus to
// the buddy.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace parivo {

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

}  // namespace parivo
