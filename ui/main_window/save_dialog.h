// The save dialog that both save buttons share, behind a small interface so
// tests can stand in for the modal dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace parivo {

// A path and the file type it was chosen with.
struct SaveChoice {
  QString path;
  QString filter;
  bool operator==(const SaveChoice&) const = default;
};

// The file types offered, in this order. They name no format: every report
// is written the same way whatever the type.
const QStringList& ReportFilters();

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Shows the dialog modally, offering the given path and type; gives back
  // the user's choice, or nothing when the user cancels.
  virtual std::optional<SaveChoice> Ask(QWidget* parent, const SaveChoice& offered) = 0;
};

// The real dialog: a QFileDialog that saves one file, adds ".txt" to a name
// without an extension and replaces an existing file without asking.
class FileSaveDialog : public SaveDialog {
 public:
  std::optional<SaveChoice> Ask(QWidget* parent, const SaveChoice& offered) override;
};

}  // namespace parivo
