// What a screen reader and a tooltip tell about the controls.
#include <QAccessible>
#include <QAccessibleValueInterface>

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
  const Case cases[] = {
      {"Edit3", "Name of player 3"},
      {"CheckBox3", "Player 3 active"},
      {"ScrollBar3", "Rating for Other Type, player 3"},
      {"ScrollBar19", "Rating for Team Shooter, player 3"},
      {"ScrollBar48", "Rating for Strategy, player 16"},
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
  EXPECT_EQ(Said(bar, QAccessible::Name), "Rating for Team Shooter, player 1");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
  ASSERT_NE(accessible->valueInterface(), nullptr);
  EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), 14);
  EXPECT_EQ(accessible->valueInterface()->maximumValue().toInt(), 15);

  bar.setFocus();
  QTest::keyClick(&bar, Qt::Key_PageUp);  // 11
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 2");
  EXPECT_EQ(Said(bar, QAccessible::Value), "2");

  Edit(1).selectAll();
  QTest::keyClicks(&Edit(1), "Ann");
  EXPECT_EQ(bar.toolTip(), "Ann, Team Shooter: 2");
  EXPECT_EQ(ScrollBar(33).toolTip(), "Ann, Strategy: 1");
  Edit(1).clear();
  EXPECT_EQ(bar.toolTip(), "Player 1, Team Shooter: 2");
  EXPECT_EQ(Said(bar, QAccessible::Name), "Rating for Team Shooter, player 1");  // the name stays

  accessible->valueInterface()->setCurrentValue(15);
  EXPECT_EQ(bar.value(), 15);
  EXPECT_EQ(Said(bar, QAccessible::Value), "1+");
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
  EXPECT_EQ(Said(bar, QAccessible::Description), "Kim, Team Shooter: 1");
  bar.setFocus();
  struct Case {
    Qt::Key key;
    const char* said;
  };
  for (const Case& c : {Case{Qt::Key_Left, "Kim, Team Shooter: 1 minus"},
                        Case{Qt::Key_Left, "Kim, Team Shooter: 2 plus"},
                        Case{Qt::Key_PageUp, "Kim, Team Shooter: 3 plus"},
                        Case{Qt::Key_Home, "Kim, Team Shooter: 6"}}) {
    QTest::keyClick(&bar, c.key);
    EXPECT_EQ(Said(bar, QAccessible::Description), c.said);
    // And announced: a notification named by the grade alone shows itself.
    QWidget& announcement = Find<QWidget>("Announcement");
    EXPECT_TRUE(announcement.isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&announcement)->role(),
              QAccessible::Notification);
    EXPECT_EQ(Said(announcement, QAccessible::Name), QString(c.said).section(": ", 1));
  }
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 6");
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.toolTip(), "Kim, Team Shooter: 5-");  // the tooltip shows the grade as it is
  EXPECT_EQ(StatusText(0), "Geänderte Bewertung: 5-");
}

TEST_F(AccessibilityTest, TooltipsShowTheLoadedNamesAndRatings) {
  WriteSettings("[Playerstats]\n20=0x0C\n[Playernames]\n4=Lou\n");
  Open();
  EXPECT_EQ(ScrollBar(20).toolTip(), "Lou, Team Shooter: 2+");
  EXPECT_EQ(ScrollBar(4).toolTip(), "Lou, Other Type: 6");
}

}  // namespace
}  // namespace parivo::testing
