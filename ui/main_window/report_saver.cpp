/*
 * Runs one save from the dialog through the remembered choice to the report writer.
 */
#include "ui/main_window/report_saver.h"

#include "play/report_saving.h"

namespace parivo {

ReportSaver::ReportSaver(std::unique_ptr<SaveDialog> dialog)
    : dialog_(std::move(dialog)), offered_{QString(), ReportFilters().constFirst()} {}

void ReportSaver::Save(QWidget* parent, const ResultPaneEdit& pane) {
  const std::optional<SaveChoice> choice = dialog_->Ask(parent, offered_);
  if (!choice) return;
  // Kept before the write, since SaveReport may throw.
  offered_ = *choice;
  SaveReport(choice->path, pane.Lines());
}

}  // namespace parivo
