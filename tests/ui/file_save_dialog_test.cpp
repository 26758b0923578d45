// The real save dialog, answered by a timer while it runs modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/save_dialog.h"

namespace parivo {
namespace {

// Runs `answer` on the dialog as soon as it is open.
void WhenTheDialogOpens(std::function<void(QFileDialog&)> answer) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer, poll] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      answer(*dialog);
    } else {
      QTimer::singleShot(10, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
}

TEST(FileSaveDialogTest, OffersTheThreeTypesAndGivesBackTheChoice) {
  QTemporaryDir folder;
  const QString chosen = folder.filePath("teams.asc");
  WhenTheDialogOpens([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), ReportFilters());
    EXPECT_EQ(dialog.selectedNameFilter(), "Plain Text (*.txt)");
    EXPECT_EQ(dialog.defaultSuffix(), "txt");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    dialog.selectNameFilter("ASCII Text (*.asc)");
    dialog.selectFile(chosen);
    static_cast<QDialog&>(dialog).accept();  // as the Save button does
  });
  FileSaveDialog saveDialog;
  const std::optional<SaveChoice> choice = saveDialog.Ask(nullptr, {{}, ReportFilters().front()});
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->path, chosen);
  EXPECT_EQ(choice->filter, "ASCII Text (*.asc)");

  // The next dialog offers that choice; a cancel gives nothing back.
  WhenTheDialogOpens([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedNameFilter(), "ASCII Text (*.asc)");
    EXPECT_EQ(dialog.selectedFiles().value(0), chosen);
    dialog.reject();
  });
  EXPECT_FALSE(saveDialog.Ask(nullptr, *choice).has_value());
}

}  // namespace
}  // namespace parivo
