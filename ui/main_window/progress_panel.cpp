/*
 * A text is stored before the pacer ticks, so a flush within that tick already shows it.
 */
#include "ui/main_window/progress_panel.h"

#include <QLabel>

namespace parivo {

ProgressPanel::ProgressPanel(QLabel& label, ScreenPacer& pacer, QObject* parent)
    : QObject(parent), label_(label), pacer_(pacer) {
  pacer_.Attach(*this);
}

void ProgressPanel::ShowProgress(std::string_view digits) {
  latest_.assign(digits);
  pending_ = true;
  pacer_.Tick();
}

void ProgressPanel::Flush() {
  if (!pending_) return;
  pending_ = false;
  label_.setText(QString::fromUtf8(latest_));
  // Paints now, without waiting for the event loop.
  label_.repaint();
}

}  // namespace parivo
