/*
 * Runs the dialog that splits a roster into two teams under rules the user sets. The constructor
 * loads the rules and the history into a session, builds the controls from it and then fills them.
 * A control that alters the rules, the sizes, the category or the split changes the session first
 * and then redraws what depends on it. Changed rules are saved at once, while a split goes into
 * the history only when the user accepts it. The widgets only show the session's state, except for
 * the player checks and the selected rule, which live in the lists.
 */
#include "ui/pick_teams_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "core/error.h"
#include "storage/pick_files.h"
#include "storage/pick_keeping.h"
#include "ui/error_box.h"

namespace parivo {
namespace {

// The ampersand in the text makes an Alt shortcut that gives the focus to the buddy, as Alt+P does
// for "&Players:". The buddy has to be made before its label, and a letter used twice in the
// dialog would make its shortcut ambiguous.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

PickTeamsDialog::Files PickTeamsDialog::DefaultFiles() {
  return {PickRulesPath(), PickHistoryPath()};
}

PickTeamsDialog::PickTeamsDialog(const Roster& roster, QWidget* parent, Files files,
                                 std::optional<uint64_t> seed)
    : QDialog(parent), files_(std::move(files)) {
  setObjectName("PickTeamsDialog");
  setWindowTitle("Pick Teams");

  // Not const, because its document is moved into the session below.
  LoadedRules rules = LoadPickRules(files_.rules);
  if (!rules.note.empty()) fileNotes_.push_back(rules.note);
  const LoadedHistory history = LoadPickHistory(files_.history);
  if (!history.note.empty()) fileNotes_.push_back(history.note);
  // The session has to exist before BuildControls, which reads the sizes and the category from it.
  // With no category selected in the roster, Shooter is used. A given seed counts even when it is
  // 0, since the test is on the optional and not on the number.
  session_.emplace(roster, roster.SelectedCategory().value_or(RatingCategory::Shooter),
                   std::move(rules.document), history.entries, seed ? *seed : DrawSeed());

  BuildControls();
  ShowPlayers();
  ShowRules();
  ShowPick();
}

PickTeamsDialog::~PickTeamsDialog() = default;

void PickTeamsDialog::BuildControls() {
  // The active players, to choose rules from.
  players_ = new QListWidget(this);
  players_->setObjectName("PickPlayers");
  players_->setAccessibleName("Active players");
  players_->setAccessibleDescription("Check players, then keep them together or apart");
  togetherButton_ = new QPushButton("Keep Together", this);
  togetherButton_->setObjectName("PickTogether");
  apartButton_ = new QPushButton("Keep Apart", this);
  apartButton_->setObjectName("PickApart");

  ruleList_ = new QListWidget(this);
  ruleList_->setObjectName("PickRules");
  ruleList_->setAccessibleName("Rules");
  removeButton_ = new QPushButton("Remove Rule", this);
  removeButton_->setObjectName("PickRemoveRule");
  sizes_ = new QComboBox(this);
  sizes_->setObjectName("PickSizes");
  sizes_->setAccessibleName("Team sizes");
  sizes_->addItem("Equal (one player more at most)");
  sizes_->addItem("Any (neither team empty)");
  // Index 0 is Equal and 1 is Any. The handler connected below reads the index the same way, so
  // the two entries must keep this order.
  sizes_->setCurrentIndex(session_->Sizes() == TeamSizes::Equal ? 0 : 1);

  category_ = new QComboBox(this);
  category_->setObjectName("PickCategory");
  category_->setAccessibleName("Category");
  // The row number doubles as the enum's value, here and in the handler below, so the captions
  // have to be added in the order of the enum.
  for (RatingCategory category : kAllCategories)
    category_->addItem(QString::fromUtf8(CategoryCaption(category)));
  category_->setCurrentIndex(static_cast<int>(session_->Category()));

  const auto teamList = [this](const char* name, const QString& accessible) {
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
  };
  alphaTitle_ = new QLabel(this);
  alphaTitle_->setObjectName("PickAlphaTitle");
  alphaList_ = teamList("PickAlpha", "Team Alpha");
  alphaTotals_ = new QLabel(this);
  alphaTotals_->setObjectName("PickAlphaTotals");
  betaTitle_ = new QLabel(this);
  betaTitle_->setObjectName("PickBetaTitle");
  betaList_ = teamList("PickBeta", "Team Beta");
  betaTotals_ = new QLabel(this);
  betaTotals_->setObjectName("PickBetaTotals");
  alphaTitle_->setBuddy(alphaList_);
  betaTitle_->setBuddy(betaList_);

  ties_ = new QLabel(this);
  ties_->setObjectName("PickTies");
  notes_ = new QLabel(this);
  notes_->setObjectName("PickNotes");
  notes_->setWordWrap(true);

  anotherButton_ = new QPushButton("Another", this);
  anotherButton_->setObjectName("PickAnother");
  copyButton_ = new QPushButton("Copy", this);
  copyButton_->setObjectName("PickCopy");
  useButton_ = new QPushButton("Use these teams", this);
  useButton_->setObjectName("PickUse");
  auto* closeButton = new QPushButton("Close", this);
  closeButton->setObjectName("PickClose");
  anotherButton_->setAccessibleDescription("The next equally fair split, then the next best");
  copyButton_->setAccessibleDescription("Copies the teams as text for a chat");
  useButton_->setAccessibleDescription("Records these teams in the history and closes");

  // Two columns: players and Team Alpha on the left, rules and Team Beta on the right. Rows 3, 7,
  // 8 and 9 span both.
  auto* grid = new QGridLayout;
  grid->addWidget(BuddyLabel("&Players:", players_, this), 0, 0);
  grid->addWidget(BuddyLabel("&Rules:", ruleList_, this), 0, 1);
  grid->addWidget(players_, 1, 0);
  grid->addWidget(ruleList_, 1, 1);
  auto* playerButtons = new QHBoxLayout;
  playerButtons->addWidget(togetherButton_);
  playerButtons->addWidget(apartButton_);
  grid->addLayout(playerButtons, 2, 0);
  auto* ruleButtons = new QHBoxLayout;
  ruleButtons->addWidget(removeButton_);
  ruleButtons->addWidget(BuddyLabel("Team si&zes:", sizes_, this));
  ruleButtons->addWidget(sizes_, 1);
  grid->addLayout(ruleButtons, 2, 1);
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(BuddyLabel("C&ategory:", category_, this));
  categoryRow->addWidget(category_, 1);
  grid->addLayout(categoryRow, 3, 0, 1, 2);
  grid->addWidget(alphaTitle_, 4, 0);
  grid->addWidget(betaTitle_, 4, 1);
  grid->addWidget(alphaList_, 5, 0);
  grid->addWidget(betaList_, 5, 1);
  grid->addWidget(alphaTotals_, 6, 0);
  grid->addWidget(betaTotals_, 6, 1);
  grid->addWidget(ties_, 7, 0, 1, 2);
  grid->addWidget(notes_, 8, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(anotherButton_);
  buttons->addWidget(copyButton_);
  buttons->addStretch(1);
  buttons->addWidget(useButton_);
  buttons->addWidget(closeButton);
  grid->addLayout(buttons, 9, 0, 1, 2);
  setLayout(grid);

  // Connected last, so the indexes set while building run no handler; one would have redrawn
  // labels that were not made yet.
  connect(players_, &QListWidget::itemChanged, this, [this] { UpdateRuleButtons(); });
  connect(ruleList_, &QListWidget::currentRowChanged, this, [this] { UpdateRuleButtons(); });
  connect(togetherButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddTogether(); }); });
  connect(apartButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddApart(); }); });
  connect(removeButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RemoveRule(); }); });
  connect(sizes_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The file is written only when the session reports a change; the pick is redrawn either way.
    if (session_->SetSizes(index == 0 ? TeamSizes::Equal : TeamSizes::Any)) SaveRules();
    ShowPick();
  });
  connect(category_, &QComboBox::currentIndexChanged, this, [this](int index) {
    session_->SetCategory(static_cast<RatingCategory>(index));
    ShowPlayers();
    ShowPick();
  });
  connect(anotherButton_, &QPushButton::clicked, this, [this] { Another(); });
  connect(copyButton_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(useButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { UseTheseTeams(); }); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PickTeamsDialog::ShowPlayers() {
  // Keeps the checks while the grades follow the category.
  const std::vector<int> checked = CheckedSlots();
  // Setting up each row would otherwise send itemChanged, and every signal would read all the
  // checks again. UpdateRuleButtons is called once at the end instead.
  const QSignalBlocker blocker(players_);
  players_->clear();
  for (const PlayerChoice& player : session_->Players()) {
    auto* item = new QListWidgetItem(QString::fromUtf8(player.text), players_);
    // The slot is stored with the row because the two numbers need not agree: with only slots 2
    // and 5 listed in that order, row 1 is slot 5.
    item->setData(Qt::UserRole, player.slot);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // If slots 2 and 5 were checked before, those rows are checked again; a slot that is no longer
    // listed loses its check.
    item->setCheckState(std::count(checked.begin(), checked.end(), player.slot) ? Qt::Checked
                                                                                : Qt::Unchecked);
  }
  UpdateRuleButtons();
}

std::vector<int> PickTeamsDialog::CheckedSlots() const {
  std::vector<int> checked;
  for (int row = 0; row < players_->count(); ++row) {
    const QListWidgetItem* item = players_->item(row);
    if (item->checkState() == Qt::Checked) checked.push_back(item->data(Qt::UserRole).toInt());
  }
  return checked;
}

// Has to be called by hand after checks were changed with the list's signals blocked, since
// itemChanged does not arrive then.
void PickTeamsDialog::UpdateRuleButtons() {
  const size_t checked = CheckedSlots().size();
  togetherButton_->setEnabled(PickSession::CanKeepTogether(checked));
  apartButton_->setEnabled(PickSession::CanKeepApart(checked));
  removeButton_->setEnabled(ruleList_->currentRow() >= 0);
}

void PickTeamsDialog::ShowRules() {
  const int current = ruleList_->currentRow();
  ruleList_->clear();
  for (const std::string& text : session_->RuleTexts()) ruleList_->addItem(QString::fromUtf8(text));
  // The old row was read before clear() dropped it. Removing the last of three rules gives min(2,
  // 1) = 1, the new last row. An emptied list gives -1, which selects nothing, and a list without
  // a selection stays at -1.
  ruleList_->setCurrentRow(std::min(current, ruleList_->count() - 1));
  UpdateRuleButtons();
}

// Redraws all that follows from the current split, and is called after each change to the session.
// Without a split the texts still come from the session, but the three buttons that need one are
// disabled.
void PickTeamsDialog::ShowPick() {
  const bool picked = session_->HasPick();
  const auto showTeam = [&](const TeamView& team, QLabel* title, QListWidget* list,
                            QLabel* totals) {
    title->setText(QString::fromUtf8(team.title));
    list->clear();
    for (const std::string& player : team.players) list->addItem(QString::fromUtf8(player));
    totals->setText(QString::fromUtf8(team.totals));
    if (picked) list->setAccessibleDescription(title->text() + "; " + totals->text());
  };
  showTeam(session_->Alpha(), alphaTitle_, alphaList_, alphaTotals_);
  showTeam(session_->Beta(), betaTitle_, betaList_, betaTotals_);
  ties_->setText(QString::fromUtf8(session_->Standing()));
  for (QPushButton* button : {anotherButton_, copyButton_, useButton_}) button->setEnabled(picked);
  ShowNotes();
}

// Builds the text anew each time: the notes from loading stay as long as the dialog, the save note
// comes and goes with SaveRules. With no notes the label is hidden, so it takes no room.
void PickTeamsDialog::ShowNotes() {
  QStringList notes;
  for (const std::string& note : fileNotes_) notes << QString::fromUtf8(note);
  if (!saveNote_.empty()) notes << QString::fromUtf8(saveNote_);
  notes_->setText(notes.join("\n"));
  notes_->setVisible(!notes.isEmpty());
}

// When the session refuses the rule, the checks stay as they are and nothing is saved or redrawn.
void PickTeamsDialog::AddTogether() {
  if (session_->AddTogether(CheckedSlots())) RulesChanged();
}

void PickTeamsDialog::AddApart() {
  if (session_->AddApart(CheckedSlots())) RulesChanged();
}

void PickTeamsDialog::RemoveRule() {
  const int row = ruleList_->currentRow();
  // The row serves as the rule's index, which holds because ShowRules lists the rules in the
  // session's order.
  if (row >= 0 && session_->RemoveRule(static_cast<size_t>(row))) RulesChanged();
}

void PickTeamsDialog::RulesChanged() {
  {
    // The checks start afresh after a rule change. The signals are blocked because ShowRules
    // updates the buttons once afterwards, so it has to run after the unchecking.
    const QSignalBlocker blocker(players_);
    for (int row = 0; row < players_->count(); ++row)
      players_->item(row)->setCheckState(Qt::Unchecked);
  }
  SaveRules();
  ShowRules();
  ShowPick();
}

// A failed save is caught here and not passed on, so the callers go on to show the rules and the
// pick as the session has them. The next save that succeeds clears the note.
void PickTeamsDialog::SaveRules() {
  try {
    SavePickRules(files_.rules, session_->RulesFile());
    saveNote_.clear();
  } catch (const Error& error) {
    saveNote_ = std::string(error.what()) + "; the rules apply until this dialog closes";
  }
  ShowNotes();
}

void PickTeamsDialog::Another() {
  if (!session_->HasPick()) return;
  session_->Another();
  ShowPick();
}

void PickTeamsDialog::Copy() {
  if (!session_->HasPick()) return;
  QGuiApplication::clipboard()->setText(QString::fromUtf8(session_->ChatText()));
}

void PickTeamsDialog::UseTheseTeams() {
  if (!session_->HasPick()) return;
  // The history is written before the dialog closes: if KeepPick throws, accept() is not reached
  // and the dialog stays open with the teams.
  KeepPick(files_.history, session_->Current());
  accept();
}

}  // namespace parivo
