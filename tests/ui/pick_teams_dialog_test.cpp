// "Pick Teams" through its real widgets: rules added and removed with the
// keyboard, picks, "Another", "Copy" and "Use these teams", the files it
// keeps, and how the window opens it.
#include "ui/pick_teams/pick_teams_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_id.h"
#include "pick/pick_history.h"
#include "pick/pick_rules.h"
#include "pick/pick_text.h"
#include "pick/rules_document.h"
#include "pick/split_picker.h"
#include "results/game_results.h"
#include "storage/pick_files.h"
#include "window_fixture.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace parivo {
namespace {

using testing::Eventually;

constexpr uint64_t kPickNumber = 5;

std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString WithoutIsolation(QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)); }

// The lists' texts without the marks that isolate each name's direction
// (they are checked on their own below).
QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << WithoutIsolation(list.item(row)->text());
  return texts;
}

// The players' check boxes, top to bottom as they stand in their group.
std::vector<QCheckBox*> PlayerBoxes(QWidget& dialog) {
  QWidget* group = dialog.findChild<QWidget*>("PickPlayerGroup");
  if (!group) {
    ADD_FAILURE() << "no group of players";
    return {};
  }
  QList<QCheckBox*> boxes = group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
  std::sort(boxes.begin(), boxes.end(), [](QCheckBox* a, QCheckBox* b) { return a->y() < b->y(); });
  return {boxes.begin(), boxes.end()};
}

// The players as shown: an ampersand is doubled so as not to be a shortcut.
QStringList PlayerTexts(QWidget& dialog) {
  QStringList texts;
  for (QCheckBox* box : PlayerBoxes(dialog))
    texts << WithoutIsolation(box->text()).replace("&&", "&");
  return texts;
}

QStringList Shown(const PickedTeam& team) {
  QStringList texts;
  for (const PickedPlayer& player : team.players)
    texts << QString::fromStdString(player.name + " [" + std::string(player.grade) + "]");
  return texts;
}

// Finds a control of the dialog by its object name.
template <class Widget>
Widget& Control(QWidget& dialog, const char* name) {
  Widget* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
  if (!widget) ADD_FAILURE() << "no control named " << name;
  return *widget;
}

class PickTeamsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  PickTeamsDialog& Open() {
    dialog_ = std::make_unique<PickTeamsDialog>(roster_, nullptr, files_, kPickNumber);
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    // Active, so that the focus moves as it does for a user.
    dialog_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    return *dialog_;
  }

  std::vector<QCheckBox*> Players() { return PlayerBoxes(*dialog_); }
  QWidget* Focused() { return QApplication::focusWidget(); }
  // A key as the user presses it: to whatever has the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
  }
  QListWidget& Rules() { return Control<QListWidget>(*dialog_, "PickRules"); }
  QListWidget& Alpha() { return Control<QListWidget>(*dialog_, "PickAlpha"); }
  QListWidget& Beta() { return Control<QListWidget>(*dialog_, "PickBeta"); }
  QLabel& Label(const QByteArray& name) { return Control<QLabel>(*dialog_, name.constData()); }
  QPushButton& Button(const char* name) { return Control<QPushButton>(*dialog_, name); }
  void Click(const char* name) { QTest::mouseClick(&Button(name), Qt::LeftButton); }

  // Checks the players in these rows as a keyboard user does: Alt+P into
  // the players, to the row with the arrow keys, then Space.
  void CheckPlayers(std::initializer_list<int> rows) {
    QTest::keyClick(dialog_.get(), Qt::Key_P, Qt::AltModifier);
    for (int row : rows) {
      Press(Qt::Key_Home);
      for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
      Press(Qt::Key_Space);
    }
  }

  // What the dialog should show: the core's ranking for these rules.
  SplitRanking Ranking(const PickRules& rules, std::vector<KeptSplit> recent = {}) const {
    PickRequest request;
    request.players = ActivePickPlayers(roster_);
    request.category = RatingCategory::Shooter;
    request.rules = rules;
    request.recent = std::move(recent);
    return RankSplits(request, kPickNumber);
  }

  void ExpectShows(const TeamPick& pick) {
    EXPECT_EQ(Texts(Alpha()), Shown(pick.alpha));
    EXPECT_EQ(Texts(Beta()), Shown(pick.beta));
  }

  QTemporaryDir dir_;
  GameNightFiles files_{dir_.filePath("config/pickrules.ini"),
                        dir_.filePath("state/pickhistory.txt"),
                        dir_.filePath("state/pickresults.txt")};
  Roster roster_;
  std::unique_ptr<PickTeamsDialog> dialog_;
};

TEST_F(PickTeamsDialogTest, ShowsTheActivePlayersAndTheFairestSplit) {
  Open();
  EXPECT_EQ(PlayerTexts(*dialog_),
            (QStringList{"Kim [1]", "Rex [2-]", "Juno [2+]", "Pix [3-]", "Nova [2]", "Bolt [3-]",
                         "Zed [1+]", "Moss [2-]", "Tiko [6]"}));
  EXPECT_EQ(Control<QComboBox>(*dialog_, "PickCategory").currentText(), "Team Shooter");
  const TeamPick pick = PickAt(Ranking({}), 0);
  ExpectShows(pick);
  EXPECT_EQ(Label("PickAlphaTitle").text(),
            QString("Team Alpha, %1 players").arg(pick.alpha.HeadCount()));
  // Under the teams, both totals of each category with the gap, the chosen
  // category first and in bold.
  const QString shownTotals[] = {
      "Team Shooter: " + QString::fromStdString(GapText(pick.alpha.totals[1], pick.beta.totals[1])),
      "Other Type: " + QString::fromStdString(GapText(pick.alpha.totals[0], pick.beta.totals[0])),
      "Strategy: " + QString::fromStdString(GapText(pick.alpha.totals[2], pick.beta.totals[2]))};
  for (int i = 0; i < 3; ++i) {
    const QByteArray row = QByteArray::number(i);
    EXPECT_EQ(Label("PickTotalsCaption" + row).text() + " " + Label("PickTotals" + row).text(),
              shownTotals[i]);
    EXPECT_EQ(Label("PickTotals" + row).font().bold(), i == 0);
    EXPECT_TRUE(Label("PickTotals" + row).isVisible());
  }
  EXPECT_GT(Label("PickTotals0").font().pointSizeF(), Label("PickTotals1").font().pointSizeF());
  EXPECT_EQ(Label("PickTies").text(), QString("1 of %1 equally fair splits").arg(pick.equallyFair));
  EXPECT_TRUE(Label("PickHint").isVisible());
  EXPECT_EQ(Label("PickHint").text(), "Check players to keep them together or apart.");
  EXPECT_FALSE(Control<QWidget>(*dialog_, "PickProblem").isVisible());
  EXPECT_FALSE(QFile::exists(files_.rules)) << "opening writes nothing";
  EXPECT_FALSE(QFile::exists(files_.history));
}

