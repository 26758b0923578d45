// The main window: the roster on the left, the two result panes on the
// right, the status bar below. A view on the roster; its handlers hand the
// work to the core and show what fails in the error box.
#pragma once

#include <QPushButton>
#include <QSplitter>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/balance_search.h"
#include "core/roster.h"
#include "core/working_table.h"
#include "ui/progress_panel.h"
#include "ui/report_saver.h"
#include "ui/result_pane_widget.h"
#include "ui/roster_view.h"
#include "ui/save_dialog.h"
#include "ui/screen_pacer.h"
#include "ui/session_end.h"
#include "ui/status_bar.h"

class QFrame;

namespace parivo {

class MainWindow : public QWidget, public ProgressSink {
  Q_OBJECT

 public:
  static constexpr int kRosterPanelWidth = 393;

  // The settings are read from DefaultSettingsPath() at the first show and
  // written there at every close request. Without a dialog the real file
  // dialog is used.
  explicit MainWindow(std::unique_ptr<SaveDialog> saveDialog = nullptr);
  ~MainWindow() override;

  // The search's progress outlet: the text of status panel 1.
  void ShowProgress(std::string_view digits) override;

  // Event handlers.
  void Button3Click();  // "Create Fair Teams"
  void Button1Click();  // "View Player Stats"
  void BitBtn2Click();  // "Save EQUAL Teams to File": the EQUAL pane
  void BitBtn1Click();  // "Save SEMIEQUALTeams to File": the SEMI-EQUAL pane
  void ScrollBarChange(int position);

  // The session is about to end: saves like a close request and refuses the
  // end when the save fails.
  void SessionEnding(SessionEndRequest& request);

  // Saves the settings; gives back the message of a failed save.
  std::optional<QString> TrySaveSettings();

  ResultPaneWidget& EqualPane() { return *equalPane_; }
  ResultPaneWidget& SemiEqualPane() { return *semiEqualPane_; }
  StatusBar& Status() { return *statusBar_; }
  ScreenPacer& Pacer() { return pacer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  bool FormCloseQuery();

  QFrame* BuildRosterPanel();
  QFrame* BuildResultPanel();
  QPushButton* AddButton(QWidget& panel, const char* name, const QString& caption, QRect place,
                         void (MainWindow::*handler)());
  void SetTabOrder();

  Roster roster_;
  BalancingState balancing_;
  ScreenPacer pacer_;
  bool firstShow_ = false;

  QPlainTextEdit* memo1_ = nullptr;
  QPlainTextEdit* memo2_ = nullptr;
  QSplitter* splitter_ = nullptr;
  StatusBar* statusBar_ = nullptr;
  QPushButton* button3_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* bitBtn2_ = nullptr;
  QPushButton* bitBtn1_ = nullptr;

  std::unique_ptr<RosterView> rosterView_;
  std::unique_ptr<ResultPaneWidget> equalPane_;
  std::unique_ptr<ResultPaneWidget> semiEqualPane_;
  std::unique_ptr<ProgressPanel> progress_;
  ReportSaver saver_;
};

}  // namespace parivo
