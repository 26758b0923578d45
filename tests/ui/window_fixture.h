// A main window with its settings in a temporary folder, an error box that
// records instead of blocking, and a save dialog the test answers.
#pragma once

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/settings_passes.h"
#include "ui/error_box.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/result_pane_edit.h"
#include "ui/main_window/save_dialog.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
  *os << "QSize(" << s.width() << ", " << s.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "QPoint(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace parivo::testing {

// Lets the event loop run until the condition holds, for at most a second.
template <class Condition>
bool Eventually(Condition condition) {
  return QTest::qWaitFor(condition, 1000);
}

// Answers each dialog with the next queued choice and remembers what each
// dialog offered. A choice without a path, or none left, is a cancel.
class ScriptedSaveDialog : public SaveDialog {
 public:
  std::optional<SaveChoice> Ask(QWidget*, const SaveChoice& offered) override {
    offers.push_back(offered);
    if (answers.empty()) return std::nullopt;
    const SaveChoice answer = answers.front();
    answers.pop_front();
    if (answer.path.isEmpty()) return std::nullopt;
    return answer;
  }
  std::deque<SaveChoice> answers;
  std::vector<SaveChoice> offers;
};

struct ShownError {
  QString caption;
  QString text;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(configHome_.isValid());
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
    qputenv("LOCALAPPDATA", configHome_.path().toLocal8Bit());  // Windows's name for it
    qputenv("XDG_STATE_HOME", (configHome_.path() + "/state").toLocal8Bit());
    SetErrorBoxHook([this](const QString& caption, const QString& text) {
      errors.push_back({caption, text});
    });
  }

  void TearDown() override {
    if (window_) {
      // Closing saves the settings; a test that blocked the file unblocks it.
      QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
      window_->close();
      window_.reset();
    }
    SetErrorBoxHook(nullptr);
  }

  QString SettingsPath() const { return DefaultSettingsPath(); }

  // Leaves a settings file for the window to find at its first show.
  void WriteSettings(const std::string& content) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsPath()).path()));
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.data(), static_cast<qint64>(content.size()));
  }

  // Creates the window without showing it.
  MainWindow& Create() {
    auto dialog = std::make_unique<ScriptedSaveDialog>();
    saveDialog = dialog.get();
    window_ = std::make_unique<MainWindow>(std::move(dialog));
    return *window_;
  }

  // Creates and shows the window, as the program does at start.
  MainWindow& Open() {
    Create();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }

  MainWindow& Window() { return *window_; }

  template <class Widget>
  Widget& Find(const QString& name) {
    Widget* widget = window_->findChild<Widget*>(name);
    if (!widget) ADD_FAILURE() << "no control named " << name.toStdString();
    return *widget;
  }
  QScrollBar& ScrollBar(int number) {
    return Find<QScrollBar>(QStringLiteral("ScrollBar%1").arg(number));
  }
  QLineEdit& Edit(int slot) { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(slot)); }
  QCheckBox& CheckBox(int slot) { return Find<QCheckBox>(QStringLiteral("CheckBox%1").arg(slot)); }
  QRadioButton& Radio(int index) {
    return Find<QRadioButton>(QStringLiteral("RadioButton%1").arg(index));
  }
  QPlainTextEdit& Memo(int number) {
    return Find<QPlainTextEdit>(QStringLiteral("Memo%1").arg(number));
  }
  ResultPaneEdit& Pane(int memo) {
    return Find<ResultPaneEdit>(QStringLiteral("Memo%1").arg(memo));
  }
  QWidget& StatusBar() { return Find<QWidget>(QStringLiteral("StatusBar1")); }
  QLabel& StatusPanel(int panel) {
    return Find<QLabel>(QStringLiteral("StatusPanel%1").arg(panel));
  }
  QPushButton& Button(const char* name) { return Find<QPushButton>(QString::fromLatin1(name)); }

  void Click(const char* button) { QTest::mouseClick(&Button(button), Qt::LeftButton); }

  QString StatusText(int panel) { return StatusPanel(panel).text(); }

  // The lines a pane shows: its text, each line ended by a line break.
  std::vector<std::string> ShownLines(int memo) {
    const QString text = Memo(memo).toPlainText();
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
    EXPECT_TRUE(!lines.empty() && lines.back().empty()) << "the last line has no line break";
    if (!lines.empty()) lines.pop_back();
    return lines;
  }

  std::vector<ShownError> errors;
  ScriptedSaveDialog* saveDialog = nullptr;

 private:
  QTemporaryDir configHome_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace parivo::testing
