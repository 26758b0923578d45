// A line of the "Pick Teams" dialog that tells of a problem or a note.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStyle>
#include <QWidget>

namespace parivo {

// A message line that does not rely on colour: the style's icon beside a
// wrapped text in a colour of its own. The icon's name tells a screen
// reader what kind of message it is. `text` is set to the line's label.
QWidget* MessageLine(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                     const QString& kind, const QColor& colour, QLabel*& text);

}  // namespace parivo
