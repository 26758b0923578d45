#include "ui/results/results_dialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/error.h"
#include "pick/pick_rules.h"
#include "play/game_texts.h"
#include "play/qt_text.h"
#include "play/rating_changes.h"
#include "play/result_recording.h"
#include "results/kept_games.h"
#include "ui/accessibility/announcement.h"
#include "ui/accessibility/grade_in_words.h"
#include "ui/accessibility/spoken_lists.h"
#include "ui/error_box.h"
#include "ui/widgets/buddy_label.h"
#include "ui/widgets/fitted_columns.h"
#include "ui/widgets/return_key.h"

namespace parivo {
namespace {

QString ResultText(const KeptGame& game) {
  if (!game.TakesResult()) return "kept before results were recorded";
  if (!game.result) return "no result yet";
  return Text(ResultText(*game.result));
}

// The choices of the result box, in its order: a kept pick that was never
// played is marked so, and no learning counts it.
struct OutcomeChoice {
  GameOutcome outcome;
  const char* text;
};
constexpr OutcomeChoice kOutcomes[] = {{GameOutcome::AlphaWon, "Team Alpha won"},
                                       {GameOutcome::BetaWon, "Team Beta won"},
                                       {GameOutcome::Draw, "Draw"},
                                       {GameOutcome::NotPlayed, "Not played"}};

// The player's name, and where another active player has the same name,
// the slot that tells them apart, as parivo-teams --suggest shows it:
// "Ann (#3)".
QString PlayerText(const Roster& roster, const RatingReview& r) {
  QString text = Text(ShownName(r.name));
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (slot != r.slot && roster.Active(slot) && roster.Name(slot) == r.name)
      return text + " (#" + QString::number(r.slot) + ")";
  return text;
}

// "Kim, Team Shooter: 3 -> 2+"
QString ChangeText(const Roster& roster, const RatingReview& r) {
  return PlayerText(roster, r) + ", " + Text(CategoryCaption(r.category)) + ": " +
         Text(GradeText(r.grade)) + " -> " + Text(GradeText(r.suggested));
}

// The same as said: "Kim, Team Shooter: 3 to 2 plus"
QString SpokenChange(const Roster& roster, const RatingReview& r) {
  return PlayerText(roster, r) + ", " + Text(CategoryCaption(r.category)) + ": " +
         GradeInWords(Text(GradeText(r.grade))) + " to " +
         GradeInWords(Text(GradeText(r.suggested)));
}

}  // namespace

ResultsDialog::ResultsDialog(Roster& roster, QWidget* parent, GameNightFiles files)
    : QDialog(parent), roster_(roster), files_(std::move(files)) {
  setObjectName("ResultsDialog");
  setWindowTitle("Results");
  BuildControls();
  Reload({});
}

ResultsDialog::~ResultsDialog() = default;

// The controls are made in the order the focus goes through them.
void ResultsDialog::BuildControls() {
  BuildGameControls();
  BuildSuggestionControls();
  QPushButton* closeButton = BuildStatusLines();
  LayOutControls(closeButton);
  ConnectControls(closeButton);
  resize(760, 560);
  // The selected game is the first thing a reader hears.
  games_->setFocus();
}

// The kept games, and the result to set for the selected one.
void ResultsDialog::BuildGameControls() {
  games_ = new QTreeWidget(this);
  games_->setObjectName("ResultsGames");
  games_->setAccessibleName("Kept games");
  games_->setHeaderLabels({"Kept", "Category", "Team Alpha", "Team Beta", "Result"});
  games_->setRootIsDecorated(false);
  games_->setUniformRowHeights(true);
  games_->setSelectionMode(QAbstractItemView::SingleSelection);
  SpeakCurrentItemOnFocus(*games_);

  outcome_ = new QComboBox(this);
  outcome_->setObjectName("ResultsOutcome");
  outcome_->setAccessibleName("Result");
  for (const OutcomeChoice& choice : kOutcomes) outcome_->addItem(choice.text);
  KeepValueSpoken(*outcome_);
  score_ = new QLineEdit(this);
  score_->setObjectName("ResultsScore");
  score_->setAccessibleName("Score");
  score_->setAccessibleDescription("Optional, Team Alpha's first, for example 3:2");
  score_->setPlaceholderText("Team Alpha's score first, e.g. 3:2");
  // Wide enough to show the whole hint: the frame and margins of the
  // default width, around the hint's text.
  const QFontMetrics metrics = score_->fontMetrics();
  const int chrome = score_->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
  score_->setMinimumWidth(metrics.horizontalAdvance(score_->placeholderText()) + chrome);
  recordButton_ = new QPushButton("&Set result", this);
  recordButton_->setObjectName("ResultsRecord");
  recordButton_->setAccessibleDescription(
      "Records the result of the selected game; a later result corrects an earlier one");
  takeBackButton_ = new QPushButton("&Take back", this);
  takeBackButton_->setObjectName("ResultsTakeBack");
  takeBackButton_->setAccessibleDescription(
      "Takes back the newest result recorded for the selected game; the one before comes back");
}

// The ratings the results suggest, and the buttons that apply them.
void ResultsDialog::BuildSuggestionControls() {
  suggestionList_ = new QTreeWidget(this);
  suggestionList_->setObjectName("ResultsSuggestions");
  suggestionList_->setAccessibleName("Suggested ratings");
  suggestionList_->setHeaderLabels(
      {"Player", "Category", "Grade now", "Suggested", "Won / lost / drawn", "Sure"});
  suggestionList_->setRootIsDecorated(false);
  suggestionList_->setUniformRowHeights(true);
  suggestionList_->setSelectionMode(QAbstractItemView::SingleSelection);
  SpeakCurrentItemOnFocus(*suggestionList_);
  applyButton_ = new QPushButton("&Apply", this);
  applyButton_->setObjectName("ResultsApply");
  applyButton_->setAccessibleDescription(
      "Moves the selected player's rating to the suggested grade");
  applyAllButton_ = new QPushButton("Apply a&ll", this);
  applyAllButton_->setObjectName("ResultsApplyAll");
  applyAllButton_->setAccessibleDescription("Moves every listed rating to its suggested grade");
}

// What the last action did, the notes about the files, Close and the
// announcement; returns Close.
QPushButton* ResultsDialog::BuildStatusLines() {
  status_ = new QLabel(this);
  status_->setObjectName("ResultsStatus");
  status_->setWordWrap(true);
  notes_ = new QLabel(this);
  notes_->setObjectName("ResultsNotes");
  notes_->setWordWrap(true);
  auto* closeButton = new QPushButton("Close", this);
  closeButton->setObjectName("ResultsClose");
  announcement_ = new Announcement(this);

  // No button is pressed by Return from elsewhere: a default button would
  // be one nobody sees.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  return closeButton;
}

void ResultsDialog::LayOutControls(QPushButton* closeButton) {
  // The lists show the focus by their frame, also when they are empty.
  setStyleSheet(
      "QTreeWidget { border: 2px solid palette(mid); }"
      "QTreeWidget:focus { border: 2px solid palette(highlight); }");

  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(BuddyLabel("Res&ult:", outcome_, this));
  resultRow->addWidget(outcome_);
  resultRow->addWidget(BuddyLabel("Sc&ore:", score_, this));
  resultRow->addWidget(score_);
  resultRow->addWidget(recordButton_);
  resultRow->addWidget(takeBackButton_);
  resultRow->addStretch(1);

  auto* applyRow = new QHBoxLayout;
  applyRow->addWidget(applyButton_);
  applyRow->addWidget(applyAllButton_);
  applyRow->addStretch(1);

  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton);

