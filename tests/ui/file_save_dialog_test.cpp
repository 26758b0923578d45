// The real save dialog, answered by a timer while it runs modally.
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "ui/main_window/save_dialog.h"

namespace parivo {
namespace {

// Answers the next file dialog as soon as it is open.
class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        poll_.stop();
        answer_(*dialog);
      }
    });
    poll_.start(10);
  }

 private:
  std::function<void(QFileDialog&)> answer_;
  QTimer poll_;
};

TEST(FileSaveDialogTest, OffersTheThreeTypesAndGivesBackTheChoice) {
  QTemporaryDir folder;
  const QString chosen = folder.filePath("teams.asc");
  DialogAnswer choose([&](QFileDialog& dialog) {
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
  DialogAnswer cancel([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.selectedNameFilter(), "ASCII Text (*.asc)");
    EXPECT_EQ(dialog.selectedFiles().value(0), chosen);
    dialog.reject();
  });
  EXPECT_FALSE(saveDialog.Ask(nullptr, *choice).has_value());
}

}  // namespace
}  // namespace parivo
