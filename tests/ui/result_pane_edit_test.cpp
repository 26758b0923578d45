// A result pane on screen: its lines follow the document, the user's
// typing included, and a run reaches the screen in paced batches.
#include "ui/main_window/result_pane_edit.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/main_window/progress_panel.h"

namespace parivo {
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

// A pane and a progress label in a shown window of their own, written to
// through one pacer as the main window does.
class ResultPaneEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&host_);
    pane_ = new ResultPaneEdit(pacer_);
    label_ = new QLabel;
    layout->addWidget(pane_);
    layout->addWidget(label_);
    progress_ = new ProgressPanel(*label_, pacer_, &host_);
    host_.resize(305, 300);
    host_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
  }

  // The lines the pane shows: its text, each line ended by a line break.
  std::vector<std::string> ShownLines() const {
    std::vector<std::string> lines;
    for (const QString& line : pane_->toPlainText().split(QLatin1Char('\n')))
      lines.push_back(line.toStdString());
    EXPECT_TRUE(!lines.empty() && lines.back().empty()) << "the last line has no line break";
    if (!lines.empty()) lines.pop_back();
    return lines;
  }

  ScreenPacer pacer_;
  QWidget host_;
  ResultPaneEdit* pane_ = nullptr;
  QLabel* label_ = nullptr;
  ProgressPanel* progress_ = nullptr;
};

TEST_F(ResultPaneEditTest, WhatTheUserTypesBecomesPartOfTheLines) {
  ResultPaneEdit& pane = *pane_;
  (void)pane.Add("EQUAL Teams");
  pane.setFocus();
  pane.moveCursor(QTextCursor::End);  // on the empty line after the last line break
  QTest::keyClicks(&pane, "note");
  EXPECT_EQ(pane.Lines(), (std::vector<std::string>{"EQUAL Teams", "note"}));

  QTest::keyClick(&pane, Qt::Key_Return);
  QTest::keyClicks(&pane, "zwei ");
  QTest::sendKeyEvent(QTest::Click, &pane, Qt::Key_Adiaeresis, QString::fromUtf8("ä"),
                      Qt::NoModifier);
  QTest::keyClick(&pane, Qt::Key_Return, Qt::ShiftModifier);  // a line break inside the block
  QTest::keyClicks(&pane, "drei");
  EXPECT_EQ(pane.Lines(), (std::vector<std::string>{"EQUAL Teams", "note", "zwei ä", "drei"}));

  // Lines added after the edit go below what was typed, on screen too.
  (void)pane.Add("added");
  const std::vector<std::string> expected = {"EQUAL Teams", "note", "zwei ä", "drei", "added"};
  EXPECT_EQ(pane.Lines(), expected);
  EXPECT_EQ(ShownLines(), expected);
}

TEST_F(ResultPaneEditTest, ManyLinesShareParagraphsYetStayLinesOnScreenAndInTheList) {
  ResultPaneEdit& pane = *pane_;
  std::vector<std::string> expected;
  {
    const ScreenPacer::Run run(pacer_);
    pane.Clear();
    for (int i = 0; i < 1000; ++i) {
      expected.push_back(i % 7 == 0 ? std::string() : "line " + std::to_string(i));
      (void)pane.Add(expected.back());
      if (i % 50 == 0) pane.Refresh();
    }
  }
  EXPECT_EQ(ShownLines(), expected);
  EXPECT_EQ(pane.Lines(), expected);
  EXPECT_LT(pane.blockCount(), 200);

  // An edit is read back from the document.
  pane.moveCursor(QTextCursor::End);
  QTest::keyClicks(&pane, "x");
  expected.push_back("x");
  EXPECT_EQ(pane.Lines(), expected);
}

TEST_F(ResultPaneEditTest, WrappingOnScreenNeverSplitsALine) {
  ResultPaneEdit& pane = *pane_;
  const std::string longLine(2000, 'w');
  (void)pane.Add(longLine);
  (void)pane.Add("");
  EXPECT_EQ(pane.Lines(), (std::vector<std::string>{longLine, ""}));
  EXPECT_EQ(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(pane.lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ResultPaneEditTest, APaneLooksLikeATerminal) {
  const QPalette palette = pane_->palette();
  EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 255, 0));
  EXPECT_TRUE(QFontInfo(pane_->font()).fixedPitch());
  EXPECT_EQ(pane_->font().pointSize(), 8);
  EXPECT_FALSE(pane_->isReadOnly());
}

// A run sends a progress text at every step; painting each one would cost
// far more than the search itself.
TEST_F(ResultPaneEditTest, ARunRepaintsAtMostOnceAFrameAndShowsTheEndAtOnce) {
  QCoreApplication::processEvents();
  PaintCounter progressPaints(*label_);
  PaintCounter panePaints(*pane_->viewport());

  QElapsedTimer clock;
  clock.start();
  {
    const ScreenPacer::Run run(pacer_);
    pane_->Clear();
    for (int i = 0; i < 200000; ++i) {
      progress_->ShowProgress(i % 2 ? "0101010101010101" : "1010101010101010");
      if (i % 100 == 0) {
        (void)pane_->Add("line " + std::to_string(i));
        pane_->Refresh();
      }
    }
  }
  const qint64 frames = clock.elapsed() / ScreenPacer::kFrameMilliseconds;
  EXPECT_LE(progressPaints.paints, frames + 2);
  EXPECT_LE(panePaints.paints, frames + 2);
  // At its end the run is on screen whole, without waiting for the event loop.
  EXPECT_EQ(label_->text(), "0101010101010101");  // the last one, i = 199999
  EXPECT_EQ(ShownLines().size(), 2000u);
  EXPECT_TRUE(pane_->toPlainText().endsWith("line 199900\n"));
}

}  // namespace
}  // namespace parivo