  auto* page = new QVBoxLayout(this);
  page->addWidget(BuddyLabel("&Games:", games_, this));
  page->addWidget(games_, 3);
  page->addLayout(resultRow);
  page->addWidget(BuddyLabel("Suggested &ratings:", suggestionList_, this));
  page->addWidget(suggestionList_, 2);
  page->addLayout(applyRow);
  page->addWidget(status_);
  page->addWidget(notes_);
  page->addLayout(closeRow);
}

void ResultsDialog::ConnectControls(QPushButton* closeButton) {
  connect(games_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedGame(); });
  connect(recordButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RecordResult(); }); });
  connect(takeBackButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { TakeBackResult(); }); });
  connect(score_, &QLineEdit::returnPressed, this,
          [this] { RunHandler([this] { RecordResult(); }); });
  connect(suggestionList_, &QTreeWidget::currentItemChanged, this,
          [this] { applyButton_->setEnabled(suggestionList_->currentItem() != nullptr); });
  connect(applyButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ApplySelected(); }); });
  connect(applyAllButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ApplyAll(); }); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ResultsDialog::keyPressEvent(QKeyEvent* event) {
  if (!PressFocusedButtonOnReturn(focusWidget(), event)) QDialog::keyPressEvent(event);
}

void ResultsDialog::Reload(const std::string& selectId) {
  loaded_ = LoadKeptGames(files_);
  QStringList notes;
  for (const std::string& note : loaded_.notes) notes << Text(note);
  // A player the past games cannot tell apart gets no suggestion; say why.
  if (!loaded_.results.empty())
    if (const std::string unclear = UnclearPlayersNote(roster_, loaded_.history); !unclear.empty())
      notes << Text(unclear);
  notes_->setText(notes.join("\n"));
  notes_->setVisible(!notes.isEmpty());
  ShowGames(selectId);
  ShowSuggestions();
}

