// The window's layout at the start size and when it is resized.
#include <QFrame>
#include <QLabel>
#include <QSplitter>

#include "window_fixture.h"

namespace parivo::testing {
namespace {

// Measures the real window's controls against fixed pixel places, then resizes it, drags its
// splitter and walks its tab order. The tests share two helpers that turn a control's position
// into coordinates of the window or of a panel. The numbers depend on each other across tests: the
// start heights 276 and 270 of the two panes are the base for the resize and drag results, so a
// change to the start layout has to be carried through all of them.
class LayoutTest : public WindowTest {
 protected:
  // A control's place inside the given ancestor.
  QRect PlaceIn(QWidget& widget, QWidget& ancestor) {
    // mapTo needs the ancestor to be a real parent, at whatever depth, of the widget; geometry()
    // would give the place in the direct parent only.
    return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
  }
  QRect Place(QWidget& widget) { return PlaceIn(widget, Window()); }
};

TEST_F(LayoutTest, StartSizePlacesPanelsPanesAndStatusBar) {
  Open();
  EXPECT_EQ(Window().size(), QSize(700, 570));
  EXPECT_EQ(Window().windowTitle(), "Parivo");
  EXPECT_FALSE(Window().windowIcon().isNull());

  // The parts fill the window without gaps: 393 + 307 = 700 across and 551 + 19 = 570 down.
  EXPECT_EQ(Place(Find<QFrame>("Panel2")), QRect(0, 0, 393, 551));
  EXPECT_EQ(Place(Find<QFrame>("Panel1")), QRect(393, 0, 307, 551));
  EXPECT_EQ(Place(StatusBar()), QRect(0, 551, 700, 19));
  EXPECT_EQ(PlaceIn(StatusPanel(0), StatusBar()), QRect(0, 0, 393, 19));
  EXPECT_EQ(PlaceIn(StatusPanel(1), StatusBar()), QRect(393, 0, 307, 19));

  QFrame& panel1 = Find<QFrame>("Panel1");
  // Inside a one-pixel frame the heights add up to the panel's 551: 1 + 276 + 3 for the splitter +
  // 270 + 1.
  EXPECT_EQ(PlaceIn(Memo(1), panel1), QRect(1, 1, 305, 276));
  EXPECT_EQ(PlaceIn(Memo(2), panel1), QRect(1, 280, 305, 270));
  EXPECT_EQ(Find<QSplitter>("Splitter1").handleWidth(), 3);
}

TEST_F(LayoutTest, RosterGridAndCommandsStandAtTheirPlaces) {
  Open();
  QFrame& panel2 = Find<QFrame>("Panel2");
  // The first and last rows stand for the grid: slot 1 gives y = 24, slot 16 gives y = 384.
  for (int slot : {1, 16}) {
    const int y = 24 * slot;
    EXPECT_EQ(PlaceIn(CheckBox(slot), panel2), QRect(8, y, 17, 17)) << slot;
    EXPECT_EQ(PlaceIn(Edit(slot), panel2), QRect(24, y, 121, 21)) << slot;
    EXPECT_EQ(PlaceIn(ScrollBar(slot), panel2), QRect(152, y, 75, 17)) << slot;
    // Bars are numbered column by column, so row 16 holds ScrollBar16, ScrollBar32 and
    // ScrollBar48.
    EXPECT_EQ(PlaceIn(ScrollBar(16 + slot), panel2), QRect(232, y, 75, 17)) << slot;
    EXPECT_EQ(PlaceIn(ScrollBar(32 + slot), panel2), QRect(312, y, 75, 17)) << slot;
  }
  struct Command {
    const char* name;
    const char* caption;
    QRect place;
  };
  for (const Command& command : {
           Command{"Button3", "Create Fair Teams", {8, 424, 121, 49}},
           Command{"Button1", "View Player Stats", {8, 488, 121, 57}},
           Command{"BitBtn2", "Save EQUAL Teams to File", {144, 488, 241, 26}},
           Command{"BitBtn1", "Save SEMIEQUALTeams to File", {144, 520, 241, 26}},
       }) {
    EXPECT_EQ(PlaceIn(Button(command.name), panel2), command.place) << command.name;
    EXPECT_EQ(Button(command.name).text(), command.caption);
  }
  EXPECT_EQ(Button("BitBtn1").iconSize(), QSize(22, 22));
  EXPECT_FALSE(Button("BitBtn1").icon().isNull());
  const char* captions[] = {"Other Type", "Team Shooter", "Strategy"};
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(Radio(index).text(), captions[index]);
    // Each button stands 80 right of and 16 below the one before: (152, 424), (232, 440), (312,
    // 456). The size is left out because it follows the font.
    EXPECT_EQ(PlaceIn(Radio(index), panel2).topLeft(), QPoint(152 + 80 * index, 424 + 16 * index));
  }
}

// The captions grow where the stand-in font needs more room than the
// places were drawn for, yet never run into a neighbour.
TEST_F(LayoutTest, GrownCaptionsAreWholeAndKeepAPixelFromEveryNeighbour) {
  Open();
  std::vector<QWidget*> headings;
  for (const char* name : {"Label5", "Label1", "Label2", "Label3", "Label4"}) {
    QLabel& heading = Find<QLabel>(name);
    EXPECT_GE(heading.width(), heading.sizeHint().width()) << name;
    headings.push_back(&heading);
  }
  // QRect::right() is the last column inside, so right() + 1 is the first one outside and must
  // stay free. A heading at 10 with width 20 has right() 29; the next may start at 31, not at 30.
  for (size_t i = 1; i < headings.size(); ++i)
    EXPECT_LT(headings[i - 1]->geometry().right() + 1, headings[i]->geometry().left())
        << headings[i - 1]->objectName().toStdString() << " and "
        << headings[i]->objectName().toStdString();

  QFrame& panel2 = Find<QFrame>("Panel2");
  for (int index = 0; index < 3; ++index) {
    QRadioButton& radio = Radio(index);
    EXPECT_GE(radio.width(), radio.sizeHint().width()) << index;
    const QRect place = PlaceIn(radio, panel2);
    EXPECT_EQ(place.topLeft(), QPoint(152 + 80 * index, 424 + 16 * index));
    // The buttons stand in an invisible group named "Category"; their
    // neighbours are the other buttons and the panel's controls.
    const QRect withGap = place.adjusted(-1, -1, 1, 1);
    for (QWidget* other : panel2.findChildren<QWidget*>()) {
      // The button would always meet itself and the group that encloses it, so both are skipped.
      if (other == &radio || other->objectName() == "CategoryGroup") continue;
      EXPECT_FALSE(withGap.intersects(PlaceIn(*other, panel2)))
          << radio.objectName().toStdString() << " touches " << other->objectName().toStdString();
    }
  }
}

TEST_F(LayoutTest, AWiderWindowWidensOnlyTheResultPanel) {
  Open();
  Window().resize(1000, 570);
  // The result is not checked here; the EXPECT_EQ below decides and prints the actual width.
  // Panel2 keeps its 393, which leaves 1000 - 393 = 607.
  Eventually([&] { return Find<QFrame>("Panel1").width() == 607; });
  EXPECT_EQ(Find<QFrame>("Panel1").width(), 607);
  EXPECT_EQ(Find<QFrame>("Panel2").width(), 393);
  EXPECT_EQ(StatusPanel(0).width(), 393);
  EXPECT_EQ(StatusPanel(1).width(), 607);
}

TEST_F(LayoutTest, ATallerWindowGrowsOnlyTheEqualPane) {
  Open();
  Window().resize(700, 670);
  // The 100 extra pixels all go to the upper pane: 276 + 100 = 376. The status bar then starts at
  // 670 - 19 = 651.
  Eventually([&] { return Memo(1).height() == 376; });
  EXPECT_EQ(Memo(1).height(), 376);
  EXPECT_EQ(Memo(2).height(), 270);
  EXPECT_EQ(StatusBar().height(), 19);
  EXPECT_EQ(Place(StatusBar()).top(), 651);
}

TEST_F(LayoutTest, TheSplitterLeavesEachPaneAtLeast30High) {
  Open();
  QSplitter& splitter = Find<QSplitter>("Splitter1");
  // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the two panes.
  QWidget* handle = splitter.handle(1);
  const QPoint grip(handle->width() / 2, 1);
  // Positions are relative to the handle, so a negative toY drags upwards. The move event is built
  // by hand to carry the left button as held, without which the handle does not follow.
  auto drag = [&](int toY) {
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), toY),
                     handle->mapToGlobal(QPointF(grip.x(), toY)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), toY));
  };
  drag(1000);  // far below the bottom edge
  EXPECT_EQ(Memo(2).height(), 30);
  // 549 is the panel's height of 551 less its frame; the 3 is the splitter and the 30 the lower
  // pane, which leaves 516.
  EXPECT_EQ(Memo(1).height(), 549 - 3 - 30);
  drag(-1000);  // far above the top edge
  EXPECT_EQ(Memo(1).height(), 30);
}