TEST_F(PickTeamsDialogTest, ARuleAddedFromTheActivePlayersIsSavedAndKept) {
  Open();
  EXPECT_FALSE(Button("PickTogether").isEnabled());
  CheckPlayers({0, 1});  // Kim, Rex
  ASSERT_TRUE(Button("PickTogether").isEnabled());
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  NamedRules saved;
  saved.together = {{"Kim", "Rex"}};
  EXPECT_EQ(ReadBytes(files_.rules), RulesFileText(saved));
  PickRules bySlot;
  bySlot.together = {{1, 2}};
  ExpectShows(PickAt(Ranking(bySlot), 0));

  CheckPlayers({2, 4});  // Juno, Nova
  Click("PickApart");
  saved.apart = {{"Juno", "Nova"}};
  EXPECT_EQ(Texts(Rules()), (QStringList{"Kim and Rex together", "Juno apart from Nova"}));
  EXPECT_EQ(ReadBytes(files_.rules), RulesFileText(saved));
  bySlot.apart = {{3, 5}};
  ExpectShows(PickAt(Ranking(bySlot), 0));

  // Remove the first rule: to it with the keyboard, then the button.
  Rules().setFocus();
  QTest::keyClick(&Rules(), Qt::Key_Home);
  Click("PickRemoveRule");
  EXPECT_EQ(Texts(Rules()), QStringList{"Juno apart from Nova"});
  saved.together.clear();
  EXPECT_EQ(ReadBytes(files_.rules), RulesFileText(saved));
}

TEST_F(PickTeamsDialogTest, AnotherWalksTheEquallyFairSplitsThenTheNextBest) {
  Open();
  const SplitRanking ranking = Ranking({});
  const int32_t ties = ranking.splits[0].equallyFair;
  ASSERT_GT(ties, 1);
  size_t index = 0;
  for (int32_t step = 0; step <= ties; ++step) {
    ExpectShows(PickAt(ranking, index));
    Click("PickAnother");
    index = NextPickIndex(ranking, index);
  }
  EXPECT_NE(ranking.splits[static_cast<size_t>(ties)].key, ranking.splits[0].key)
      << "the walk went past the equally fair splits";
  // Enter on the focused button presses it too.
  Button("PickAnother").setFocus();
  QTest::keyClick(&Button("PickAnother"), Qt::Key_Return);
  ExpectShows(PickAt(ranking, NextPickIndex(ranking, index)));
}

TEST_F(PickTeamsDialogTest, CopyPutsThePickAsTextOnTheClipboard) {
  Open();
  Click("PickAnother");
  QApplication::clipboard()->clear();
  Click("PickCopy");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), PickText(PickAt(Ranking({}), 1)));
}

TEST_F(PickTeamsDialogTest, UseTheseTeamsWritesOneHistoryLineAndCloses) {
  Open();
  Click("PickAnother");
  const TeamPick shown = PickAt(Ranking({}), 1);
  Click("PickUse");
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog_->isVisible());
  const HistoryText history = ParseHistory(ReadBytes(files_.history));
  EXPECT_EQ(history.damagedLines, 0);
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_TRUE(SameSplit(history.entries[0], KeptSplitOf(shown, {})));
  const std::string bytes = ReadBytes(files_.history);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);

  // The next dialog knows the kept split as recent and picks another.
  Open();
  ExpectShows(PickAt(Ranking({}, history.entries), 0));
  EXPECT_NE(Texts(Alpha()), Shown(shown.alpha));
}

// A history that is damaged or cannot be read never stops a pick: it is
// ignored with a note in the dialog.
TEST_F(PickTeamsDialogTest, AHistoryThatCannotBeUsedIsIgnoredWithANote) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files_.history).path()));
  const TeamPick fresh = PickAt(Ranking({}), 0);
  WriteBytes(files_.history, "damaged\n\xff\xfe\n");
  Open();
  ExpectShows(fresh);
  EXPECT_EQ(Label("PickNotesText").text().toStdString(), DamagedHistoryNote(2));
  EXPECT_TRUE(Label("PickNotesText").isVisible());

  // Nothing may wait on a FIFO; a folder is not read either.
  ASSERT_TRUE(QFile::remove(files_.history));
#ifdef Q_OS_UNIX
  ASSERT_EQ(::mkfifo(QFile::encodeName(files_.history).constData(), 0600), 0);
#else
  ASSERT_TRUE(QDir().mkdir(files_.history));
#endif
  Open();
  ExpectShows(fresh);
  EXPECT_EQ(Label("PickNotesText").text(), "The pick history " +
                                               QDir::toNativeSeparators(files_.history) +
                                               " cannot be read (not a regular file); ignored");
  EXPECT_TRUE(Button("PickUse").isEnabled());
}

