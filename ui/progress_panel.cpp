/*
 * Show stores the text and ticks the pacer; Flush draws it once and returns early when nothing new
 * came since.
 */
#include "ui/progress_panel.h"

namespace parivo {

ProgressPanel::ProgressPanel(QLabel& panel, ScreenPacer& pacer) : panel_(panel), pacer_(pacer) {
  pacer_.Attach(*this);
}

void ProgressPanel::Show(std::string_view text) {
  latest_.assign(text);
  pending_ = true;
  pacer_.Tick();
}

void ProgressPanel::Flush() {
  if (!pending_) return;
  pending_ = false;
  panel_.setText(QString::fromUtf8(latest_.data(), static_cast<qsizetype>(latest_.size())));
  panel_.repaint();
}

}  // namespace parivo
