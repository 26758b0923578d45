#include "ui/pick_teams/pick_teams_dialog.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/error.h"
#include "core/fair_teams.h"
#include "play/pick_keeping.h"
#include "play/pick_opening.h"
#include "play/qt_text.h"
#include "play/rules_saving.h"
#include "results/pick_chances.h"
#include "ui/accessibility/announcement.h"
#include "ui/accessibility/spoken_lists.h"
#include "ui/error_box.h"
#include "ui/main_window/start_position.h"
#include "ui/pick_teams/pick_speech.h"
#include "ui/pick_teams/player_checks.h"
#include "ui/widgets/buddy_label.h"
#include "ui/widgets/equal_columns_layout.h"
#include "ui/widgets/message_line.h"
#include "ui/widgets/return_key.h"

namespace parivo {
namespace {

// What Copy shows and says, and how long it stays on screen.
constexpr char kCopiedText[] = "Teams copied";
constexpr int kCopiedShownMs = 4000;

}  // namespace

PickTeamsDialog::PickTeamsDialog(const Roster& roster, QWidget* parent, GameNightFiles files,
                                 std::optional<uint64_t> pickNumber)
    : QDialog(parent), files_(std::move(files)) {
  setObjectName("PickTeamsDialog");
  setWindowTitle("Pick Teams");

  // Without a category there is nothing to be fair in: refused as "Create
  // Fair Teams" and parivo-teams --pick refuse, before any file is read.
  const std::optional<RatingCategory> category = roster.SelectedCategory();
  if (!category) throw Error(std::string(kNoCategoryMessage));
  OpenedPick opened =
      OpenPick(files_, roster, *category, pickNumber ? *pickNumber : DrawPickNumber());
  fileNotes_ = opened.Notes();
  models_ = std::move(opened.models);
  session_.emplace(std::move(*opened.session));

  BuildControls();
  ShowPlayers();
  ShowRules();
  ShowPick();
}

PickTeamsDialog::~PickTeamsDialog() = default;

// The controls are made in the order the focus goes through them.
void PickTeamsDialog::BuildControls() {
  BuildRuleControls();
  BuildChoiceBoxes();
  BuildTeamColumns();
  BuildSummary();
  QPushButton* closeButton = BuildButtons();
  LayOutControls(closeButton);
  ConnectControls(closeButton);
}

// The players to choose rules from, the rule buttons, the rules and the
// team sizes.
void PickTeamsDialog::BuildRuleControls() {
  // The active players, to choose rules from; ShowPlayers sets their texts.
  players_ = new PlayerChecks(session_->Players(), this);
  connect(players_, &PlayerChecks::CheckedChanged, this, [this] { UpdateRuleButtons(); });
  hint_ = new QLabel(this);
  hint_->setObjectName("PickHint");
  hint_->setWordWrap(true);
  togetherButton_ = new QPushButton("&Keep Together", this);
  togetherButton_->setObjectName("PickTogether");
  apartButton_ = new QPushButton("K&eep Apart", this);
  apartButton_->setObjectName("PickApart");

  ruleList_ = new QListWidget(this);
  ruleList_->setObjectName("PickRules");
  ruleList_->setAccessibleName("Rules");
  ruleList_->setAccessibleDescription("Delete removes the selected rule");
  SpeakCurrentItemOnFocus(*ruleList_);
  removeButton_ = new QPushButton("Re&move Rule", this);
  removeButton_->setObjectName("PickRemoveRule");
  auto* deleteRule = new QShortcut(QKeySequence::Delete, ruleList_);
  deleteRule->setContext(Qt::WidgetShortcut);
  connect(deleteRule, &QShortcut::activated, this,
          [this] { RunHandler([this] { RemoveRule(); }); });
  sizes_ = new QComboBox(this);
  sizes_->setObjectName("PickSizes");
  sizes_->setAccessibleName("Team sizes");
  sizes_->addItem("Equal (one player more at most)");
  sizes_->addItem("Any (neither team empty)");
  sizes_->setCurrentIndex(session_->Sizes() == TeamSizes::Equal ? 0 : 1);
}

// What the pick is fair in: the category played, and the one or all three.
void PickTeamsDialog::BuildChoiceBoxes() {
  category_ = new QComboBox(this);
  category_->setObjectName("PickCategory");
  category_->setAccessibleName("Category");
  for (RatingCategory category : kAllCategories)
    category_->addItem(QString::fromUtf8(CategoryCaption(category)));
  category_->setCurrentIndex(static_cast<int>(session_->Category()));
  fairIn_ = new QComboBox(this);
  fairIn_->setObjectName("PickFairIn");
  fairIn_->setAccessibleName("Fair in");
  fairIn_->addItem("the category played");
  fairIn_->addItem("all three categories");
  fairIn_->setCurrentIndex(session_->Fairness() == FairIn::Played ? 0 : 1);
}

// The two teams, each a titled list; laid out side by side in columns of
// the same width.
void PickTeamsDialog::BuildTeamColumns() {
  const auto teamColumn = [this](const char* name, const QString& accessible, QWidget*& column,
                                 QLabel*& title, QListWidget*& list) {
    column = new QWidget(this);
    column->setObjectName(QString::fromLatin1(name) + "Column");
    title = new QLabel(column);
    title->setObjectName(QString::fromLatin1(name) + "Title");
    list = new QListWidget(column);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SpeakCurrentItemOnFocus(*list);
    title->setBuddy(list);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(list);
  };
  teamColumn("PickAlpha", "Team Alpha", alphaColumn_, alphaTitle_, alphaList_);
  teamColumn("PickBeta", "Team Beta", betaColumn_, betaTitle_, betaList_);
}

// Under the teams: both totals per category, which split is shown, the
// chance to win, and the lines for an error and for notes about the files.
void PickTeamsDialog::BuildSummary() {
  totals_ = new QGridLayout;
  totals_->setColumnStretch(1, 1);
  for (size_t i = 0; i < kCategoryCount; ++i) {
    auto* caption = new QLabel(this);
    caption->setObjectName(QString("PickTotalsCaption%1").arg(i));
    auto* text = new QLabel(this);
    text->setObjectName(QString("PickTotals%1").arg(i));
    if (i == 0) {
      // The chosen category stands out: bold and larger.
      for (QLabel* label : {caption, text}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.25);
        label->setFont(font);
      }
    }
    caption->setBuddy(text);
    totals_->addWidget(caption, static_cast<int>(i), 0);
    totals_->addWidget(text, static_cast<int>(i), 1);
    totalsCaptions_.push_back(caption);
    totalsTexts_.push_back(text);
  }
  standing_ = new QLabel(this);
  standing_->setObjectName("PickTies");
  standing_->setWordWrap(true);
  chance_ = new QLabel(this);
  chance_->setObjectName("PickChance");
  chance_->setWordWrap(true);
  problem_ = MessageLine(this, "PickProblem", QStyle::SP_MessageBoxCritical, "Error",
                         QColor(0xa4, 0x00, 0x00), problemText_);
  notes_ = MessageLine(this, "PickNotes", QStyle::SP_MessageBoxWarning, "Warning",
                       QColor(0x8a, 0x4b, 0x00), notesText_);
}