TEST_F(PickTeamsDialogTest, RulesThatCannotBeSavedStillApplyWithANote) {
  ASSERT_TRUE(QDir().mkpath(files_.rules));  // a folder where the file belongs
  Open();
  EXPECT_EQ(Label("PickNotesText").text(), "The pick rules file " +
                                               QDir::toNativeSeparators(files_.rules) +
                                               " cannot be read (not a regular file); no saved "
                                               "rules apply");
  CheckPlayers({0, 1});
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  EXPECT_TRUE(
      Label("PickNotesText")
          .text()
          .contains("Cannot save the pick rules to " + QDir::toNativeSeparators(files_.rules)))
      << Label("PickNotesText").text().toStdString();
  PickRules bySlot;
  bySlot.together = {{1, 2}};
  ExpectShows(PickAt(Ranking(bySlot), 0));
}

TEST_F(PickTeamsDialogTest, ASavedRuleForAPlayerWhoCannotPlayIsShownAsIgnored) {
  NamedRules saved;
  saved.together = {{"Kim", "PLAYER 10"}};
  saved.apart = {{"Ghost", "Rex"}};
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files_.rules).path()));
  WriteBytes(files_.rules, RulesFileText(saved));
  Open();
  EXPECT_EQ(Texts(Rules()),
            (QStringList{"Kim and PLAYER 10 together: ignored, PLAYER 10 is not active",
                         "Ghost apart from Rex: ignored, Ghost is not in the roster"}));
  ExpectShows(PickAt(Ranking({}), 0));
  EXPECT_EQ(ReadBytes(files_.rules), RulesFileText(saved)) << "kept in the file";
}

// A change in the dialog rewrites only the lines of the rules it changes:
// what the user wrote into the file stays.
TEST_F(PickTeamsDialogTest, AChangeKeepsWhatTheRulesFileHolds) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files_.rules).path()));
  WriteBytes(files_.rules,
             "# Thursday group\n"
             "[Together]\n"
             "\"Juno\" \"Pix\"\n"
             "Kim\n"  // a group of one cannot be read
             "[Colours]\n"
             "Kim = blue\n"
             "[Sizes]\n"
             "equal\n");
  Open();
  EXPECT_EQ(Label("PickNotesText").text().toStdString(), DamagedRulesNote(3));
  QComboBox& sizes = Control<QComboBox>(*dialog_, "PickSizes");
  sizes.setFocus();
  QTest::keyClick(&sizes, Qt::Key_End);
  CheckPlayers({0, 1});  // Kim, Rex
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), (QStringList{"Juno and Pix together", "Kim and Rex together"}));
  EXPECT_EQ(ReadBytes(files_.rules),
            "# Thursday group\n"
            "[Together]\n"
            "\"Juno\" \"Pix\"\n"
            "\"Kim\" \"Rex\"\n"
            "Kim\n"
            "[Colours]\n"
            "Kim = blue\n"
            "[Sizes]\n"
            "any\n");
}

// A rules file too large to read is never replaced by what the dialog
// holds; the dialog says so, and its rules still apply while it is open.
TEST_F(PickTeamsDialogTest, ARulesFileThatCouldNotBeReadIsNeverSavedOver) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files_.rules).path()));
  std::string large = "[Apart]\n";
  for (int i = 0; large.size() <= kPickFileByteCap; ++i)
    large += "\"P" + std::to_string(i) + "\" \"Q\"\n";
  WriteBytes(files_.rules, large);
  const QString shown = QDir::toNativeSeparators(files_.rules);
  const QString tooLarge = QString("larger than %1 bytes").arg(kPickFileByteCap);
  Open();
  EXPECT_EQ(Label("PickNotesText").text(), "The pick rules file " + shown + " cannot be read (" +
                                               tooLarge + "); no saved rules apply");
  CheckPlayers({0, 1});
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  EXPECT_TRUE(Label("PickNotesText").isVisible());
  EXPECT_EQ(Label("PickNotesText").text().split('\n').last(),
            "Cannot save the pick rules to " + shown + ": the file could not be read whole (" +
                tooLarge + "), so it is left as it is; the rules apply until this dialog closes");
  PickRules bySlot;
  bySlot.together = {{1, 2}};
  ExpectShows(PickAt(Ranking(bySlot), 0));
  EXPECT_TRUE(ReadBytes(files_.rules) == large) << "the file is as it was";
}

TEST_F(PickTeamsDialogTest, RulesNoSplitCanMeetSayWhyAndLeaveNothingToUse) {
  Open();
  CheckPlayers({0, 1, 2, 3, 4, 5, 6, 7, 8});
  Click("PickTogether");
  EXPECT_TRUE(Alpha().count() == 0 && Beta().count() == 0);
  // An error looks like one: an icon, not only a colour, beside the text.
  EXPECT_FALSE(Label("PickTies").isVisible());
  EXPECT_TRUE(Label("PickProblemText").isVisible());
  EXPECT_FALSE(Label("PickProblemText").text().isEmpty());
  EXPECT_TRUE(Label("PickProblemIcon").isVisible());
  EXPECT_FALSE(Label("PickProblemIcon").pixmap().isNull());
  EXPECT_EQ(Label("PickProblemIcon").accessibleName(), "Error");
  EXPECT_NE(Label("PickProblemText").palette().color(QPalette::WindowText),
            Label("PickTies").palette().color(QPalette::WindowText));
  EXPECT_FALSE(Label("PickTotals0").isVisible());
  for (const char* button : {"PickAnother", "PickCopy", "PickUse"})
    EXPECT_FALSE(Button(button).isEnabled()) << button;
  Rules().setFocus();
  QTest::keyClick(&Rules(), Qt::Key_Home);
  Click("PickRemoveRule");
  EXPECT_TRUE(Button("PickUse").isEnabled());
  ExpectShows(PickAt(Ranking({}), 0));
}

