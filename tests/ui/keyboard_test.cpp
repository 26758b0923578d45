// The window for keyboard users: visible focus on every control, Return on
// buttons, the wheel only for a focused bar, the category group in the tab
// order even with none checked.
#include <QImage>
#include <QWheelEvent>

#include "window_fixture.h"

namespace parivo::testing {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  void OpenActive() {
    Open();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }

  // Turns the wheel by the given notches with the mouse over the bar.
  static bool Wheel(QScrollBar& bar, int notches) {
    const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
    QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&bar, &wheel);
    return wheel.isAccepted();
  }
};

TEST_F(KeyboardTest, AFocusedRatingBarLooksDifferentFromAnUnfocusedOne) {
  OpenActive();
  QScrollBar& bar = ScrollBar(20);
  const QImage unfocused = bar.grab().toImage();
  for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
    bar.setFocus(reason);
    ASSERT_TRUE(bar.hasFocus());
    EXPECT_NE(bar.grab().toImage(), unfocused) << "focus reason " << reason;
    Edit(1).setFocus(reason);
    EXPECT_EQ(bar.grab().toImage(), unfocused) << "focus reason " << reason;
  }
}

// Every kind of control the tab key reaches shows where the focus is, not
// only by a caret.
TEST_F(KeyboardTest, EveryKindOfControlLooksDifferentWithTheFocus) {
  OpenActive();
  // Styles such as Fusion show the focus only once the keyboard moved it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (const char* name :
       {"Memo1", "Memo2", "Edit2", "CheckBox2", "Button3", "RadioButton1", "BitBtn1"}) {
    QWidget& control = Find<QWidget>(name);
    control.clearFocus();
    Edit(1).setFocus(Qt::TabFocusReason);
    const QImage unfocused = control.grab().toImage();
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.hasFocus()) << name;
    EXPECT_NE(control.grab().toImage(), unfocused) << name;
  }
  // A pane's ring is in the highlight colour, around the whole pane.
  Memo(1).setFocus(Qt::TabFocusReason);
  const QImage focused = Memo(1).grab().toImage();
  const QRgb highlight = Memo(1).palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const int right = focused.width() - 1;
  const int bottom = focused.height() - 1;
  for (QPoint at : {QPoint(0, 0), QPoint(right, bottom), QPoint(right, 1), QPoint(1, bottom),
                    QPoint(0, bottom / 2), QPoint(1, bottom / 2), QPoint(right / 2, 1)})
    EXPECT_EQ(focused.pixel(at), highlight) << at.x() << "," << at.y();
}

TEST_F(KeyboardTest, ReturnAndEnterPressTheFocusedButtonButNotFromANameBox) {
  OpenActive();
  // Enter in a name box starts nothing: no run, no list, no dialog.
  Edit(1).setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Edit(1), Qt::Key_Return);
  QTest::keyClick(&Edit(1), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(ShownLines(1), std::vector<std::string>{"EQUAL Teams"});
  EXPECT_EQ(ShownLines(2), std::vector<std::string>{"SEMI-EQUAL Teams"});
  EXPECT_TRUE(saveDialog->offers.empty());

  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Key& key :
       {Key{Qt::Key_Return, Qt::NoModifier}, Key{Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(key.key);
    const size_t offers = saveDialog->offers.size();
    Button("Button1").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Button("Button1"), key.key, key.modifiers);
    EXPECT_EQ(ShownLines(1).front(), "Kim [1|1] ") << "View Player Stats ran";

    Button("Button3").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Button("Button3"), key.key, key.modifiers);
    EXPECT_EQ(ShownLines(1).front(), "Shooter-Teamplay Created EQUAL Teams, using Players:");
    EXPECT_EQ(ShownLines(2).front(), "Shooter-Teamplay Created SEMIEQUAL Teams, using Players:");

    for (const char* save : {"BitBtn2", "BitBtn1"}) {
      Button(save).setFocus(Qt::TabFocusReason);
      QTest::keyClick(&Button(save), key.key, key.modifiers);
    }
    EXPECT_EQ(saveDialog->offers.size(), offers + 2) << "each save button asked for a file";
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(KeyboardTest, TheWheelStepsOnlyABarThatHasTheFocus) {
  OpenActive();
  QScrollBar& bar = ScrollBar(20);  // 7 at start
  ASSERT_EQ(bar.value(), 7);
  Edit(1).setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(Wheel(bar, -1)) << "the wheel goes on to the parent";
  EXPECT_FALSE(Wheel(bar, 2));
  EXPECT_EQ(bar.value(), 7);
  EXPECT_EQ(StatusText(0), "");

  bar.setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(Wheel(bar, -1));
  EXPECT_NE(bar.value(), 7);
  EXPECT_FALSE(StatusText(0).isEmpty());
}

TEST_F(KeyboardTest, WithNoCategoryCheckedTabStopsAtTheFirstCategoryButton) {
  WriteSettings("[Type]\nOther=0\nShooter=0\nStrategy=0\n");
  OpenActive();
  Button("Button3").setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Button("Button3"), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &Radio(0));
  QTest::keyClick(&Radio(0), Qt::Key_Space);  // selects "Other Type"
  EXPECT_TRUE(Radio(0).isChecked());
  QTest::keyClick(&Radio(0), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Button("Button1"));

  // With a category checked, its button is the group's one stop.
  QTest::mouseClick(&Radio(2), Qt::LeftButton);
  Button("Button3").setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Button("Button3"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Radio(2));
  QTest::keyClick(&Radio(2), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Button("Button1"));
}

}  // namespace
}  // namespace parivo::testing