// The buttons at the foot, and the announcement; returns Close.
QPushButton* PickTeamsDialog::BuildButtons() {
  anotherButton_ = new QPushButton("&Another", this);
  anotherButton_->setObjectName("PickAnother");
  copyButton_ = new QPushButton("&Copy", this);
  copyButton_->setObjectName("PickCopy");
  // What Copy did, on screen beside it until the split changes or a few
  // seconds pass. The announcement says it; the label itself stays quiet.
  copied_ = new QLabel(kCopiedText, this);
  copied_->setObjectName("PickCopied");
  copied_->setTextFormat(Qt::PlainText);
  copied_->hide();
  copiedTimer_ = new QTimer(this);
  copiedTimer_->setObjectName("PickCopiedTimer");
  copiedTimer_->setSingleShot(true);
  copiedTimer_->setInterval(kCopiedShownMs);
  connect(copiedTimer_, &QTimer::timeout, copied_, &QWidget::hide);
  useButton_ = new QPushButton("&Use these teams", this);
  useButton_->setObjectName("PickUse");
  auto* closeButton = new QPushButton("Close", this);
  closeButton->setObjectName("PickClose");
  announcement_ = new Announcement(this);
  anotherButton_->setAccessibleDescription("The next equally fair split, then the next best");
  copyButton_->setAccessibleDescription("Copies the teams as text for a chat");
  useButton_->setAccessibleDescription("Records these teams in the history and closes");
  // No button is pressed by Return from elsewhere in the dialog: Qt would
  // make the first of them, "Keep Together", a default nobody sees.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  return closeButton;
}