TEST_F(PickTeamsDialogTest, CategoryAndHeadCountAreChosenInTheDialog) {
  roster_.SelectCategory(RatingCategory::Other);
  Open();
  QComboBox& category = Control<QComboBox>(*dialog_, "PickCategory");
  EXPECT_EQ(category.currentText(), "Other Type");
  category.setFocus();
  QTest::keyClick(&category, Qt::Key_End);  // Strategy
  EXPECT_EQ(category.currentText(), "Strategy");
  EXPECT_EQ(PlayerTexts(*dialog_).first(), "Kim [1]");
  EXPECT_EQ(PlayerTexts(*dialog_)[4], "Nova [1+]");
  EXPECT_EQ(Label("PickTotalsCaption0").text(), "Strategy:");

  QComboBox& sizes = Control<QComboBox>(*dialog_, "PickSizes");
  sizes.setFocus();
  QTest::keyClick(&sizes, Qt::Key_End);
  EXPECT_EQ(ParseRules(ReadBytes(files_.rules)).rules.sizes, TeamSizes::Any);
  EXPECT_EQ(roster_.SelectedCategory(), RatingCategory::Other) << "the roster is not changed";
}

// "Fair in" is chosen by Alt+I and the arrow keys, kept in the rules file,
// and picks as the ranking it names.
TEST_F(PickTeamsDialogTest, FairInIsChosenByKeyboardAndKeptWithTheRules) {
  Open();
  dialog_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  QComboBox& fairIn = Control<QComboBox>(*dialog_, "PickFairIn");
  EXPECT_EQ(fairIn.accessibleName(), "Fair in");
  EXPECT_EQ(fairIn.currentText(), "the category played");
  ExpectShows(PickAt(Ranking({}), 0));
  QTest::keyClick(dialog_.get(), Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &fairIn);
  QTest::keyClick(&fairIn, Qt::Key_Down);
  EXPECT_EQ(fairIn.currentText(), "all three categories");
  PickRules all;
  all.fairIn = FairIn::All;
  ExpectShows(PickAt(Ranking(all), 0));
  EXPECT_EQ(ParseRules(ReadBytes(files_.rules)).rules.fairIn, FairIn::All);
  dialog_->reject();
  Open();
  EXPECT_EQ(Control<QComboBox>(*dialog_, "PickFairIn").currentText(), "all three categories");
}

TEST_F(PickTeamsDialogTest, EveryControlHasANameForScreenReadersAndEscCloses) {
  Open();
  for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().startsWith("qt_") ||
        widget->window() != dialog_.get())
      continue;
    EXPECT_FALSE(widget->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(widget))
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
  QTest::keyClick(dialog_.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(QFile::exists(files_.history));
}

TEST_F(PickTeamsDialogTest, EachSplitStatesItsOwnStanding) {
  Open();
  const SplitRanking ranking = Ranking({});
  const int32_t ties = ranking.splits[0].equallyFair;
  for (int32_t i = 0; i < ties; ++i) {
    EXPECT_EQ(Label("PickTies").text(),
              QString("%1 of %2 equally fair splits").arg(i + 1).arg(ties));
    Click("PickAnother");
  }
  EXPECT_TRUE(Label("PickTies").text().startsWith("Less fair than the best: "))
      << Label("PickTies").text().toStdString();
}

// Once a result is recorded, the first split's standing says who chose it
// among the equally fair ones; the next ones say nothing of it.
TEST_F(PickTeamsDialogTest, WithResultsTheStandingSaysWhoChoseTheFirstSplit) {
  KeptSplit game;
  game.when = std::chrono::sys_seconds{std::chrono::seconds{1700000000}};
  game.category = RatingCategory::Shooter;
  for (int slot = 1; slot <= 4; ++slot) {
    game.sides[slot % 2].push_back(roster_.Name(slot));
    game.ratings[slot % 2].push_back({0, roster_.Rating(slot, RatingCategory::Shooter), 0});
  }
  std::string line = HistoryLine(game);
  ASSERT_TRUE(QDir().mkpath(dir_.filePath("state")));
  WriteBytes(files_.history, line);
  line.pop_back();
  WriteBytes(files_.results,
             ResultLine({game.when + std::chrono::hours{2}, GameIdOf(game.when, line),
                         GameOutcome::AlphaWon, std::nullopt}));
  Open();
  const QString tie =
      QString("1 of %1 equally fair splits").arg(PickAt(Ranking({}), 0).equallyFair);
  const QString standing = Label("PickTies").text();
  EXPECT_TRUE(standing == tie + "; the closest by the results" ||
              standing == tie +
                              "; the most mixed and balanced of those the results find about "
                              "as close")
      << standing.toStdString();
  Click("PickAnother");
  EXPECT_TRUE(Label("PickTies").text().startsWith("2 of "));
  EXPECT_FALSE(Label("PickTies").text().contains("results"));
}

TEST_F(PickTeamsDialogTest, TheTeamsStandInColumnsOfEqualWidth) {
  roster_.SetName(7, "Zed of the very long name that fills a column");
  Open();
  ASSERT_TRUE(Alpha().count() > 0 && Beta().count() > 0);
  EXPECT_EQ(Alpha().width(), Beta().width());
  EXPECT_EQ(Alpha().mapTo(dialog_.get(), QPoint()).y(), Beta().mapTo(dialog_.get(), QPoint()).y());
  dialog_->resize(dialog_->width() + 77, dialog_->height());
  QApplication::processEvents();
  EXPECT_EQ(Alpha().width(), Beta().width());
}