void ResultsDialog::ShowGames(const std::string& selectId) {
  // The controls stay enabled while the list is filled anew, so the focus
  // stays where it is.
  const QSignalBlocker quiet(games_);
  games_->clear();
  QTreeWidgetItem* select = nullptr;
  // The rows are made whole before they go into the list at once.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(loaded_.games.size()));
  for (const KeptGame& game : loaded_.games) {
    auto* item = new QTreeWidgetItem;
    rows << item;
    item->setText(0, Text(KeptTimeText(game.split.when)));
    item->setText(1, game.split.category ? Text(CategoryCaption(*game.split.category)) : "");
    item->setText(2, Text(SideNames(game.split, 0)));
    item->setText(3, Text(SideNames(game.split, 1)));
    item->setText(4, ResultText(game));
    item->setData(0, Qt::UserRole, Text(game.split.gameId));
    SpeakColumnHeadings(*games_->headerItem(), *item);
    if (game.split.gameId == selectId) select = item;
  }
  games_->addTopLevelItems(rows);
  if (!select) {
    const KeptGame* waiting = NewestWithoutResult(loaded_.games);
    select = games_->topLevelItem(waiting ? static_cast<int>(waiting - loaded_.games.data()) : 0);
  }
  FitColumns(*games_);
  if (select) {
    SetCurrentRow(*games_, games_->model()->index(games_->indexOfTopLevelItem(select), 0));
    games_->scrollToItem(select);
  }
  ShowSelectedGame();
}