void PickTeamsDialog::LayOutControls(QPushButton* closeButton) {
  // Every list shows the focus by its frame, also when it is empty, and so
  // does the players' group while one of its players has the focus.
  setStyleSheet(
      "QListWidget { border: 2px solid palette(mid); }"
      "QListWidget:focus { border: 2px solid palette(highlight); }"
      "QScrollArea#PickPlayers { border: 2px solid palette(mid); }"
      "QScrollArea#PickPlayers[focusWithin=\"true\"] { border: 2px solid palette(highlight); }");

  auto* grid = new QGridLayout;
  grid->addWidget(BuddyLabel("&Players:", players_->FocusTarget(), this), 0, 0);
  grid->addWidget(BuddyLabel("&Rules:", ruleList_, this), 0, 1);
  grid->addWidget(players_, 1, 0);
  grid->addWidget(ruleList_, 1, 1);
  grid->addWidget(hint_, 2, 0, 1, 2);
  auto* playerButtons = new QHBoxLayout;
  playerButtons->addWidget(togetherButton_);
  playerButtons->addWidget(apartButton_);
  playerButtons->addStretch(1);
  grid->addLayout(playerButtons, 3, 0);
  auto* ruleButtons = new QHBoxLayout;
  ruleButtons->addWidget(removeButton_);
  ruleButtons->addWidget(BuddyLabel("Team si&zes:", sizes_, this));
  ruleButtons->addWidget(sizes_, 1);
  grid->addLayout(ruleButtons, 3, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(BuddyLabel("Ca&tegory:", category_, this));
  categoryRow->addWidget(category_, 1);
  categoryRow->addWidget(BuddyLabel("Fair &in:", fairIn_, this));
  categoryRow->addWidget(fairIn_, 1);

  auto* teams = new EqualColumnsLayout;
  teams->setContentsMargins(0, 0, 0, 0);
  teams->addWidget(alphaColumn_);
  teams->addWidget(betaColumn_);

  summary_ = new QVBoxLayout;
  summary_->addLayout(totals_);
  summary_->addWidget(standing_);
  summary_->addWidget(chance_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(anotherButton_);
  buttons->addWidget(copyButton_);
  buttons->addWidget(copied_);
  buttons->addStretch(1);
  buttons->addWidget(useButton_);
  buttons->addWidget(closeButton);

  auto* page = new QVBoxLayout(this);
  page->addLayout(grid);
  page->addLayout(categoryRow);
  page->addLayout(teams, 1);
  page->addLayout(summary_);
  page->addWidget(problem_);
  page->addWidget(notes_);
  page->addLayout(buttons);
}

void PickTeamsDialog::ConnectControls(QPushButton* closeButton) {
  connect(ruleList_, &QListWidget::currentRowChanged, this, [this] { UpdateRuleButtons(); });
  connect(togetherButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddTogether(); }); });
  connect(apartButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddApart(); }); });
  connect(removeButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RemoveRule(); }); });
  connect(sizes_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (session_->SetSizes(index == 0 ? TeamSizes::Equal : TeamSizes::Any)) SaveRules();
    ShowPick();
    AnnouncePick(sizes_->hasFocus() ? sizes_->currentText() : QString());
  });
  connect(fairIn_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (session_->SetFairness(index == 0 ? FairIn::Played : FairIn::All)) SaveRules();
    ShowPick();
    AnnouncePick(fairIn_->hasFocus() ? fairIn_->currentText() : QString());
  });
  connect(category_, &QComboBox::currentIndexChanged, this, [this](int index) {
    session_->SetCategory(static_cast<RatingCategory>(index));
    ShowPlayers();
    ShowPick();
    AnnouncePick(category_->hasFocus() ? category_->currentText() : QString());
  });
  for (QComboBox* combo : {sizes_, category_, fairIn_}) KeepValueSpoken(*combo);
  connect(anotherButton_, &QPushButton::clicked, this, [this] { Another(); });
  connect(copyButton_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(useButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { UseTheseTeams(); }); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PickTeamsDialog::keyPressEvent(QKeyEvent* event) {
  if (!PressFocusedButtonOnReturn(focusWidget(), event)) QDialog::keyPressEvent(event);
}

void PickTeamsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitToContent();
  // Said after the dialog's own name, once the reader has it.
  QTimer::singleShot(0, this, [this] { AnnouncePick(); });
}