// Apart rules in a ring of three cannot be kept by two teams: the message
// names every player, and with long names it wraps instead of widening the
// dialog beyond the screen; without the rule the dialog is as wide as before.
TEST_F(PickTeamsDialogTest, ALongMessageWrapsAndTheDialogShrinksBack) {
  for (int slot : {1, 2, 3})
    roster_.SetName(
        slot, std::string("Player with a name long enough to fill a line ") + std::to_string(slot));
  Open();
  const int width = dialog_->frameGeometry().width();
  const QRect area = dialog_->screen()->availableGeometry();
  for (auto rows : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
    CheckPlayers({rows.first, rows.second});
    Click("PickApart");
  }
  ASSERT_EQ(Rules().count(), 3);
  ASSERT_TRUE(Label("PickProblemText").isVisible());
  EXPECT_TRUE(Label("PickProblemText").wordWrap());
  EXPECT_GT(Label("PickProblemText").text().size(), 120);
  EXPECT_LE(dialog_->frameGeometry().width(), area.width());
  EXPECT_TRUE(Button("PickUse").isVisible());
  EXPECT_LE(Button("PickClose").mapTo(dialog_.get(), QPoint(Button("PickClose").width(), 0)).x(),
            dialog_->width());

  Rules().setFocus();
  QTest::keyClick(&Rules(), Qt::Key_End);
  QTest::keyClick(&Rules(), Qt::Key_Delete);
  ASSERT_EQ(Rules().count(), 2);
  EXPECT_TRUE(Button("PickUse").isEnabled());
  EXPECT_EQ(dialog_->frameGeometry().width(), width);
}

// The same rule is not added twice, in whatever order the players are
// checked, and players who share a name make no rule; the hint says why.
TEST_F(PickTeamsDialogTest, TheSameRuleCannotBeAddedTwice) {
  roster_.SetName(9, "Moss");  // Tiko is now a second Moss
  Open();
  CheckPlayers({1, 0});  // Rex, Kim
  Click("PickTogether");
  ASSERT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  CheckPlayers({0, 1});  // Kim, Rex
  EXPECT_FALSE(Button("PickTogether").isEnabled());
  // Apart would contradict the rule in force: refused, and the hint says
  // what to do instead.
  EXPECT_FALSE(Button("PickApart").isEnabled());
  EXPECT_EQ(Label("PickHint").text(),
            "Kim and Rex are already kept together; remove that rule first.");
  QTest::keyClick(dialog_.get(), Qt::Key_E, Qt::AltModifier);  // Keep Apart's key does nothing
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  Press(Qt::Key_Space);  // Rex unchecked again
  CheckPlayers({7, 8});  // Moss, Moss
  EXPECT_FALSE(Button("PickTogether").isEnabled());
  EXPECT_FALSE(Button("PickApart").isEnabled());
  EXPECT_EQ(Label("PickHint").text(),
            "Two active players are named Moss; a rule cannot tell them apart.");
  const NamedRules saved = ParseRules(ReadBytes(files_.rules)).rules;
  EXPECT_EQ(saved.together.size(), 1u);
  EXPECT_TRUE(saved.apart.empty());
}

// A hand-edited file that keeps two players together and apart: the pick
// keeps to the rule further down, the list says which rule was set aside,
// and the file stays as it is.
TEST_F(PickTeamsDialogTest, ARulesFileThatContradictsItselfPicksWithTheNewerRule) {
  const std::string file = "[Together]\n\"Kim\" \"Rex\"\n[Apart]\n\"Kim\" \"Rex\"\n";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(files_.rules).path()));
  WriteBytes(files_.rules, file);
  Open();
  EXPECT_EQ(Texts(Rules()),
            (QStringList{"Kim and Rex together: set aside, a newer rule keeps Kim apart from Rex",
                         "Kim apart from Rex"}));
  EXPECT_FALSE(Control<QWidget>(*dialog_, "PickProblem").isVisible());
  PickRules bySlot;
  bySlot.apart = {{1, 2}};
  ExpectShows(PickAt(Ranking(bySlot), 0));
  EXPECT_EQ(ReadBytes(files_.rules), file);
  // Removing the set-aside rule leaves the one in force, as it was.
  Rules().setFocus();
  QTest::keyClick(&Rules(), Qt::Key_Home);
  QTest::keyClick(&Rules(), Qt::Key_Delete);
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim apart from Rex"});
  ExpectShows(PickAt(Ranking(bySlot), 0));
}

// Another, Copy and Use these teams have Alt keys; Delete removes the
// selected rule; Return presses only a button that has the focus.
TEST_F(PickTeamsDialogTest, KeysForTheCommands) {
  Open();
  dialog_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  // Alt and a letter: each command has its own letter, none used twice.
  struct Key {
    const char* button;
    QKeySequence key;
  };
  for (const Key& k : {Key{"PickAnother", QKeySequence(Qt::ALT | Qt::Key_A)},
                       Key{"PickCopy", QKeySequence(Qt::ALT | Qt::Key_C)},
                       Key{"PickUse", QKeySequence(Qt::ALT | Qt::Key_U)}})
    EXPECT_EQ(Button(k.button).shortcut(), k.key) << k.button;
  QStringList letters;
  for (QPushButton* button : dialog_->findChildren<QPushButton*>())
    if (!button->shortcut().isEmpty()) letters << button->shortcut().toString();
  for (QLabel* label : dialog_->findChildren<QLabel*>())
    if (label->buddy() && label->text().contains('&'))
      letters << QKeySequence::mnemonic(label->text()).toString();
  EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size())
      << letters.join(' ').toStdString();

  // Return in the list with two players checked adds no rule: no button is
  // a default nobody sees.
  CheckPlayers({0, 1});
  Press(Qt::Key_Return);
  EXPECT_EQ(Rules().count(), 0);
  for (QPushButton* button : dialog_->findChildren<QPushButton*>())
    EXPECT_FALSE(button->isDefault() || button->autoDefault())
        << button->objectName().toStdString();
  Button("PickTogether").setFocus();
  QTest::keyClick(&Button("PickTogether"), Qt::Key_Return);
  EXPECT_EQ(Rules().count(), 1);

  Rules().setFocus();
  QTest::keyClick(&Rules(), Qt::Key_Home);
  QTest::keyClick(&Rules(), Qt::Key_Delete);
  EXPECT_EQ(Rules().count(), 0);
  EXPECT_EQ(ParseRules(ReadBytes(files_.rules)).rules.together.size(), 0u);
}

