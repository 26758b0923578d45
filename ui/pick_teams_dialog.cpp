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
#include <chrono>

#include "core/error.h"
#include "pick/pick_text.h"
#include "storage/pick_files.h"
#include "ui/error_box.h"

namespace parivo {
namespace {

// "Team Shooter 43, Other Type 0, Strategy 38": the chosen category first.
QString TotalsText(const PickedTeam& team, RatingCategory chosen) {
  QStringList parts;
  parts << QString::fromUtf8(CategoryCaption(chosen)) + " " +
               QString::number(team.totals[static_cast<size_t>(chosen)]);
  for (RatingCategory category : kAllCategories) {
    if (category == chosen) continue;
    parts << QString::fromUtf8(CategoryCaption(category)) + " " +
                 QString::number(team.totals[static_cast<size_t>(category)]);
  }
  return parts.join(", ");
}

QString TeamTitle(const char* team, const PickedTeam& picked) {
  return QString("%1, %2 %3")
      .arg(team)
      .arg(picked.HeadCount())
      .arg(picked.HeadCount() == 1 ? "player" : "players");
}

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
    : QDialog(parent), roster_(roster), files_(std::move(files)), seed_(seed ? *seed : DrawSeed()) {
  // The copy must not report to the window's controls.
  roster_.SetRatingListener(nullptr);
  setObjectName("PickTeamsDialog");
  setWindowTitle("Pick Teams");

  LoadedRules rules = LoadPickRules(files_.rules);
  rules_ = std::move(rules.rules);
  if (!rules.note.empty()) fileNotes_.push_back(rules.note);
  const LoadedHistory history = LoadPickHistory(files_.history);
  recent_ = RecentSplits(history.entries);
  if (!history.note.empty()) fileNotes_.push_back(history.note);

  BuildControls();
  ShowPlayers();
  ShowRules();
  Repick();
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
  sizes_->setCurrentIndex(rules_.sizes == TeamSizes::Equal ? 0 : 1);

  category_ = new QComboBox(this);
  category_->setObjectName("PickCategory");
  category_->setAccessibleName("Category");
  for (RatingCategory category : kAllCategories)
    category_->addItem(QString::fromUtf8(CategoryCaption(category)));
  category_->setCurrentIndex(
      static_cast<int>(roster_.SelectedCategory().value_or(RatingCategory::Shooter)));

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

  connect(players_, &QListWidget::itemChanged, this, [this] { UpdateRuleButtons(); });
  connect(ruleList_, &QListWidget::currentRowChanged, this, [this] { UpdateRuleButtons(); });
  connect(togetherButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddTogether(); }); });
  connect(apartButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { AddApart(); }); });
  connect(removeButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { RemoveRule(); }); });
  connect(sizes_, &QComboBox::currentIndexChanged, this, [this](int index) {
    rules_.sizes = index == 0 ? TeamSizes::Equal : TeamSizes::Any;
    SaveRules();
    Repick();
  });
  connect(category_, &QComboBox::currentIndexChanged, this, [this] {
    ShowPlayers();
    Repick();
  });
  connect(anotherButton_, &QPushButton::clicked, this, [this] { Another(); });
  connect(copyButton_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(useButton_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { UseTheseTeams(); }); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

RatingCategory PickTeamsDialog::Category() const {
  return static_cast<RatingCategory>(category_->currentIndex());
}

void PickTeamsDialog::ShowPlayers() {
  // Keeps the checks while the grades follow the category.
  std::vector<int> checked;
  for (int row = 0; row < players_->count(); ++row) {
    if (players_->item(row)->checkState() == Qt::Checked)
      checked.push_back(players_->item(row)->data(Qt::UserRole).toInt());
  }
  const QSignalBlocker blocker(players_);
  players_->clear();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!roster_.Active(slot)) continue;
    auto* item = new QListWidgetItem(
        QString::fromUtf8(roster_.Name(slot)) + " [" +
            QString::fromUtf8(GradeText(roster_.Rating(slot, Category()))) + "]",
        players_);
    item->setData(Qt::UserRole, slot);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(std::count(checked.begin(), checked.end(), slot) ? Qt::Checked
                                                                         : Qt::Unchecked);
  }
  UpdateRuleButtons();
}

std::vector<std::string> PickTeamsDialog::CheckedNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < players_->count(); ++row) {
    const QListWidgetItem* item = players_->item(row);
    if (item->checkState() == Qt::Checked)
      names.push_back(roster_.Name(item->data(Qt::UserRole).toInt()));
  }
  return names;
}

void PickTeamsDialog::UpdateRuleButtons() {
  const size_t checked = CheckedNames().size();
  togetherButton_->setEnabled(checked >= 2);
  apartButton_->setEnabled(checked == 2);
  removeButton_->setEnabled(ruleList_->currentRow() >= 0);
}