void PickTeamsDialog::AnnouncePick(const QString& first) {
  const QString lead = first.isEmpty() ? QString() : first + "; ";
  if (!session_->HasPick()) {
    announcement_->Alert(lead + problemText_->text());
    return;
  }
  QString text = lead + SpokenSplit(session_->Current());
  if (chance_->isVisibleTo(this)) text += "; " + chance_->text();
  announcement_->Say(text);
}

void PickTeamsDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  FitToContent();
}

void PickTeamsDialog::FitToContent() {
  if (!isVisible()) return;
  const QScreen* shown = screen();
  if (!shown) return;
  // The frame is outside the dialog's size; leave room for it.
  const QRect area = shown->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  const QSize room = area.size() - frame;
  setMaximumSize(room);
  // Resized by the user: keep their size, within the screen.
  const bool ownSize = !fittedSize_.isValid() || size() == fittedSize_;
  QSize wanted = ownSize ? sizeHint().expandedTo(minimumSizeHint()) : size();
  if (layout() && layout()->hasHeightForWidth())
    wanted.setHeight(std::max(wanted.height(), layout()->totalHeightForWidth(wanted.width())));
  wanted = wanted.boundedTo(room);
  if (wanted != size()) resize(wanted);
  fittedSize_ = size();
  // The whole frame on the screen, title bar and buttons included.
  const QRect outer = frameGeometry();
  if (!area.contains(outer)) {
    const QPoint place = FitOnScreen(outer.topLeft(), outer.size(), area);
    if (place != outer.topLeft()) move(place);
  }
}

void PickTeamsDialog::ShowPlayers() {
  players_->Show(session_->Players(), QString::fromUtf8(CategoryCaption(session_->Category())));
  UpdateRuleButtons();
}

void PickTeamsDialog::UpdateRuleButtons() {
  const std::vector<int> checked = players_->CheckedSlots();
  togetherButton_->setEnabled(session_->CanAdd(RuleKind::Together, checked));
  apartButton_->setEnabled(session_->CanAdd(RuleKind::Apart, checked));
  removeButton_->setEnabled(ruleList_->currentRow() >= 0);
  const std::string why = session_->ChecksRefusal(checked);
  hint_->setText(why.empty() ? QString("Check players to keep them together or apart.")
                             : Text(why) + ".");
  // Why the checked players make no rule is said once, when it comes up.
  if (!why.empty() && Text(why) != refusal_ && isVisible()) announcement_->Say(Text(why));
  refusal_ = Text(why);
}

void PickTeamsDialog::ShowRules() {
  const int current = ruleList_->currentRow();
  ruleList_->clear();
  // A current rule from the start, so that the first is said and Delete
  // has one to remove.
  ShowSpokenItems(*ruleList_, session_->RuleTexts(), current);
  UpdateRuleButtons();
}