// A right-to-left name keeps to itself: the grade beside it reads "2+",
// left to right, after the name.
TEST_F(PickTeamsDialogTest, ARightToLeftNameDoesNotTurnItsGradeRound) {
  const std::string hebrew = "\u05e9\u05e8\u05d4";
  roster_.SetName(3, hebrew);  // Juno's grade is 2+
  Open();
  const QString text = Players()[2]->text();
  EXPECT_EQ(text, QString::fromStdString(IsolatedName(hebrew) + " [2+]"));
  // Lay the text out as the list does, left to right, and find the signs.
  QTextLayout layout(text, Players()[2]->font());
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QTextLine line = layout.lineAt(0);
  const auto x = [&](QChar c) { return line.cursorToX(static_cast<int>(text.indexOf(c))); };
  EXPECT_LT(x('2'), x('+'));
  EXPECT_LT(x('['), x('2'));
  EXPECT_LT(x(QChar(0x05e9)), x('['));
  for (QListWidget* list : {&Alpha(), &Beta()})
    for (int row = 0; row < list->count(); ++row)
      EXPECT_TRUE(list->item(row)->text().startsWith(QChar(0x2068)));
}

// Every player is a check box: the name isolated on screen, an ampersand
// shown rather than made a shortcut; a screen reader gets the plain name,
// the grade in words, and a box it can check whether checked or not.
TEST_F(PickTeamsDialogTest, EveryPlayerIsACheckBoxNamedByThePlainName) {
  const std::string hebrew = "\u05e9\u05e8\u05d4";
  roster_.SetName(2, "Rex & Co");
  roster_.SetName(3, hebrew);
  roster_.SetName(4, "  ");
  Open();
  const std::vector<QCheckBox*> players = Players();
  ASSERT_EQ(players.size(), 9u);
  struct Case {
    QString name;
    QString description;
  };
  const Case cases[] = {{"Kim", "Team Shooter: 1"},
                        {"Rex & Co", "Team Shooter: 2 minus"},
                        {QString::fromStdString(hebrew), "Team Shooter: 2 plus"},
                        {"Player 4", "Team Shooter: 3 minus"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(players[i]);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_EQ(iface->text(QAccessible::Name), cases[i].name);
    EXPECT_EQ(iface->text(QAccessible::Description), cases[i].description);
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    EXPECT_TRUE(players[i]->text().startsWith(QChar(0x2068)));
    EXPECT_FALSE(players[i]->isTristate());
  }
  EXPECT_EQ(PlayerTexts(*dialog_)[1], "Rex & Co [2-]");
  EXPECT_TRUE(players[1]->shortcut().isEmpty()) << "no Alt+C from a name";
  QAccessibleInterface* group =
      QAccessible::queryAccessibleInterface(&Control<QWidget>(*dialog_, "PickPlayerGroup"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->role(), QAccessible::Grouping);
  EXPECT_EQ(group->text(QAccessible::Name), "Active players");

  // The checks stay while the grades follow the category.
  CheckPlayers({1});
  QComboBox& category = Control<QComboBox>(*dialog_, "PickCategory");
  category.setFocus();
  QTest::keyClick(&category, Qt::Key_End);  // Strategy
  EXPECT_TRUE(Players()[1]->isChecked());
  EXPECT_EQ(Players()[4]->accessibleDescription(), "Strategy: 1 plus");
  EXPECT_EQ(PlayerTexts(*dialog_)[4], "Nova [1+]");
}

// The players take the keyboard as one group: Alt+P goes to the current
// player, the arrow keys, Home, End and Tab move between the players and
// Space checks one. Sixteen players scroll, and the focused one is shown.
TEST_F(PickTeamsDialogTest, ThePlayersTakeTheKeyboardAsAGroup) {
  for (int slot = 1; slot <= kSlotCount; ++slot) roster_.SetActive(slot, true);
  Open();
  const std::vector<QCheckBox*> players = Players();
  ASSERT_EQ(players.size(), 16u);
  auto& area = Control<QScrollArea>(*dialog_, "PickPlayers");
  const auto shown = [&](QWidget* box) {
    const QRect inView(box->mapTo(area.viewport(), QPoint()), box->size());
    return area.viewport()->rect().contains(inView);
  };
  EXPECT_FALSE(shown(players[15])) << "sixteen players scroll";
  EXPECT_LE(dialog_->frameGeometry().width(), dialog_->screen()->availableGeometry().width());

  QTest::keyClick(dialog_.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(Focused(), players[0]);
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    size_t focused;
  };
  const Step steps[] = {{Qt::Key_Down, Qt::NoModifier, 1},  {Qt::Key_Right, Qt::NoModifier, 2},
                        {Qt::Key_Up, Qt::NoModifier, 1},    {Qt::Key_Left, Qt::NoModifier, 0},
                        {Qt::Key_Up, Qt::NoModifier, 0},    {Qt::Key_End, Qt::NoModifier, 15},
                        {Qt::Key_Down, Qt::NoModifier, 15}, {Qt::Key_Home, Qt::NoModifier, 0},
                        {Qt::Key_Tab, Qt::NoModifier, 1},   {Qt::Key_Backtab, Qt::ShiftModifier, 0},
                        {Qt::Key_End, Qt::NoModifier, 15}};
  for (const Step& step : steps) {
    Press(step.key, step.modifiers);
    SCOPED_TRACE(step.key);
    ASSERT_EQ(Focused(), players[step.focused]);
    EXPECT_TRUE(shown(players[step.focused]));
  }
  // Tab leaves the group after the last player, Shift+Tab comes back.
  Press(Qt::Key_Tab);
  EXPECT_EQ(std::count(players.begin(), players.end(), Focused()), 0);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), players[15]);

  // Space checks the focused player; Alt+P from elsewhere returns to it.
  Press(Qt::Key_Space);
  EXPECT_TRUE(players[15]->isChecked());
  Rules().setFocus();
  QTest::keyClick(dialog_.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(Focused(), players[15]);
  EXPECT_TRUE(shown(players[15]));
  Press(Qt::Key_Space);
  EXPECT_FALSE(players[15]->isChecked());
  EXPECT_EQ(Rules().count(), 0) << "Alt+P checks nothing";
}

// --- What a screen reader is told -----------------------------------------

// Collects the accessibility events Qt sends while it lives.
class AccessibleEvents {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
    QAccessible::State changed;
  };
  // Qt sends events only while an assistive technology listens.
  AccessibleEvents() : wasActive_(QAccessible::isActive()) {
    events_ = &list_;
    previous_ = QAccessible::installUpdateHandler(&Record);
    QAccessible::setActive(true);
  }
  ~AccessibleEvents() {
    QAccessible::setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    events_ = nullptr;
  }
  const std::vector<Event>& List() const { return list_; }
  void Clear() { list_.clear(); }
  bool Has(QAccessible::Event type, QObject* object) const {
    return std::any_of(list_.begin(), list_.end(),
                       [&](const Event& e) { return e.type == type && e.object == object; });
  }

 private:
  static void Record(QAccessibleEvent* event) {
    if (!events_) return;
    QAccessible::State changed;
    if (event->type() == QAccessible::StateChanged)
      changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    events_->push_back({event->type(), event->object(), event->child(), changed});
  }
  static inline std::vector<Event>* events_ = nullptr;
  bool wasActive_;
  QAccessible::UpdateHandler previous_ = nullptr;
  std::vector<Event> list_;
};

