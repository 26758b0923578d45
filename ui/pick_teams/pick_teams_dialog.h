// "Pick Teams": the one fair split a game night plays, picked from the
// roster's active players under keep-together and keep-apart rules and a
// head-count choice, preferring teams that were not played recently. The
// pick session (pick/pick_session.h) holds the pick, the rules and every
// text shown; this dialog shows them, hands each control's work to the
// session; play/ opens the pick and keeps it. It never
// changes the roster, the panes or pvsetup.ini.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"
#include "pick/pick_session.h"
#include "play/pick_opening.h"
#include "results/rating_model.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace parivo {

class Announcement;
class PlayerChecks;

class PickTeamsDialog : public QDialog {
  Q_OBJECT

 public:
  // Takes the roster as it is now; later edits reach the next dialog. The
  // pick number orders equally fair splits; without one a number is drawn.
  // Throws Error kNoCategoryMessage, showing nothing, when the roster has
  // no category selected.
  PickTeamsDialog(const Roster& roster, QWidget* parent,
                  GameNightFiles files = DefaultGameNightFiles(),
                  std::optional<uint64_t> pickNumber = std::nullopt);
  ~PickTeamsDialog() override;

 signals:
  // "Use these teams" kept the split and the dialog closed: what the
  // window that opened it should say, as the dialog can no longer.
  void TeamsKept(const QString& said);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A window manager frames the dialog only after it shows, and moves it
  // then: the fit is made again for the frame.
  void moveEvent(QMoveEvent* event) override;

 private:
  // BuildControls makes the controls in these parts, lays them out and
  // connects them.
  void BuildControls();
  void BuildRuleControls();
  void BuildChoiceBoxes();
  void BuildTeamColumns();
  void BuildSummary();
  QPushButton* BuildButtons();
  void LayOutControls(QPushButton* closeButton);
  void ConnectControls(QPushButton* closeButton);
  void ShowPlayers();
  void ShowRules();
  void ShowPick();
  void ShowNotes();
  // Each team's chance to win by the model of the chosen category, once
  // that category has results.
  void ShowChance();
  // Keeps the dialog within the screen's available area, and back at the
  // size its content needs after a change, unless the user resized it.
  void FitToContent();
  // Says the split in one short text, or why there is none; `first` comes
  // before it, such as a combo box's new value.
  void AnnouncePick(const QString& first = {});

  void UpdateRuleButtons();
  void AddTogether();
  void AddApart();
  void RemoveRule();
  void RulesChanged();
  void SaveRules();
  void Another();
  void Copy();
  void UseTheseTeams();

  GameNightFiles files_;
  std::optional<PickSession> session_;  // from the constructor on
  std::vector<std::string> fileNotes_;  // about the rules file and the history
  std::string saveNote_;                // the last failed save of the rules
  // The model of each category, from the whole history and its results.
  std::shared_ptr<CategoryModels> models_;

  PlayerChecks* players_ = nullptr;
  QPushButton* togetherButton_ = nullptr;
  QPushButton* apartButton_ = nullptr;
  QListWidget* ruleList_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QComboBox* sizes_ = nullptr;
  QComboBox* fairIn_ = nullptr;  // "the category played" or "all three categories"
  QComboBox* category_ = nullptr;
  QLabel* hint_ = nullptr;  // how checked players make rules, or why they make none
  QWidget* alphaColumn_ = nullptr;
  QLabel* alphaTitle_ = nullptr;
  QListWidget* alphaList_ = nullptr;
  QWidget* betaColumn_ = nullptr;
  QLabel* betaTitle_ = nullptr;
  QListWidget* betaList_ = nullptr;
  // Under the teams: the totals lines, then the standing. A further line
  // about the pick goes here too.
  QVBoxLayout* summary_ = nullptr;
  QGridLayout* totals_ = nullptr;
  std::vector<QLabel*> totalsCaptions_;
  std::vector<QLabel*> totalsTexts_;
  QLabel* standing_ = nullptr;
  QLabel* chance_ = nullptr;    // "Team Alpha 52 %, Team Beta 48 %", once there are results
  QWidget* problem_ = nullptr;  // why no split can be shown: an error
  QLabel* problemText_ = nullptr;
  QWidget* notes_ = nullptr;  // about the files: a warning
  QLabel* notesText_ = nullptr;
  QSize fittedSize_;  // the size FitToContent gave the dialog last
  QPushButton* anotherButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QLabel* copied_ = nullptr;  // "Teams copied", for a while after Copy
  QTimer* copiedTimer_ = nullptr;
  QPushButton* useButton_ = nullptr;
  Announcement* announcement_ = nullptr;  // what a screen reader hears of a change
  QString refusal_;                       // the last reason said why checked players make no rule
};

}  // namespace parivo
