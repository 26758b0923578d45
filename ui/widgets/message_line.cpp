/*
 * Builds a row with a style icon beside a wrapping, coloured text label, returning the row and
 * handing the label back through `text` for the caller to fill.
 */
#include "ui/widgets/message_line.h"

#include <QHBoxLayout>
#include <QPalette>

namespace parivo {

QWidget* MessageLine(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                     const QString& kind, const QColor& colour, QLabel*& text) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  auto* picture = new QLabel(line);
  picture->setObjectName(QString::fromLatin1(name) + "Icon");
  // `parent` must not be null: its style supplies the icon and its size.
  const int size = parent->style()->pixelMetric(QStyle::PM_SmallIconSize);
  picture->setPixmap(parent->style()->standardIcon(icon).pixmap(size, size));
  // The picture has no text, so a screen reader takes the kind from here.
  picture->setAccessibleName(kind);
  picture->setAlignment(Qt::AlignTop);
  text = new QLabel(line);
  text->setObjectName(QString::fromLatin1(name) + "Text");
  text->setWordWrap(true);
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, colour);
  text->setPalette(palette);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addWidget(text, 1);
  return line;
}

}  // namespace parivo