void PickTeamsDialog::ShowPick() {
  const bool picked = session_->HasPick();
  const auto showTeam = [&](const TeamView& team, QLabel* title, QListWidget* list) {
    title->setText(Text(team.title));
    ShowSpokenItems(*list, team.players, 0);
    if (picked) list->setAccessibleDescription(title->text() + "; " + Text(team.totals));
  };
  showTeam(session_->Alpha(), alphaTitle_, alphaList_);
  showTeam(session_->Beta(), betaTitle_, betaList_);
  const std::vector<TotalsLine> lines = session_->Totals();
  for (size_t i = 0; i < totalsTexts_.size(); ++i) {
    const bool shown = i < lines.size();
    totalsCaptions_[i]->setVisible(shown);
    totalsTexts_[i]->setVisible(shown);
    if (!shown) continue;
    totalsCaptions_[i]->setText(Text(lines[i].caption) + ":");
    totalsTexts_[i]->setText(Text(lines[i].text));
    totalsTexts_[i]->setAccessibleName(Text(lines[i].caption + " " + lines[i].text));
  }
  standing_->setText(picked ? Text(session_->Standing()) : QString());
  standing_->setVisible(picked);
  // Whatever was copied is no longer the split shown.
  copiedTimer_->stop();
  copied_->hide();
  ShowChance();
  problemText_->setText(picked ? QString() : Text(session_->Problem()));
  problem_->setVisible(!picked);
  for (QPushButton* button : {anotherButton_, copyButton_, useButton_}) button->setEnabled(picked);
  ShowNotes();
}

void PickTeamsDialog::ShowChance() {
  std::string text;
  if (session_->HasPick() && models_->HasResults()) {
    text = ChanceText(models_->Of(session_->Category()), session_->Current());
  }
  chance_->setText(text.empty() ? QString() : "Chance to win: " + Text(text));
  chance_->setVisible(!text.empty());
}

void PickTeamsDialog::ShowNotes() {
  QStringList notes;
  for (const std::string& note : fileNotes_) notes << Text(note);
  if (!saveNote_.empty()) notes << Text(saveNote_);
  notesText_->setText(notes.join("\n"));
  notes_->setVisible(!notes.isEmpty());
  FitToContent();
}

// The button turns off once its players are unchecked; the focus goes to
// the new rule, which a reader then says.
void PickTeamsDialog::AddTogether() {
  if (!session_->AddTogether(players_->CheckedSlots())) return;
  RulesChanged();
  SetCurrentRow(*ruleList_, ruleList_->model()->index(ruleList_->count() - 1, 0));
  ruleList_->setFocus(Qt::OtherFocusReason);
}

void PickTeamsDialog::AddApart() {
  if (!session_->AddApart(players_->CheckedSlots())) return;
  RulesChanged();
  SetCurrentRow(*ruleList_, ruleList_->model()->index(ruleList_->count() - 1, 0));
  ruleList_->setFocus(Qt::OtherFocusReason);
}

void PickTeamsDialog::RemoveRule() {
  const int row = ruleList_->currentRow();
  if (row >= 0 && session_->RemoveRule(static_cast<size_t>(row))) RulesChanged();
}

void PickTeamsDialog::RulesChanged() {
  players_->UncheckAll();
  SaveRules();
  ShowRules();
  ShowPick();
  // After whatever the focus says.
  QTimer::singleShot(0, this, [this] { AnnouncePick(); });
}

void PickTeamsDialog::SaveRules() {
  try {
    SaveSessionRules(files_.rules, *session_);
    saveNote_.clear();
  } catch (const Error& error) {
    saveNote_ = std::string(error.what()) + "; the rules apply until this dialog closes";
    announcement_->Alert(Text(saveNote_));
  }
  ShowNotes();
}

void PickTeamsDialog::Another() {
  if (!session_->HasPick()) return;
  session_->Another();
  ShowPick();
  AnnouncePick();
}

void PickTeamsDialog::Copy() {
  if (!session_->HasPick()) return;
  QGuiApplication::clipboard()->setText(QString::fromUtf8(session_->ChatText()));
  copied_->show();
  copiedTimer_->start();
  announcement_->Say(kCopiedText);
}

void PickTeamsDialog::UseTheseTeams() {
  if (!session_->HasPick()) return;
  const KeptPick kept = KeepPick(files_.history, session_->Current());
  accept();
  emit TeamsKept("Teams kept for Results");
  // The teams are kept; the box only tells of the housekeeping that failed.
  if (!kept.trimNote.empty()) ShowWarning(QString::fromStdString(kept.trimNote));
}

}  // namespace parivo
