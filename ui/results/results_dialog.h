// "Results": the kept games with their results, newest first, where the
// selected game's result is set or corrected, and the ratings the results
// suggest, which "Apply" moves in the roster. The results library holds
// the games, the model and the texts; this dialog shows them, records the
// results through play/ (result_recording) and changes the roster only on
// "Apply", through
// the roster's own setter, so the window's rating bars follow and its close
// saves the new ratings.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"
#include "play/result_recording.h"
#include "results/rating_review.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace parivo {

class Announcement;

class ResultsDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads the roster for the suggestions and changes it on "Apply"; the
  // roster outlives the dialog. Of the files it reads the history and
  // appends to the results.
  ResultsDialog(Roster& roster, QWidget* parent, GameNightFiles files = DefaultGameNightFiles());
  ~ResultsDialog() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // BuildControls makes the controls in these parts, lays them out and
  // connects them.
  void BuildControls();
  void BuildGameControls();
  void BuildSuggestionControls();
  QPushButton* BuildStatusLines();
  void LayOutControls(QPushButton* closeButton);
  void ConnectControls(QPushButton* closeButton);
  // Reads both files again and shows them, selecting the game of that id.
  void Reload(const std::string& selectId);
  void ShowGames(const std::string& selectId);
  void ShowSuggestions();
  void ShowSelectedGame();
  // Shows what happened and says it; `spoken` is the text with grades in
  // words where it differs.
  void SetStatus(const QString& text, bool problem, const QString& spoken = {});
  // Gives the focus back to the control that had it before the lists were
  // filled anew, unless that control is now disabled (Apply all with every
  // suggestion applied), where Qt has moved it on.
  void KeepFocus(QWidget* had);

  void RecordResult();
  void TakeBackResult();
  std::optional<ResultRecording> AddResultLine(const std::string& id, const CheckedResult& result);
  void ApplySelected();
  void ApplyAll();

  std::string SelectedGameId() const;

  Roster& roster_;
  GameNightFiles files_;
  LoadedGames loaded_;
  std::vector<RatingReview> suggestions_;  // as listed

  QTreeWidget* games_ = nullptr;
  QComboBox* outcome_ = nullptr;
  QLineEdit* score_ = nullptr;
  QPushButton* recordButton_ = nullptr;
  QPushButton* takeBackButton_ = nullptr;
  QTreeWidget* suggestionList_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QPushButton* applyAllButton_ = nullptr;
  QLabel* status_ = nullptr;  // what the last action did, or why it did nothing
  QLabel* notes_ = nullptr;   // about the files
  Announcement* announcement_ = nullptr;
};

}  // namespace parivo
