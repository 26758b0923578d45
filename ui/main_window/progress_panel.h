// The progress outlet of a balancing run: shows the search's progress text
// in status panel 1. The search sends a new text at every step, hundreds of
// thousands of times; only the latest one is kept and shown when the pacer
// says so.
#pragma once

#include <QObject>

#include <string>
#include <string_view>

#include "core/balance_search.h"
#include "ui/main_window/screen_pacer.h"

class QLabel;

namespace parivo {

class ProgressPanel : public QObject, public ProgressSink, public ScreenPacer::Display {
  Q_OBJECT

 public:
  // Writes into the label, which must outlive it; attaches itself to the pacer.
  ProgressPanel(QLabel& label, ScreenPacer& pacer, QObject* parent);

  void ShowProgress(std::string_view digits) override;
  void Flush() override;

 private:
  QLabel& label_;
  ScreenPacer& pacer_;
  std::string latest_;
  bool pending_ = false;
};

}  // namespace parivo