// The combo boxes keep their names through their labels, hold the shown
// choice as their value, and tell a change as later AT-SPI bridges do.
TEST_F(PickTeamsDialogTest, ComboBoxesAreNamedByTheirLabelsAndTellTheirValue) {
  Open();
  AccessibleEvents events;
  struct Case {
    const char* name;
    QString label;
  };
  for (const Case& c : {Case{"PickCategory", "Category:"}, Case{"PickSizes", "Team sizes:"},
                        Case{"PickFairIn", "Fair in:"}}) {
    SCOPED_TRACE(c.name);
    QComboBox& combo = Control<QComboBox>(*dialog_, c.name);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&combo);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    QStringList labels;
    for (const auto& relation : iface->relations(QAccessible::Label))
      labels << relation.first->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{c.label});
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Home);
    events.Clear();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(iface->text(QAccessible::Value), combo.currentText());
    if (QAccessible::isActive()) {
      EXPECT_TRUE(events.Has(QAccessible::NameChanged, &combo));
      EXPECT_TRUE(events.Has(QAccessible::SelectionWithin, &combo));
    }
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(iface->text(QAccessible::Value), combo.currentText());
  }
  if (!QAccessible::isActive())
    GTEST_SKIP() << "no accessibility bridge is active on this platform: the events are not seen";
}

// Copy shows what it did beside the button, in the words a screen reader
// hears once from the announcement; the note goes with the next split, or
// after a few seconds.
TEST_F(PickTeamsDialogTest, CopyShowsTeamsCopiedUntilTheSplitChanges) {
  Open();
  QLabel& copied = Label("PickCopied");
  QWidget& announcement = Control<QWidget>(*dialog_, "Announcement");
  EXPECT_FALSE(copied.isVisible());
  AccessibleEvents events;
  QPushButton& copy = Button("PickCopy");
  copy.setFocus();
  QTest::keyClick(&copy, Qt::Key_Return);
  EXPECT_TRUE(copied.isVisible());
  EXPECT_EQ(copied.text(), "Teams copied");
  EXPECT_EQ(announcement.accessibleName(), copied.text());
  EXPECT_TRUE(copy.hasFocus());
  EXPECT_FALSE(events.Has(QAccessible::NameChanged, &copied)) << "said by the announcement only";

  Click("PickAnother");
  EXPECT_FALSE(copied.isVisible()) << "the copied split is no longer shown";

  Click("PickCopy");
  EXPECT_TRUE(copied.isVisible());
  // The note goes by itself after a while: run its timer out now rather
  // than wait for it.
  auto* timer = dialog_->findChild<QTimer*>("PickCopiedTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_GE(timer->interval(), 2000) << "long enough to be read";
  timer->start(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !copied.isVisible(); }));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), PickText(PickAt(Ranking({}), 1)))
      << "the note going changes nothing copied";
}

// Checking a player is heard: every player is a check box named by the
// plain name, checked or not, and Space sends the change for that box.
TEST_F(PickTeamsDialogTest, CheckingPlayersIsToldToAScreenReader) {
  Open();
  AccessibleEvents events;
  std::vector<QCheckBox*> players = Players();
  ASSERT_GE(players.size(), 2u);
  Rules().setFocus();
  events.Clear();
  QTest::keyClick(dialog_.get(), Qt::Key_P, Qt::AltModifier);
  ASSERT_EQ(Focused(), players[0]);
  const bool kimFocused = events.Has(QAccessible::Focus, players[0]);
  Press(Qt::Key_Down);
  ASSERT_EQ(Focused(), players[1]);
  const bool rexFocused = events.Has(QAccessible::Focus, players[1]);
  events.Clear();
  Press(Qt::Key_Space);
  QAccessibleInterface* rex = QAccessible::queryAccessibleInterface(players[1]);
  ASSERT_NE(rex, nullptr);
  EXPECT_TRUE(rex->state().checked);
  if (!QAccessible::isActive())
    GTEST_SKIP() << "no accessibility bridge is active on this platform: the events are not seen";
  const auto change = std::find_if(events.List().begin(), events.List().end(), [](auto& e) {
    return e.type == QAccessible::StateChanged && e.changed.checked;
  });
  EXPECT_TRUE(kimFocused) << "Alt+P names the first player";
  EXPECT_TRUE(rexFocused) << "Down names the next";
  ASSERT_NE(change, events.List().end()) << "Space sends the change";
  EXPECT_EQ(change->object, players[1]);
}

