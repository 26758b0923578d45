// The main window: the roster on the left, the two result panes on the
// right, the status bar below. A view on the roster; its handlers hand the
// work to the core and show what fails in the error box.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "core/roster.h"
#include "core/working_table.h"
#include "ui/main_window/report_saver.h"
#include "ui/main_window/save_dialog.h"
#include "ui/main_window/screen_pacer.h"
#include "ui/main_window/session_end.h"

class QAction;
class QFrame;
class QPushButton;

namespace parivo {

class Announcement;
class ProgressPanel;
class ResultPaneEdit;
class RosterPanel;
class SettingsPresence;
class StatusBar;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The settings are read from DefaultSettingsPath() at the first show and
  // written there at every close request, unless the file was there and
  // could not be read: the window then says so once and closes without
  // writing over it. Without a dialog the real file
  // dialog is used.
  explicit MainWindow(std::unique_ptr<SaveDialog> saveDialog = nullptr);
  ~MainWindow() override;

  // The session is about to end: saves like a close request and refuses the
  // end when the save fails.
  void SessionEnding(SessionEndRequest& request);

  // The first show places the window on the screen first.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  bool FormCloseQuery();
  void KeepOnScreen();
  void Button3Click();  // "Create Fair Teams"
  void Button1Click();  // "View Player Stats"
  void BitBtn2Click();  // "Save EQUAL Teams to File": the EQUAL pane
  void BitBtn1Click();  // "Save SEMIEQUALTeams to File": the SEMI-EQUAL pane
  void ScrollBarChange(int position);
  // "Pick Teams...": Ctrl+P anywhere in the window, and the last entry of
  // the right-click menus of both panes and of the roster panel.
  void OpenPickTeams();
  // "Results...": Ctrl+R, and the entry after "Pick Teams..." in the same menus.
  void OpenResults();

  struct SettingsSave {
    std::optional<QString> error;  // the message of a failed save
    QString keptOverChanges;       // KeptOverChangesText: empty when nothing clashed
  };
  // Saves the settings over what was changed in the file meanwhile,
  // keeping those changes except where the window changed the same item
  // (SaveSettingsOverChanges); the window then shows the merged roster.
  // Saves nothing when the file could not be read at the first show.
  SettingsSave TrySaveSettings();

  void BuildCommands();
  QFrame* BuildResultPanel();
  QPushButton* AddButton(const char* name, const QString& caption, QRect place,
                         void (MainWindow::*handler)());
  void SetTabOrder();
  void WatchSessionEnd();
  void BuildPickAndResultsEntries();
  // F6 and Shift+F6: the focus to the next or previous region, the roster,
  // each category's first rating bar and each pane.
  void BuildRegionKeys();
  void MoveToRegion(int step);

  Roster roster_;
  BalancingState balancing_;
  ScreenPacer pacer_;
  ReportSaver saver_;
  bool firstShow_ = false;
  // The roster as the first show loaded it, or as the last save left it:
  // what the window changed is what differs from it.
  Roster loaded_;
  // Tells the text tool that this window has the roster open, from the
  // first show on.
  std::unique_ptr<SettingsPresence> presence_;
  // The settings file was there at the first show but could not be read:
  // the window said so, and a close leaves the file as it is.
  bool settingsNotRead_ = false;
  // The wanted corner of the frame, until the window manager has framed
  // the window and the window has been placed for that frame.
  std::optional<QPoint> startPlace_;

  // Children of the window, owned by it.
  RosterPanel* rosterPanel_ = nullptr;
  QPushButton* createTeamsButton_ = nullptr;    // Button3
  QPushButton* viewStatsButton_ = nullptr;      // Button1
  QPushButton* saveEqualButton_ = nullptr;      // BitBtn2
  QPushButton* saveSemiEqualButton_ = nullptr;  // BitBtn1
  ResultPaneEdit* equalPane_ = nullptr;         // Memo1
  ResultPaneEdit* semiEqualPane_ = nullptr;     // Memo2
  StatusBar* statusBar_ = nullptr;
  ProgressPanel* progress_ = nullptr;
  QAction* pickTeamsAction_ = nullptr;
  QAction* resultsAction_ = nullptr;
  Announcement* announcement_ = nullptr;  // what a command produced, for a screen reader
};

}  // namespace parivo
