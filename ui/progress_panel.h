// The progress outlet of a balancing run: status panel 1. The search sends
// a new text at every step, hundreds of thousands of times; only the latest
// one is kept and shown when the pacer says so.
#pragma once

#include <QLabel>
#include <string>
#include <string_view>

#include "ui/screen_pacer.h"

namespace parivo {

class ProgressPanel : public ScreenPacer::Display {
 public:
  ProgressPanel(QLabel& panel, ScreenPacer& pacer);

  void Show(std::string_view text);
  void Flush() override;

 private:
  QLabel& panel_;
  ScreenPacer& pacer_;
  std::string latest_;
  bool pending_ = false;
};

}  // namespace parivo
