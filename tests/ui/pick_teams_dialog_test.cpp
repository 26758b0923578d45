// "Pick Teams" through its real widgets: rules added and removed with the
// keyboard, picks, "Another", "Copy" and "Use these teams", the files it
// keeps, and how the window opens it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pick/pick_history.h"
#include "pick/pick_rules.h"
#include "pick/pick_text.h"
#include "pick/split_picker.h"
#include "storage/pick_files.h"
#include "ui/pick_teams_dialog.h"
#include "window_fixture.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace parivo {
namespace {

using testing::Eventually;

constexpr uint64_t kSeed = 5;

std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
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
    dialog_ = std::make_unique<PickTeamsDialog>(roster_, nullptr, files_, kSeed);
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
  }

  QListWidget& Players() { return Control<QListWidget>(*dialog_, "PickPlayers"); }
  QListWidget& Rules() { return Control<QListWidget>(*dialog_, "PickRules"); }
  QListWidget& Alpha() { return Control<QListWidget>(*dialog_, "PickAlpha"); }
  QListWidget& Beta() { return Control<QListWidget>(*dialog_, "PickBeta"); }
  QLabel& Label(const char* name) { return Control<QLabel>(*dialog_, name); }
  QPushButton& Button(const char* name) { return Control<QPushButton>(*dialog_, name); }
  void Click(const char* name) { QTest::mouseClick(&Button(name), Qt::LeftButton); }

  // Checks the players in these rows as a keyboard user does: to the row
  // with the arrow keys, then Space.
  void CheckPlayers(std::initializer_list<int> rows) {
    QListWidget& list = Players();
    list.setFocus();
    for (int row : rows) {
      QTest::keyClick(&list, Qt::Key_Home);
      for (int i = 0; i < row; ++i) QTest::keyClick(&list, Qt::Key_Down);
      QTest::keyClick(&list, Qt::Key_Space);
    }
  }

  // What the dialog should show: the core's ranking for these rules.
  SplitRanking Ranking(const PickRules& rules, std::vector<KeptSplit> recent = {}) const {
    PickRequest request;
    request.players = ActivePickPlayers(roster_);
    request.category = RatingCategory::Shooter;
    request.rules = rules;
    request.recent = std::move(recent);
    return RankSplits(request, kSeed);
  }

  void ExpectShows(const TeamPick& pick) {
    EXPECT_EQ(Texts(Alpha()), Shown(pick.alpha));
    EXPECT_EQ(Texts(Beta()), Shown(pick.beta));
  }

  QTemporaryDir dir_;
  PickTeamsDialog::Files files_{dir_.filePath("config/pickrules.ini"),
                                dir_.filePath("state/pickhistory.txt")};
  Roster roster_;
  std::unique_ptr<PickTeamsDialog> dialog_;
};

TEST_F(PickTeamsDialogTest, ShowsTheActivePlayersAndTheFairestSplit) {
  Open();
  EXPECT_EQ(Texts(Players()),
            (QStringList{"Kim [1]", "Rex [2-]", "Juno [2+]", "Pix [3-]", "Nova [2]", "Bolt [3-]",
                         "Zed [1+]", "Moss [2-]", "Tiko [6]"}));
  EXPECT_EQ(Control<QComboBox>(*dialog_, "PickCategory").currentText(), "Team Shooter");
  const TeamPick pick = PickAt(Ranking({}), 0);
  ExpectShows(pick);
  EXPECT_EQ(Label("PickAlphaTitle").text(),
            QString("Team Alpha, %1 players").arg(pick.alpha.HeadCount()));
  EXPECT_EQ(Label("PickAlphaTotals").text(), QString("Team Shooter %1, Other Type 0, Strategy %2")
                                                 .arg(pick.alpha.totals[1])
                                                 .arg(pick.alpha.totals[2]));
  EXPECT_EQ(Label("PickTies").text(), QString("1 of %1 equally fair splits").arg(pick.equallyFair));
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
  EXPECT_EQ(Label("PickNotes").text().toStdString(), DamagedHistoryNote(2));
  EXPECT_TRUE(Label("PickNotes").isVisible());

  // Nothing may wait on a FIFO; a folder is not read either.
  ASSERT_TRUE(QFile::remove(files_.history));
#ifdef Q_OS_UNIX
  ASSERT_EQ(::mkfifo(QFile::encodeName(files_.history).constData(), 0600), 0);
#else
  ASSERT_TRUE(QDir().mkdir(files_.history));
#endif
  Open();
  ExpectShows(fresh);
  EXPECT_EQ(Label("PickNotes").text(), "The pick history " +
                                           QDir::toNativeSeparators(files_.history) +
                                           " cannot be read (not a regular file); ignored");
  EXPECT_TRUE(Button("PickUse").isEnabled());
}

