// The roster's controls: rating scroll bars, check boxes, category buttons,
// name boxes.
#include <QClipboard>
#include <QGuiApplication>

#include "window_fixture.h"

namespace parivo::testing {
namespace {

// Drives the roster's input widgets in an opened window through direct calls, slider actions,
// mouse clicks and keys, then compares their state and, in several tests, the text of status panel
// 0. Each test calls Open() first and then fetches widgets by index through the fixture's
// accessors. Changed() builds the status text that a rating change must leave behind.
class RosterControlsTest : public WindowTest {
 protected:
  // The fixed part holds an umlaut and so is decoded as UTF-8, while grades such as "2+" are plain
  // ASCII.
  static QString Changed(const char* grade) {
    return QString::fromUtf8("Geänderte Bewertung: ") + QString::fromLatin1(grade);
  }
};

TEST_F(RosterControlsTest, AWrittenPositionIsClampedAndOnlyARealChangeIsReported) {
  Open();
  struct Case {
    int start;
    int written;
    int position;
    const char* status;  // nullptr: nothing reported
  };
  // Positions run from 0 (grade 6) to 15 (grade 1+). Writing 20 at 12 clamps to 15, a real move
  // that reports "1+". Writing 20 at 15 clamps to the same 15, so nothing may be reported.
  const Case cases[] = {
      {12, 20, 15, "1+"},  {15, 20, 15, nullptr}, {3, -4, 0, "6"},
      {0, -1, 0, nullptr}, {5, 7, 7, "3-"},       {7, 7, 7, nullptr},
  };
  for (const Case& c : cases) {
    QScrollBar& bar = ScrollBar(40);
    bar.setValue(c.start);
    // Must follow the write of the start value, which can itself report a change. If the marker is
    // still there after the second write, that write was silent.
    StatusPanel(0).setText("before");
    bar.setValue(c.written);
    EXPECT_EQ(bar.value(), c.position) << c.start << " <- " << c.written;
    EXPECT_EQ(StatusText(0), c.status ? Changed(c.status) : QString("before"))
        << c.start << " <- " << c.written;
  }
}

TEST_F(RosterControlsTest, PageAndArrowStepsMoveBy3And1WithinTheRange) {
  Open();
  struct Case {
    int start;
    QAbstractSlider::SliderAction action;
    int position;
  };
  // A page step is cut off at the ends: 14 + 3 stops at 15 and 2 - 3 stops at 0, while 7 has room
  // both ways and reaches 10 or 4.
  const Case cases[] = {
      {2, QAbstractSlider::SliderPageStepSub, 0},   {14, QAbstractSlider::SliderPageStepAdd, 15},
      {7, QAbstractSlider::SliderPageStepAdd, 10},  {7, QAbstractSlider::SliderPageStepSub, 4},
      {0, QAbstractSlider::SliderSingleStepSub, 0}, {9, QAbstractSlider::SliderSingleStepAdd, 10},
      {9, QAbstractSlider::SliderToMaximum, 15},    {9, QAbstractSlider::SliderToMinimum, 0},
  };
  for (const Case& c : cases) {
    QScrollBar& bar = ScrollBar(1);
    bar.setValue(c.start);
    bar.triggerAction(c.action);
    EXPECT_EQ(bar.value(), c.position) << c.start << " action " << c.action;
  }
  // The table checks positions only, so this checks that a step reports as well. Going to 2 first
  // makes the step back to 0 a real change.
  ScrollBar(1).setValue(2);
  ScrollBar(1).triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(StatusText(0), Changed("6"));
}

TEST_F(RosterControlsTest, KeysOnAFocusedScrollBarStepItAndReportEachChange) {
  Open();
  Window().activateWindow();
  // A widget gets the keyboard focus only while its window is active, so the wait has to come
  // before setFocus().
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QScrollBar& bar = ScrollBar(17);  // 14 at start
  bar.setFocus();
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.value(), 15);
  EXPECT_EQ(StatusText(0), Changed("1+"));
  QTest::keyClick(&bar, Qt::Key_Right);  // already at the end: nothing
  EXPECT_EQ(bar.value(), 15);
  // Page Down and Down lower the grade, Page Up and Up raise it.
  QTest::keyClick(&bar, Qt::Key_PageDown);
  EXPECT_EQ(bar.value(), 12);
  EXPECT_EQ(StatusText(0), Changed("2+"));
  // The presses build on each other: 12 goes to 11 and 10, back up to 11, then a page up to 14, so
  // changing one key shifts every later value until Home.
  QTest::keyClick(&bar, Qt::Key_Left);
  EXPECT_EQ(bar.value(), 11);
  QTest::keyClick(&bar, Qt::Key_Down);
  EXPECT_EQ(bar.value(), 10);
  QTest::keyClick(&bar, Qt::Key_Up);
  EXPECT_EQ(bar.value(), 11);
  QTest::keyClick(&bar, Qt::Key_PageUp);
  EXPECT_EQ(bar.value(), 14);
  QTest::keyClick(&bar, Qt::Key_Home);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(StatusText(0), Changed("6"));
}

TEST_F(RosterControlsTest, CheckingACategoryUnchecksTheOthersAndTheCheckedOneStaysChecked) {
  Open();
  QTest::mouseClick(&Radio(2), Qt::LeftButton);
  EXPECT_TRUE(Radio(2).isChecked());
  EXPECT_FALSE(Radio(1).isChecked());
  EXPECT_FALSE(Radio(0).isChecked());
  // A click on the button already checked must not clear it, or the group would be left with no
  // choice.
  QTest::mouseClick(&Radio(2), Qt::LeftButton);
  EXPECT_TRUE(Radio(2).isChecked());
  Radio(0).setChecked(true);  // by code, the same rule
  EXPECT_FALSE(Radio(2).isChecked());
  EXPECT_EQ(StatusText(0), "");  // no handler runs
}

TEST_F(RosterControlsTest, CheckBoxesHaveTwoStates) {
  Open();
  QCheckBox& box = CheckBox(3);
  EXPECT_FALSE(box.isTristate());
  QTest::mouseClick(&box, Qt::LeftButton);
  // The first click unchecks, so this box has to start out checked. checkState() would also show a
  // partly checked state, which isChecked() does not tell apart.
  EXPECT_EQ(box.checkState(), Qt::Unchecked);
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(box.checkState(), Qt::Checked);
}

// A name is one line: a pasted or inserted line break becomes a blank as
// the text comes in, so the box, the panes and the settings file agree.
TEST_F(RosterControlsTest, ALineBreakComingIntoANameBoxBecomesABlank) {
  Open();
  struct Case {
    QString pasted;
    QString name;
  };
  // A carriage return with its line feed counts as one break and gives one blank, not two. The
  // Unicode line and paragraph separators count as breaks too, and blanks made at the edges are
  // kept, not trimmed.
  const Case cases[] = {
      {"Multi\nLine", "Multi Line"},
      {"Win\r\nLine", "Win Line"},
      {"Old\rMac", "Old Mac"},
      {QString::fromUtf8("Two\u2028Lines\u2029End"), "Two Lines End"},
      {"\nEdge\n", " Edge "},
  };
  QLineEdit& edit = Edit(2);
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(c.pasted);
    edit.setFocus();
    // With everything selected, the paste replaces the name left by the row before.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), c.name) << c.pasted.toStdString();
  }
  edit.clear();
  // Text inserted by code takes another way in than a paste, and the same rule must hold there.
  edit.insert("Ins\nerted");
  EXPECT_EQ(edit.text(), "Ins erted");
  QTest::keyClicks(&edit, "!");
  // "Ins erted" has 9 characters and the typed "!" makes 10, so the cursor stands at the very end.
  EXPECT_EQ(edit.cursorPosition(), 10) << "the cursor stays after what came in";

  Click("Button1");
  EXPECT_EQ(ShownLines(1)[1], "Ins erted! [2-|3] ");
}

}  // namespace
}  // namespace parivo::testing