// Every control that takes the focus shows it: the control looks different
// with the focus than without, the empty Rules list too.
TEST_F(PickTeamsDialogTest, EveryFocusableControlShowsItsFocus) {
  Open();
  dialog_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  ASSERT_EQ(Rules().count(), 0);
  // Focus frames are drawn once the keyboard moves the focus.
  QTest::keyClick(dialog_.get(), Qt::Key_Tab);
  QWidget& parking = Button("PickClose");
  for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
        widget == &parking)
      continue;
    SCOPED_TRACE(widget->objectName().toStdString());
    parking.setFocus();
    QApplication::processEvents();
    const QImage without = widget->grab().toImage();
    widget->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(widget->hasFocus());
    const QImage with = widget->grab().toImage();
    EXPECT_NE(without, with);
  }
  // The players' group rings itself while one of its players has the focus.
  auto& area = Control<QScrollArea>(*dialog_, "PickPlayers");
  const auto ring = [&] {
    QApplication::processEvents();
    return area.grab().toImage().pixel(0, area.height() / 2);
  };
  parking.setFocus();
  EXPECT_EQ(ring(), area.palette().color(QPalette::Mid).rgb());
  Players()[1]->setFocus();
  EXPECT_EQ(ring(), area.palette().color(QPalette::Highlight).rgb());
}

// The window opens the dialog by Ctrl+P and from the right-click menus,
// with the roster as it is at that moment, and the dialog leaves the roster,
// the panes and pvsetup.ini alone.
class PickTeamsWindowTest : public testing::WindowTest {
 protected:
  PickTeamsDialog* OpenDialog() {
    PickTeamsDialog* dialog = nullptr;
    EXPECT_TRUE(Eventually([&] {
      dialog = Window().findChild<PickTeamsDialog*>();
      return dialog && dialog->isVisible();
    }));
    return dialog;
  }
  static QString HistoryPath() { return PickHistoryPath(); }

  // Ctrl+P with the focus on the given control of the window.
  void PressCtrlP(QWidget& focus) {
    Window().activateWindow();  // shortcuts go to the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    focus.setFocus();
    QTest::keyClick(&focus, Qt::Key_P, Qt::ControlModifier);
  }
};

TEST_F(PickTeamsWindowTest, CtrlPOpensItOnTheRosterAsItIsNow) {
  Open();
  Edit(1).setFocus();
  Edit(1).selectAll();
  QTest::keyClicks(&Edit(1), "Kimberly");
  PressCtrlP(Edit(1));
  PickTeamsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(PlayerTexts(*dialog).first(), "Kimberly [1]");
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(Eventually([&] { return Window().findChild<PickTeamsDialog*>() == nullptr; }));

  QTest::mouseClick(&CheckBox(2), Qt::LeftButton);  // Rex no longer plays
  PressCtrlP(CheckBox(2));
  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(PlayerTexts(*dialog).contains("Rex [2-]"));
  EXPECT_EQ(PlayerTexts(*dialog).size(), 8);

  QTest::mouseClick(dialog->findChild<QPushButton*>("PickUse"), Qt::LeftButton);
  EXPECT_EQ(ParseHistory(ReadBytes(HistoryPath())).entries.size(), 1u);
  EXPECT_EQ(ShownLines(1), std::vector<std::string>{"EQUAL Teams"});
  EXPECT_EQ(ShownLines(2), std::vector<std::string>{"SEMI-EQUAL Teams"});
  EXPECT_EQ(Edit(1).text(), "Kimberly");
  EXPECT_FALSE(CheckBox(2).isChecked());
  EXPECT_FALSE(QFile::exists(SettingsPath())) << "pvsetup.ini is written only at the close";
}

// Without a category Ctrl+P refuses in the words of "Create Fair Teams" and
// parivo-teams --pick, shows no pick and reads or writes no file; once a
// category is chosen the dialog opens on it.
TEST_F(PickTeamsWindowTest, WithoutACategoryCtrlPAsksForOneAndShowsNoPick) {
  WriteSettings("[Type]\nOther=0\nShooter=0\nStrategy=0\n");
  Open();
  PressCtrlP(Edit(1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "Select a rating category first.");
  EXPECT_EQ(Window().findChild<PickTeamsDialog*>(), nullptr);
  EXPECT_FALSE(QFile::exists(HistoryPath()));

  QTest::mouseClick(&Radio(2), Qt::LeftButton);
  PressCtrlP(Edit(1));
  PickTeamsDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QComboBox*>("PickCategory")->currentText(),
            QString::fromUtf8(CategoryCaption(RatingCategory::Strategy)));
  EXPECT_EQ(errors.size(), 1u);
  dialog->close();
}

TEST_F(PickTeamsWindowTest, PickTeamsAndResultsEndTheMenusOfBothPanesAndTheRosterPanel) {
  Open();
  struct Case {
    const char* label;
    QWidget* target;
  };
  const Case cases[] = {{"EQUAL pane", Pane(1).viewport()},
                        {"SEMI-EQUAL pane", Pane(2).viewport()},
                        {"roster panel", &Find<QWidget>("Panel2")},
                        {"a heading", &Find<QWidget>("Label3")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            c.target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(c.target, &event);
    QMenu* menu = nullptr;
    ASSERT_TRUE(Eventually([&] {
      menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      return menu != nullptr;
    }));
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    QAction* pick = actions[actions.size() - 2];
    EXPECT_EQ(pick->text(), "Pick Teams...");
    EXPECT_EQ(pick->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(actions.last()->text(), "Results...");
    EXPECT_EQ(actions.last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    if (c.target != &Find<QWidget>("Panel2") && c.target != &Find<QWidget>("Label3")) {
      EXPECT_GT(actions.size(), 2) << "the pane's own entries stay";
    }
    pick->trigger();
    menu->close();
    PickTeamsDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    EXPECT_TRUE(Eventually([&] { return Window().findChild<PickTeamsDialog*>() == nullptr; }));
  }
}

}  // namespace
}  // namespace parivo
