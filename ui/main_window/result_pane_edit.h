// A result pane on screen, the EQUAL or the SEMI-EQUAL pane: a text edit
// that is also the core's line list.
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "core/result_pane.h"
#include "ui/main_window/screen_pacer.h"

class QPainter;

namespace parivo {

// The pane's lines are the document's lines. Each added line is followed by
// a line break, so the document ends in an empty line that is not counted,
// and text the user types into the pane becomes part of the lines. The
// breaks are mostly line separators (U+2028) inside a paragraph, one
// paragraph per kLinesPerParagraph lines: on screen and when copied they
// are line breaks like any other, but a text document pays for every
// paragraph, and a large result holds hundreds of thousands of lines. The
// price: the scroll bar counts a paragraph not yet laid out as one line, so
// its thumb is only rough until a large result has been scrolled through.
//
// The pane only takes text: a run never reads it back, and the lines are
// read from the document only when the pane is saved. During a run added
// lines are collected and reach the screen in batches, as the pacer
// decides.
//
// Looks like a terminal: black, lime fixed-pitch text at 8 points, wrapped
// at the pane's width on screen, a vertical scroll bar only.
class ResultPaneEdit : public QPlainTextEdit, public ResultPane, public ScreenPacer::Display {
  Q_OBJECT

 public:
  static constexpr int kLinesPerParagraph = 32;

  // Attaches itself to the pacer, which must outlive every run.
  explicit ResultPaneEdit(ScreenPacer& pacer, QWidget* parent = nullptr);

  void Clear() override;
  [[nodiscard]] bool Add(std::string_view line) override;
  void Refresh() override;

  // What the pane holds now, typed text included, as UTF-8 lines.
  std::vector<std::string> Lines() const;

  void Flush() override;
  void EndRun() override;

 protected:
  // While the pane has the focus, a ring in the highlight colour is drawn
  // around it: the caret alone is easily missed.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DrawFocusLine(QPainter& painter, const QRect& around) const;
  void BeforeRunWrite();
  void ScrollToEnd();

  ScreenPacer& pacer_;
  std::string pending_;       // added lines not yet in the widget, each with its break
  int linesInParagraph_ = 0;  // lines in pending_ since its last paragraph break
  bool runWrites_ = false;    // undo is off for the rest of the run
  bool dirty_ = false;        // the widget changed since it was last painted
};

}  // namespace parivo