std::string ResultsDialog::SelectedGameId() const {
  const QTreeWidgetItem* item = games_->currentItem();
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

// The result box and the score show the selected game's result, ready to
// be corrected.
void ResultsDialog::ShowSelectedGame() {
  const KeptGame* game = FindGame(loaded_.games, SelectedGameId());
  const bool takes = game && game->TakesResult();
  for (QWidget* control : {static_cast<QWidget*>(outcome_), static_cast<QWidget*>(score_),
                           static_cast<QWidget*>(recordButton_)})
    control->setEnabled(takes);
  takeBackButton_->setEnabled(takes && game->result);
  if (!takes) return;
  GameResult shown;
  shown.outcome = GameOutcome::AlphaWon;
  if (game->result) shown = *game->result;
  for (int i = 0; i < static_cast<int>(std::size(kOutcomes)); ++i)
    if (kOutcomes[i].outcome == shown.outcome) outcome_->setCurrentIndex(i);
  score_->setText(game->result && game->result->score ? Text(ScoreText(*game->result->score)) : "");
}

void ResultsDialog::ShowSuggestions() {
  suggestions_ = RatingSuggestions(roster_, loaded_);
  const QSignalBlocker quiet(suggestionList_);
  suggestionList_->clear();
  QList<QTreeWidgetItem*> rows;
  for (const RatingReview& r : suggestions_) {
    const RatingEstimate& e = r.estimate;
    auto* item = new QTreeWidgetItem;
    rows << item;
    item->setText(0, PlayerText(roster_, r));
    item->setText(1, Text(CategoryCaption(r.category)));
    item->setText(2, Text(GradeText(r.grade)));
    item->setText(3, Text(GradeText(r.suggested)));
    item->setText(4, QStringLiteral("%1 / %2 / %3").arg(e.won).arg(e.lost).arg(e.drawn));
    item->setText(5, Text(PercentText(r.sure)));
    SpeakColumnHeadings(*suggestionList_->headerItem(), *item);
  }
  suggestionList_->addTopLevelItems(rows);
  FitColumns(*suggestionList_);
  if (!suggestions_.empty()) SetCurrentRow(*suggestionList_, suggestionList_->model()->index(0, 0));
  applyButton_->setEnabled(suggestionList_->currentItem() != nullptr);
  applyAllButton_->setEnabled(!suggestions_.empty());
}

void ResultsDialog::KeepFocus(QWidget* had) {
  if (had && had->isEnabled() && had->isVisible() && !had->hasFocus()) had->setFocus();
}

void ResultsDialog::SetStatus(const QString& text, bool problem, const QString& spoken) {
  status_->setText(text);
  QPalette palette = status_->palette();
  palette.setColor(QPalette::WindowText, problem ? QColor(0xa4, 0x00, 0x00)
                                                 : this->palette().color(QPalette::WindowText));
  status_->setPalette(palette);
  status_->setAccessibleName(problem ? "Error" : "Done");
  // A screen reader hears what happened without moving the focus.
  QAccessibleEvent event(status_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
  const QString said = spoken.isEmpty() ? text : spoken;
  if (problem)
    announcement_->Alert(said);
  else
    announcement_->Say(said);
}

void ResultsDialog::RecordResult() {
  const std::string id = SelectedGameId();
  const KeptGame* game = FindGame(loaded_.games, id);
  if (!game || !game->TakesResult()) return;
  const OutcomeChoice& choice = kOutcomes[std::max(outcome_->currentIndex(), 0)];
  const std::string scoreText = score_->text().trimmed().toStdString();
  ResultCheck check =
      CheckResult(choice.outcome,
                  scoreText.empty() ? std::nullopt : std::optional<std::string_view>(scoreText));
  if (check.problem != ResultCheck::Problem::None) {
    SetStatus(check.problem == ResultCheck::Problem::NotAScore
                  ? "The score is two whole numbers, Team Alpha's first, for example 3:2"
                  : Text(check.why),
              true);
    score_->setFocus();
    return;
  }
  // The list may be older than the files: another window or the text tool
  // may have recorded a result since. The game's result is taken from the
  // files as the new line is added, and a correction names what it replaced.
  const std::optional<GameResult> shown = game->result;
  const std::optional<ResultRecording> recorded = AddResultLine(id, *check.result);
  if (!recorded) return;
  const ResultRecording& recording = *recorded;
  if (recording.status != ResultRecording::Status::Recorded) {
    SetStatus("That game is no longer in the pick history; nothing was recorded", true);
    return;
  }
  const std::optional<GameResult>& replaced = recording.game.result;
  QString text = (replaced ? "Corrected: " : "Recorded: ") + Text(ResultText(recording.result));
  if (replaced) {
    text += " (was " + Text(ResultText(*replaced));
    if (!shown || ResultText(*shown) != ResultText(*replaced))
      text += ", recorded after this list was shown";
    text += ")";
  }
  // A score far beyond the category's is recorded, and questioned.
  if (!recording.scoreNote.empty()) text += "; " + Text(recording.scoreNote);
  SetStatus(text, false);
}

// Adds a result line for the game (RecordResultNow) and shows the files
// anew, the focus where it was; says why when nothing could be written.
std::optional<ResultRecording> ResultsDialog::AddResultLine(const std::string& id,
                                                            const CheckedResult& result) {
  ResultRecording recording;
  try {
    recording = RecordResultNow(files_, id, result);
  } catch (const Error& error) {
    SetStatus(Text(error.what()), true);
    return std::nullopt;
  }
  QWidget* had = focusWidget();
  Reload(id);
  KeepFocus(had);
  if (!recording.lockNote.empty()) ShowWarning(Text(recording.lockNote));
  return recording;
}

// Takes back the newest line recorded for the selected game, as
// parivo-teams --result none --game does: the result before it comes back.
void ResultsDialog::TakeBackResult() {
  const std::string id = SelectedGameId();
  const KeptGame* game = FindGame(loaded_.games, id);
  if (!game || !game->TakesResult()) return;
  const std::optional<ResultRecording> recorded =
      AddResultLine(id, *CheckResult(GameOutcome::TakenBack, std::nullopt).result);
  if (!recorded) return;
  const ResultRecording& recording = *recorded;
  if (recording.status == ResultRecording::Status::NothingToTakeBack) {
    SetStatus("That game has no result to take back", true);
    return;
  }
  if (recording.status != ResultRecording::Status::Recorded) {
    SetStatus("That game is no longer in the pick history; nothing was taken back", true);
    return;
  }
  QString text = "Took back: " + Text(ResultText(*recording.game.result));
  text += recording.restored ? "; " + Text(ResultText(*recording.restored)) + " again"
                             : QString("; no result now");
  SetStatus(text, false);
}

void ResultsDialog::ApplySelected() {
  const int row = suggestionList_->indexOfTopLevelItem(suggestionList_->currentItem());
  if (row < 0 || static_cast<size_t>(row) >= suggestions_.size()) return;
  const RatingReview review = suggestions_[static_cast<size_t>(row)];
  ApplySuggestions(roster_, {review});
  QWidget* had = focusWidget();
  ShowSuggestions();
  KeepFocus(had);
  SetStatus("Changed " + ChangeText(roster_, review), false,
            "Changed " + SpokenChange(roster_, review));
}

void ResultsDialog::ApplyAll() {
  if (suggestions_.empty()) return;
  QStringList changed;
  QStringList said;
  ApplySuggestions(roster_, suggestions_);
  for (const RatingReview& review : suggestions_) {
    changed << ChangeText(roster_, review);
    said << SpokenChange(roster_, review);
  }
  QWidget* had = focusWidget();
  ShowSuggestions();
  KeepFocus(had);
  SetStatus("Changed " + changed.join("; "), false, "Changed " + said.join("; "));
}

}  // namespace parivo
