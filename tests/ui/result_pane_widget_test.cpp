// A result pane on screen: its lines follow the document, the user's
// typing included, and a run reaches the screen in paced batches.
#include <QElapsedTimer>
#include <QLabel>

#include "window_fixture.h"

namespace parivo::testing {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

class ResultPaneWidgetTest : public WindowTest {
 protected:
  static std::vector<std::string> Lines(const ResultPane& pane) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < pane.Count(); ++i) lines.emplace_back(pane.Line(i));
    return lines;
  }
};

TEST_F(ResultPaneWidgetTest, WhatTheUserTypesBecomesPartOfTheLines) {
  Open();
  ResultPaneWidget& pane = Window().EqualPane();
  QPlainTextEdit& memo = Memo(1);
  memo.setFocus();
  memo.moveCursor(QTextCursor::End);  // on the empty line after the last line break
  QTest::keyClicks(&memo, "note");
  EXPECT_EQ(Lines(pane), (std::vector<std::string>{"EQUAL Teams", "note"}));

  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, "zwei ");
  QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_Adiaeresis, QString::fromUtf8("ä"), Qt::NoModifier);
  QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);  // a line break inside the block
  QTest::keyClicks(&memo, "drei");
  EXPECT_EQ(Lines(pane), (std::vector<std::string>{"EQUAL Teams", "note", "zwei ä", "drei"}));
  EXPECT_EQ(pane.Lines(), Lines(pane));

  // Lines added after the edit go below what was typed, on screen too.
  (void)pane.Add("added");
  const std::vector<std::string> expected = {"EQUAL Teams", "note", "zwei ä", "drei", "added"};
  EXPECT_EQ(Lines(pane), expected);
  EXPECT_EQ(ShownLines(1), expected);
}

TEST_F(ResultPaneWidgetTest, ManyLinesShareParagraphsYetStayLinesOnScreenAndInTheList) {
  Open();
  ResultPaneWidget& pane = Window().SemiEqualPane();
  std::vector<std::string> expected;
  {
    const ScreenPacer::Run run(Window().Pacer());
    pane.Clear();
    for (int i = 0; i < 1000; ++i) {
      expected.push_back(i % 7 == 0 ? std::string() : "line " + std::to_string(i));
      (void)pane.Add(expected.back());
      if (i % 50 == 0) pane.Refresh();
    }
  }
  EXPECT_EQ(ShownLines(2), expected);
  EXPECT_EQ(Lines(pane), expected);
  EXPECT_LT(Memo(2).blockCount(), 200);

  // An edit forces the list to be read back from the document.
  Memo(2).moveCursor(QTextCursor::End);
  QTest::keyClicks(&Memo(2), "x");
  expected.push_back("x");
  EXPECT_EQ(Lines(pane), expected);
}

TEST_F(ResultPaneWidgetTest, WrappingOnScreenNeverSplitsALine) {
  Open();
  ResultPaneWidget& pane = Window().EqualPane();
  const std::string longLine(2000, 'w');
  pane.Clear();
  (void)pane.Add(longLine);
  (void)pane.Add("");
  EXPECT_EQ(Lines(pane), (std::vector<std::string>{longLine, ""}));
  EXPECT_EQ(Memo(1).horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Memo(1).lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ResultPaneWidgetTest, APaneLooksLikeATerminal) {
  Open();
  const QPalette palette = Memo(2).palette();
  EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 255, 0));
  EXPECT_TRUE(QFontInfo(Memo(2).font()).fixedPitch());
  EXPECT_EQ(Memo(2).font().pointSize(), 8);
  EXPECT_FALSE(Memo(2).isReadOnly());
}

// A run sends a progress text at every step; painting each one would cost
// far more than the search itself.
TEST_F(ResultPaneWidgetTest, ARunRepaintsAtMostOnceAFrameAndShowsTheEndAtOnce) {
  Open();
  QCoreApplication::processEvents();
  QLabel& progress = Window().Status().Panel(1);
  PaintCounter progressPaints(progress);
  PaintCounter panePaints(*Memo(1).viewport());

  QElapsedTimer clock;
  clock.start();
  {
    const ScreenPacer::Run run(Window().Pacer());
    Window().EqualPane().Clear();
    for (int i = 0; i < 200000; ++i) {
      Window().ShowProgress(i % 2 ? "0101010101010101" : "1010101010101010");
      if (i % 100 == 0) {
        (void)Window().EqualPane().Add("line " + std::to_string(i));
        Window().EqualPane().Refresh();
      }
    }
  }
  const qint64 frames = clock.elapsed() / ScreenPacer::kFrameMilliseconds;
  EXPECT_LE(progressPaints.paints, frames + 2);
  EXPECT_LE(panePaints.paints, frames + 2);
  // At its end the run is on screen whole, without waiting for the event loop.
  EXPECT_EQ(StatusText(1), "0101010101010101");  // the last one, i = 199999
  EXPECT_EQ(Window().EqualPane().Count(), 2000);
  EXPECT_TRUE(Memo(1).toPlainText().endsWith("line 199900\n"));
}

}  // namespace
}  // namespace parivo::testing
