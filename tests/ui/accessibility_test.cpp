// What a screen reader and a tooltip tell about the controls.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "ui/pick_teams/pick_teams_dialog.h"
#include "window_fixture.h"

namespace parivo::testing {
namespace {

class AccessibilityTest : public WindowTest {
 protected:
  static QString Said(QWidget& widget, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible ? accessible->text(kind) : QStringLiteral("(no interface)");
  }
};

TEST_F(AccessibilityTest, EveryControlHasANameInWords) {
  Open();
  struct Case {
    QString control;
    QString name;
  };
  // The active box and the rating bars are named by the player.
  const QString third = Edit(3).text();
  ASSERT_FALSE(third.isEmpty());
  const Case cases[] = {
      {"Edit3", "Name of player 3"},
      {"CheckBox3", third + " active"},
      {"ScrollBar3", third + ", Other Type"},
      {"ScrollBar19", third + ", Team Shooter"},
      {"ScrollBar48", Edit(16).text().trimmed() + ", Strategy"},
      {"Memo1", "EQUAL teams"},
      {"Memo2", "SEMI-EQUAL teams"},
      {"RadioButton1", "Team Shooter"},
      {"Button3", "Create Fair Teams"},
      {"BitBtn1", "Save SEMI-EQUAL teams to file"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Said(Find<QWidget>(c.control), QAccessible::Name), c.name) << c.control.toStdString();

  // Whatever takes the focus has a name, and no name is only a number.
  int controls = 0;
  for (QWidget* widget : Window().findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) continue;
    ++controls;
    EXPECT_TRUE(Said(*widget, QAccessible::Name).contains(QRegularExpression("[A-Za-z]{3}")))
        << widget->objectName().toStdString();
  }
  EXPECT_GE(controls, 83);
}

TEST_F(AccessibilityTest, ARatingBarTellsWhoseRatingItIsAndItsGradeAlwaysCurrent) {
  Open();
  QScrollBar& bar = ScrollBar(17);  // Kim, Team Shooter, 14
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 1");
  EXPECT_EQ(Said(bar, QAccessible::Value), "1");
  EXPECT_EQ(Said(bar, QAccessible::Name), "Kim, Team Shooter");
  // No number behind the grade: a reader would say it before the grade.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
  EXPECT_EQ(accessible->valueInterface(), nullptr);

  bar.setFocus();
  QTest::keyClick(&bar, Qt::Key_PageDown);  // 11
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 2");
  EXPECT_EQ(Said(bar, QAccessible::Value), "2");

  Edit(1).selectAll();
  QTest::keyClicks(&Edit(1), "Ann");
  EXPECT_EQ(bar.toolTip(), "Ann, Team Shooter: 2");
  EXPECT_EQ(Said(bar, QAccessible::Name), "Ann, Team Shooter");
  EXPECT_EQ(Said(CheckBox(1), QAccessible::Name), "Ann active");
  EXPECT_EQ(ScrollBar(33).toolTip(), "Ann, Strategy: 1");
  Edit(1).clear();
  EXPECT_EQ(bar.toolTip(), "Player 1, Team Shooter: 2");
  EXPECT_EQ(Said(bar, QAccessible::Name), "Player 1, Team Shooter");
  EXPECT_EQ(Said(CheckBox(1), QAccessible::Name), "Player 1 active");

  bar.setValue(15);
  EXPECT_EQ(Said(bar, QAccessible::Value), "1 plus");
  EXPECT_EQ(bar.toolTip(), "Player 1, Team Shooter: 1+");
}

// A reader takes the nearest window role above a control for the window
// it is in: only the window itself may have one.
TEST_F(AccessibilityTest, OnlyTheWindowIsAWindowAndTheContainersArePanesAndAStatusBar) {
  Open();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
  EXPECT_EQ(window->role(), QAccessible::Window);
  std::vector<QAccessibleInterface*> pending = {window};
  int seen = 0;
  while (!pending.empty()) {
    QAccessibleInterface* node = pending.back();
    pending.pop_back();
    ++seen;
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      ASSERT_NE(child, nullptr);
      EXPECT_FALSE(child->role() == QAccessible::Window || child->role() == QAccessible::Border ||
                   child->role() == QAccessible::Dialog)
          << (child->object() ? child->object()->objectName().toStdString() : "?");
      pending.push_back(child);
    }
  }
  EXPECT_GE(seen, 100);
  for (const char* panel : {"Panel1", "Panel2"})
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Find<QWidget>(panel))->role(),
              QAccessible::Pane)
        << panel;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&StatusBar())->role(), QAccessible::StatusBar);
}

TEST_F(AccessibilityTest, TheCategoryButtonsAreAGroupNamedCategory) {
  Open();
  for (int index = 0; index < 3; ++index) {
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&Radio(index))->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Category");
  }
}

