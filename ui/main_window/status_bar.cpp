#include "ui/main_window/status_bar.h"

#include <QResizeEvent>

#include "ui/accessibility/accessible_roles.h"

namespace parivo {
namespace {

void StylePanel(QLabel& panel, const char* name) {
  panel.setObjectName(QString::fromLatin1(name));
  panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel.setLineWidth(1);
  panel.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  panel.setIndent(2);
  panel.setTextFormat(Qt::PlainText);
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), panel0_(this), panel1_(this), grip_(this) {
  RegisterAccessibleRole(staticMetaObject, QAccessible::StatusBar);
  setObjectName(QStringLiteral("StatusBar1"));
  setFixedHeight(kHeight);
  StylePanel(panel0_, "StatusPanel0");
  StylePanel(panel1_, "StatusPanel1");
  grip_.setFixedSize(grip_.sizeHint().boundedTo(QSize(kHeight - 2, kHeight - 2)));
  grip_.raise();
}

void StatusBar::SetText(int panel, const QString& text) { Panel(panel).setText(text); }

// Placed by hand: panel 0 keeps its width, panel 1 reaches the right end,
// and the grip sits in the bottom right corner over the end of panel 1. A
// long text never widens the bar, and so never the window.
void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel0_.setGeometry(0, 0, kPanel0Width, height());
  panel1_.setGeometry(kPanel0Width, 0, qMax(0, width() - kPanel0Width), height());
  grip_.move(width() - grip_.width() - 1, height() - grip_.height() - 1);
}

}  // namespace parivo