TEST_F(PickTeamsDialogTest, RulesThatCannotBeSavedStillApplyWithANote) {
  ASSERT_TRUE(QDir().mkpath(files_.rules));  // a folder where the file belongs
  Open();
  EXPECT_EQ(Label("PickNotes").text(), "The pick rules file " +
                                           QDir::toNativeSeparators(files_.rules) +
                                           " cannot be read (not a regular file); no saved "
                                           "rules apply");
  CheckPlayers({0, 1});
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  EXPECT_TRUE(
      Label("PickNotes")
          .text()
          .contains("Cannot save the pick rules to " + QDir::toNativeSeparators(files_.rules)))
      << Label("PickNotes").text().toStdString();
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
  EXPECT_EQ(Label("PickNotes").text().toStdString(), DamagedRulesNote(3));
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
  EXPECT_EQ(Label("PickNotes").text(), "The pick rules file " + shown + " cannot be read (" +
                                           tooLarge + "); no saved rules apply");
  CheckPlayers({0, 1});
  Click("PickTogether");
  EXPECT_EQ(Texts(Rules()), QStringList{"Kim and Rex together"});
  EXPECT_TRUE(Label("PickNotes").isVisible());
  EXPECT_EQ(Label("PickNotes").text().split('\n').last(),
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
  EXPECT_FALSE(Label("PickTies").text().isEmpty());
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
  EXPECT_EQ(Texts(Players()).first(), "Kim [1]");
  EXPECT_EQ(Texts(Players())[4], "Nova [1+]");
  EXPECT_TRUE(Label("PickAlphaTotals").text().startsWith("Strategy "));

  QComboBox& sizes = Control<QComboBox>(*dialog_, "PickSizes");
  sizes.setFocus();
  QTest::keyClick(&sizes, Qt::Key_End);
  EXPECT_EQ(ParseRules(ReadBytes(files_.rules)).rules.sizes, TeamSizes::Any);
  EXPECT_EQ(roster_.SelectedCategory(), RatingCategory::Other) << "the roster is not changed";
}

TEST_F(PickTeamsDialogTest, EveryControlHasANameForScreenReadersAndEscCloses) {
  Open();
  for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().startsWith("qt_")) continue;
    EXPECT_FALSE(widget->accessibleName().isEmpty() && !qobject_cast<QPushButton*>(widget))
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
  QTest::keyClick(dialog_.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(QFile::exists(files_.history));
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
  static QStringList PlayerTexts(PickTeamsDialog& dialog) {
    return Texts(Control<QListWidget>(dialog, "PickPlayers"));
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

TEST_F(PickTeamsWindowTest, PickTeamsEndsTheMenusOfBothPanesAndTheRosterPanel) {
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
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.last()->text(), "Pick Teams...");
    EXPECT_EQ(actions.last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    if (c.target != &Find<QWidget>("Panel2") && c.target != &Find<QWidget>("Label3")) {
      EXPECT_GT(actions.size(), 2) << "the pane's own entries stay";
    }
    actions.last()->trigger();
    menu->close();
    PickTeamsDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    EXPECT_TRUE(Eventually([&] { return Window().findChild<PickTeamsDialog*>() == nullptr; }));
  }
}

}  // namespace
}  // namespace parivo