// The grade in words reaches a reader whatever its punctuation setting, at
// once when the bar changes: Qt sends each new description.
TEST_F(AccessibilityTest, ARatingBarDescribesItsGradeInWordsAtEveryChange) {
  Open();
  QScrollBar& bar = ScrollBar(17);  // Kim, Team Shooter, 14
  EXPECT_EQ(Said(bar, QAccessible::Description), "1");
  bar.setFocus();
  struct Case {
    Qt::Key key;
    const char* said;
  };
  // Up and Page Up raise the grade, as on any slider.
  for (const Case& c : {Case{Qt::Key_Left, "1 minus"}, Case{Qt::Key_Down, "2 plus"},
                        Case{Qt::Key_Up, "1 minus"}, Case{Qt::Key_Left, "2 plus"},
                        Case{Qt::Key_PageDown, "3 plus"}, Case{Qt::Key_PageUp, "2 plus"},
                        Case{Qt::Key_PageDown, "3 plus"}, Case{Qt::Key_Home, "6"}}) {
    QTest::keyClick(&bar, c.key);
    EXPECT_EQ(Said(bar, QAccessible::Description), c.said);
    // And announced: a notification named by the grade alone shows itself.
    QWidget& announcement = *bar.parentWidget()->findChild<QWidget*>("Announcement");
    EXPECT_TRUE(announcement.isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&announcement)->role(),
              QAccessible::Notification);
    EXPECT_EQ(Said(announcement, QAccessible::Name), c.said);
  }
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 6");
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 5-");  // the tooltip shows the grade as it is
  EXPECT_EQ(StatusText(0), "Geänderte Bewertung: 5-");
}

// F6 and Shift+F6 go round the regions: the roster, the first rating bar
// of each category, the EQUAL pane and the SEMI-EQUAL pane.
TEST_F(AccessibilityTest, F6GoesRoundTheRegionsAndShiftF6Back) {
  Open();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Edit(5).setFocus();
  QWidget* const round[] = {&ScrollBar(1), &ScrollBar(17), &ScrollBar(33),
                            &Memo(1),      &Memo(2),       &Edit(1)};
  for (QWidget* next : round) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  for (int i = 4; i >= 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), round[i]) << i;
  }
  // From within a category's bars, F6 goes to the next category's first.
  ScrollBar(20).setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &ScrollBar(33));
}

// Ctrl+Home in a pane puts the caret on its first line, the heading, with
// nothing selected, and a reader asking for the line at the caret gets the
// heading's first line: before any run and after one.
TEST_F(AccessibilityTest, CtrlHomeInAPaneLandsOnTheHeadingLine) {
  Open();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  for (const bool afterRun : {false, true}) {
    if (afterRun) Click("Button3");
    for (int memo : {1, 2}) {
      SCOPED_TRACE((afterRun ? "after a run, pane " : "pane ") + std::to_string(memo));
      QPlainTextEdit& pane = Memo(memo);
      pane.setFocus();
      ASSERT_GT(pane.textCursor().position(), 0) << "the caret starts after the last line";
      QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
      EXPECT_EQ(pane.textCursor().position(), 0);
      EXPECT_FALSE(pane.textCursor().hasSelection());
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
      ASSERT_NE(accessible, nullptr);
      QAccessibleTextInterface* text = accessible->textInterface();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->cursorPosition(), 0);
      int start = -1;
      int end = -1;
      const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
      const QString heading = QString::fromStdString(Pane(memo).Lines().front());
      EXPECT_EQ(start, 0);
      EXPECT_FALSE(line.trimmed().isEmpty());
      EXPECT_TRUE(heading.startsWith(line.trimmed()))
          << line.toStdString() << " | " << heading.toStdString();
    }
  }
}

// "Use these teams" closes Pick Teams; the window says the teams were kept,
// and shows the same words in its status bar.
TEST_F(AccessibilityTest, UseTheseTeamsIsSaidAndShownByTheWindow) {
  Open();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QWidget* announcement = Window().findChild<QWidget*>("Announcement", Qt::FindDirectChildrenOnly);
  ASSERT_NE(announcement, nullptr);
  Edit(1).setFocus();
  QTest::keyClick(&Edit(1), Qt::Key_P, Qt::ControlModifier);
  PickTeamsDialog* dialog = nullptr;
  ASSERT_TRUE(Eventually([&] {
    dialog = Window().findChild<PickTeamsDialog*>();
    return dialog && dialog->isVisible();
  }));
  auto* use = dialog->findChild<QPushButton*>("PickUse");
  ASSERT_NE(use, nullptr);
  use->setFocus();
  QTest::keyClick(use, Qt::Key_Return);
  EXPECT_EQ(announcement->accessibleName(), "Teams kept for Results");
  auto* status = Window().findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Teams kept for Results");
  EXPECT_TRUE(status->isVisible());
}

// The two commands that fill a pane say what they made.
TEST_F(AccessibilityTest, CreateFairTeamsAndViewPlayerStatsSayWhatTheyMade) {
  Open();
  QWidget* announcement = Window().findChild<QWidget*>("Announcement", Qt::FindDirectChildrenOnly);
  ASSERT_NE(announcement, nullptr);
  Click("Button3");
  const auto splits = [&](int memo) {
    return (static_cast<int>(Pane(memo).Lines().size()) - 4) / 6;
  };
  EXPECT_GT(splits(1) + splits(2), 0);
  EXPECT_EQ(announcement->accessibleName(),
            QString("EQUAL: %1 splits, SEMI-EQUAL: %2").arg(splits(1)).arg(splits(2)));
  EXPECT_TRUE(announcement->isVisible());
  Click("Button1");
  EXPECT_EQ(announcement->accessibleName(),
            QString("Player stats of %1 players in the EQUAL pane").arg(Pane(1).Lines().size()));
}

TEST_F(AccessibilityTest, TooltipsShowTheLoadedNamesAndRatings) {
  WriteSettings("[Playerstats]\n20=0x0C\n[Playernames]\n4=Lou\n");
  Open();
  EXPECT_EQ(ScrollBar(20).toolTip(), "Lou, Team Shooter: 2+");
  EXPECT_EQ(ScrollBar(4).toolTip(), "Lou, Other Type: 6");
}

}  // namespace
}  // namespace parivo::testing
