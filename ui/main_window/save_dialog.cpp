/*
 * Supplies the report's file types and asks for the target in a Qt dialog built anew on each call,
 * with the offered choice restoring path and type.
 */
#include "ui/main_window/save_dialog.h"

#include <QFileDialog>

namespace parivo {

const QStringList& ReportFilters() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const QStringList filters = {QStringLiteral("Plain Text (*.txt)"),
                                      QStringLiteral("ASCII Text (*.asc)"),
                                      QStringLiteral("Binary (*.bin)")};
  return filters;
}

std::optional<SaveChoice> FileSaveDialog::Ask(QWidget* parent, const SaveChoice& offered) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(ReportFilters());
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // Needs the filters set above, among which it looks for this text.
  dialog.selectNameFilter(offered.filter);
  if (!offered.path.isEmpty()) dialog.selectFile(offered.path);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return SaveChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

}  // namespace parivo