void PickTeamsDialog::ShowRules() {
  const ResolvedRules resolved = ResolveRules(rules_, roster_);
  const auto ignoredText = [&](RuleKind kind, size_t index) -> std::optional<std::string> {
    for (const IgnoredRule& ignored : resolved.ignored) {
      if (ignored.kind == kind && ignored.index == index) return IgnoredRuleText(rules_, ignored);
    }
    return std::nullopt;
  };
  const int current = ruleList_->currentRow();
  ruleList_->clear();
  for (size_t i = 0; i < rules_.together.size(); ++i)
    ruleList_->addItem(QString::fromUtf8(
        ignoredText(RuleKind::Together, i).value_or(TogetherRuleText(rules_.together[i]))));
  for (size_t i = 0; i < rules_.apart.size(); ++i) {
    ruleList_->addItem(
        QString::fromUtf8(ignoredText(RuleKind::Apart, i)
                              .value_or(ApartRuleText(rules_.apart[i][0], rules_.apart[i][1]))));
  }
  ruleList_->setCurrentRow(std::min(current, ruleList_->count() - 1));
  UpdateRuleButtons();
}

void PickTeamsDialog::Repick() {
  PickRequest request;
  request.players = ActivePickPlayers(roster_);
  request.category = Category();
  request.rules = ResolveRules(rules_, roster_).rules;
  request.recent = recent_;
  try {
    ranking_ = RankSplits(request, seed_);
    index_ = 0;
    ShowPick();
  } catch (const Error& error) {
    ranking_.reset();
    ShowNoPick(QString::fromUtf8(error.what()));
  }
}

void PickTeamsDialog::ShowPick() {
  const TeamPick pick = PickAt(*ranking_, index_);
  const auto showTeam = [&](const PickedTeam& team, const char* name, QLabel* title,
                            QListWidget* list, QLabel* totals) {
    title->setText(TeamTitle(name, team));
    list->clear();
    for (const PickedPlayer& player : team.players)
      list->addItem(QString::fromUtf8(player.name) + " [" + QString::fromUtf8(player.grade) + "]");
    totals->setText(TotalsText(team, pick.category));
    list->setAccessibleDescription(title->text() + "; " + totals->text());
  };
  showTeam(pick.alpha, "Team Alpha", alphaTitle_, alphaList_, alphaTotals_);
  showTeam(pick.beta, "Team Beta", betaTitle_, betaList_, betaTotals_);
  QString ties = pick.equallyFair <= 1
                     ? QString("No other split is as fair")
                     : QString("1 of %1 equally fair splits").arg(pick.equallyFair);
  if (pick.recent) ties += "; played recently";
  ties_->setText(ties);
  for (QPushButton* button : {anotherButton_, copyButton_, useButton_}) button->setEnabled(true);
  ShowNotes();
}

void PickTeamsDialog::ShowNoPick(const QString& why) {
  for (QLabel* label : {alphaTitle_, alphaTotals_, betaTitle_, betaTotals_}) label->clear();
  alphaTitle_->setText("Team Alpha");
  betaTitle_->setText("Team Beta");
  alphaList_->clear();
  betaList_->clear();
  ties_->setText(why);
  for (QPushButton* button : {anotherButton_, copyButton_, useButton_}) button->setEnabled(false);
  ShowNotes();
}

void PickTeamsDialog::ShowNotes() {
  QStringList notes;
  for (const std::string& note : fileNotes_) notes << QString::fromUtf8(note);
  if (!saveNote_.empty()) notes << QString::fromUtf8(saveNote_);
  notes_->setText(notes.join("\n"));
  notes_->setVisible(!notes.isEmpty());
}

void PickTeamsDialog::AddTogether() {
  rules_.together.push_back(CheckedNames());
  RulesChanged();
}

void PickTeamsDialog::AddApart() {
  const std::vector<std::string> names = CheckedNames();
  rules_.apart.push_back({names.at(0), names.at(1)});
  RulesChanged();
}

void PickTeamsDialog::RemoveRule() {
  const int row = ruleList_->currentRow();
  if (row < 0) return;
  const size_t index = static_cast<size_t>(row);
  if (index < rules_.together.size()) {
    rules_.together.erase(rules_.together.begin() + row);
  } else {
    rules_.apart.erase(rules_.apart.begin() +
                       static_cast<std::ptrdiff_t>(index - rules_.together.size()));
  }
  RulesChanged();
}

void PickTeamsDialog::RulesChanged() {
  {
    const QSignalBlocker blocker(players_);
    for (int row = 0; row < players_->count(); ++row)
      players_->item(row)->setCheckState(Qt::Unchecked);
  }
  SaveRules();
  ShowRules();
  Repick();
}

void PickTeamsDialog::SaveRules() {
  try {
    SavePickRules(files_.rules, rules_);
    saveNote_.clear();
  } catch (const Error& error) {
    saveNote_ = std::string(error.what()) + "; the rules apply until this dialog closes";
  }
  ShowNotes();
}

void PickTeamsDialog::Another() {
  if (!ranking_) return;
  index_ = NextPickIndex(*ranking_, index_);
  ShowPick();
}

void PickTeamsDialog::Copy() {
  if (!ranking_) return;
  QGuiApplication::clipboard()->setText(QString::fromUtf8(PickText(PickAt(*ranking_, index_))));
}

void PickTeamsDialog::UseTheseTeams() {
  if (!ranking_) return;
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  AppendPickHistory(files_.history, KeptSplitOf(PickAt(*ranking_, index_), now));
  accept();
}

}  // namespace parivo
