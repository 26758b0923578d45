// Saving a result pane to a file the user picks: the dialog remembers the
// last choice for the next save, from either button.
#pragma once

#include <memory>

#include "ui/main_window/result_pane_edit.h"
#include "ui/main_window/save_dialog.h"

namespace parivo {

class ReportSaver {
 public:
  explicit ReportSaver(std::unique_ptr<SaveDialog> dialog);

  // Asks for a path and writes what the pane holds now as the report
  // document. A cancel changes nothing; any other choice is remembered even
  // when the file then cannot be written. Throws Error when it cannot.
  void Save(QWidget* parent, const ResultPaneEdit& pane);

 private:
  std::unique_ptr<SaveDialog> dialog_;
  SaveChoice offered_;
};

}  // namespace parivo