TEST_F(LayoutTest, EscDuringASplitterDragLeavesBothPanesAsTheyWere) {
  Open();
  QSplitter& splitter = Find<QSplitter>("Splitter1");
  QWidget* handle = splitter.handle(1);
  const QPoint grip(handle->width() / 2, 1);
  // Only moves; press and release stay separate so that Esc can come in the middle of a drag.
  auto moveTo = [&](int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), y),
                     handle->mapToGlobal(QPointF(grip.x(), y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
  };
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  moveTo(-100);
  // Esc goes where a real key press would, to the focused control rather than the handle, and to
  // the window if nothing has the focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Window(),
                  Qt::Key_Escape);
  moveTo(-150);  // the button is still down: nothing follows it any more
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), -150));
  // Both panes are back at their start heights, so neither the move before Esc nor the one after
  // it left a trace.
  EXPECT_EQ(Memo(1).height(), 276);
  EXPECT_EQ(Memo(2).height(), 270);

  // The next drag works as usual.
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  moveTo(-100);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), -100));
  // Dragging up by about 100 takes the lower pane from 270 to about 370; the bound leaves a few
  // pixels of slack.
  EXPECT_GT(Memo(2).height(), 360);
}

TEST_F(LayoutTest, TabGoesThroughThePanesThenTheRosterRowByRowThenTheCommands) {
  Open();
  // focusWidget() is null while no window of the program is active, so the test has to wait for
  // this first.
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  ASSERT_EQ(QApplication::focusWidget(), &Memo(1));  // the first in the order
  // Memo1 already has the focus, so the first Tab leads to Memo2. Memo1 ends the list instead,
  // which proves that the order closes into a ring.
  std::vector<QString> expected = {"Memo2"};
  for (int slot = 1; slot <= 16; ++slot) {
    // The name box comes before the check box, although the check box stands to its left.
    expected.push_back(QStringLiteral("Edit%1").arg(slot));
    expected.push_back(QStringLiteral("CheckBox%1").arg(slot));
    expected.push_back(QStringLiteral("ScrollBar%1").arg(slot));
  }
  // Only the first bar column belongs to the rows; the second and third follow afterwards, each
  // from top to bottom.
  for (int number = 17; number <= 48; ++number)
    expected.push_back(QStringLiteral("ScrollBar%1").arg(number));
  // Of the radio buttons only the checked one, "Team Shooter", takes part.
  for (const char* name : {"Button3", "RadioButton1", "Button1", "BitBtn1", "BitBtn2", "Memo1"})
    expected.push_back(QString::fromLatin1(name));

  for (const QString& name : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // ASSERT rather than EXPECT: each Tab starts from the current focus, so after one wrong stop
    // the later comparisons would mean nothing.
    ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
  }
}

}  // namespace
}  // namespace parivo::testing
