#include "ui/main_window/result_pane_edit.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/fonts.h"

namespace parivo {
namespace {

constexpr std::string_view kLineSeparator = "\u2028";
constexpr int kLeastHeight = 30;

}  // namespace

ResultPaneEdit::ResultPaneEdit(ScreenPacer& pacer, QWidget* parent)
    : QPlainTextEdit(parent), pacer_(pacer) {
  QPalette colours = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, Qt::black);
    colours.setColor(group, QPalette::Text, QColor(0, 255, 0));
  }
  setPalette(colours);
  setFont(PaneFont());
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  setMinimumHeight(kLeastHeight);
  pacer_.Attach(*this);
}

// The frame is painted by the scroll area's own paint event, the text
// inside it by paintEvent(). The ring is one line on the frame, around the
// scroll bar too, and one on the edge of the text: two pixels where the
// text is, which keeps its distance to the frame.
bool ResultPaneEdit::event(QEvent* event) {
  const bool handled = QPlainTextEdit::event(event);
  if (event->type() == QEvent::Paint && hasFocus()) {
    QPainter painter(this);
    DrawFocusLine(painter, rect());
  }
  return handled;
}

void ResultPaneEdit::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  DrawFocusLine(painter, viewport()->rect());
}

void ResultPaneEdit::DrawFocusLine(QPainter& painter, const QRect& around) const {
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(around.adjusted(0, 0, -1, -1));
}

void ResultPaneEdit::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  update();
}

void ResultPaneEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  update();
}

void ResultPaneEdit::Clear() {
  BeforeRunWrite();
  clear();
  pending_.clear();
  linesInParagraph_ = 0;
  dirty_ = true;
}

bool ResultPaneEdit::Add(std::string_view line) {
  BeforeRunWrite();
  pending_.append(line);
  if (++linesInParagraph_ == kLinesPerParagraph) {
    pending_.push_back('\n');
    linesInParagraph_ = 0;
  } else {
    pending_.append(kLineSeparator);
  }
  if (!pacer_.Running()) Flush();
  return true;
}

void ResultPaneEdit::Refresh() { pacer_.Tick(); }

// Lines within a paragraph are parted by line separators, the breaks the
// pane writes itself and the ones typed with Shift+Enter.
std::vector<std::string> ResultPaneEdit::Lines() const {
  std::vector<std::string> lines;
  const QTextBlock last = document()->lastBlock();
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
    // The empty line after the last line break is no line of the pane.
    if (block == last && block.length() <= 1) break;
    const std::string text = block.text().toStdString();
    for (size_t start = 0;;) {
      const size_t end = text.find(kLineSeparator, start);
      lines.emplace_back(text, start, end == std::string::npos ? std::string::npos : end - start);
      if (end == std::string::npos) break;
      start = end + kLineSeparator.size();
    }
  }
  return lines;
}

void ResultPaneEdit::Flush() {
  if (!pending_.empty()) {
    // What reaches the widget ends its paragraph, so the document always
    // ends in an empty paragraph, where the next lines go.
    if (linesInParagraph_ > 0) {
      pending_.resize(pending_.size() - kLineSeparator.size());
      pending_.push_back('\n');
      linesInParagraph_ = 0;
    }
    QString text = QString::fromUtf8(pending_);
    pending_.clear();
    if (document()->isEmpty()) {
      setPlainText(text);  // the cheapest way into an empty pane
    } else {
      // Typed text may stand on the last line; new lines begin below it.
      if (document()->lastBlock().length() > 1) text.prepend(QChar::ParagraphSeparator);
      QTextCursor end(document());
      end.movePosition(QTextCursor::End);
      end.insertText(text);
    }
    ScrollToEnd();
    dirty_ = true;
  }
  if (dirty_) {
    viewport()->repaint();
    dirty_ = false;
  }
}

void ResultPaneEdit::EndRun() {
  if (!runWrites_) return;
  runWrites_ = false;
  setUndoRedoEnabled(true);
}

// Undo would keep a copy of everything a run writes; a run starts by
// clearing the pane anyway, which empties the undo history.
void ResultPaneEdit::BeforeRunWrite() {
  if (!pacer_.Running() || runWrites_) return;
  runWrites_ = true;
  setUndoRedoEnabled(false);
}

// Like a text pane that lines are appended to, the pane follows its last line.
void ResultPaneEdit::ScrollToEnd() {
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
}

}  // namespace parivo
