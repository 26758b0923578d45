#include "ui/result_pane_widget.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace parivo {
namespace {

constexpr std::string_view kLineSeparator = "\u2028";

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lines within a paragraph are parted by line separators, the breaks the
// pane writes itself and the ones typed with Shift+Enter.
void AppendBlockLines(const QString& block, LineListPane& lines) {
  for (const QString& line : block.split(QChar::LineSeparator)) (void)lines.Add(line.toStdString());
}

}  // namespace

void StyleResultEdit(QPlainTextEdit& edit) {
  QPalette palette = edit.palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, Qt::black);
    palette.setColor(group, QPalette::Text, QColor(0, 255, 0));
  }
  edit.setPalette(palette);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  edit.setFont(font);
  edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

ResultPaneWidget::ResultPaneWidget(QPlainTextEdit& edit, ScreenPacer& pacer,
                                   const std::vector<std::string>& lines)
    : edit_(edit), pacer_(pacer) {
  StyleResultEdit(edit_);
  for (const std::string& line : lines) (void)Add(line);
  userEdits_ = QObject::connect(edit_.document(), &QTextDocument::contentsChange, &edit_,
                   [this](int, int, int) {
                     if (!writing_) mirrorStale_ = true;
                   });
  pacer_.Attach(*this);
}

ResultPaneWidget::~ResultPaneWidget() { QObject::disconnect(userEdits_); }

void ResultPaneWidget::Clear() {
  BeforeRunWrite();
  writing_ = true;
  edit_.clear();
  writing_ = false;
  mirror_.Clear();
  mirrorStale_ = false;
  pending_.clear();
  linesInParagraph_ = 0;
  dirty_ = true;
}

bool ResultPaneWidget::Add(std::string_view line) {
  BeforeRunWrite();
  if (mirrorStale_) MirrorFromDocument();
  (void)mirror_.Add(line);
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

int32_t ResultPaneWidget::Count() const {
  if (mirrorStale_) MirrorFromDocument();
  return mirror_.Count();
}

std::string_view ResultPaneWidget::Line(int32_t index) const {
  if (mirrorStale_) MirrorFromDocument();
  return mirror_.Line(index);
}

void ResultPaneWidget::Refresh() { pacer_.Tick(); }

std::vector<std::string> ResultPaneWidget::Lines() const {
  if (mirrorStale_) MirrorFromDocument();
  return mirror_.Lines();
}

void ResultPaneWidget::Flush() {
  if (!pending_.empty()) {
    // What reaches the widget ends its paragraph, so the document always
    // ends in an empty paragraph, where the next lines go.
    if (linesInParagraph_ > 0) {
      pending_.resize(pending_.size() - kLineSeparator.size());
      pending_.push_back('\n');
      linesInParagraph_ = 0;
    }
    QString text = FromUtf8(pending_);
    pending_.clear();
    writing_ = true;
    QTextDocument& document = *edit_.document();
    if (document.isEmpty()) {
      edit_.setPlainText(text);  // the cheapest way into an empty pane
    } else {
      // Typed text may stand on the last line; new lines begin below it.
      if (document.lastBlock().length() > 1) text.prepend(QChar::ParagraphSeparator);
      QTextCursor end(&document);
      end.movePosition(QTextCursor::End);
      end.insertText(text);
    }
    writing_ = false;
    ScrollToEnd();
    dirty_ = true;
  }
  if (dirty_) {
    edit_.viewport()->repaint();
    dirty_ = false;
  }
}

void ResultPaneWidget::EndRun() {
  if (!runWrites_) return;
  runWrites_ = false;
  edit_.setUndoRedoEnabled(true);
}

// Undo would keep a copy of everything a run writes; a run starts by
// clearing the pane anyway, which empties the undo history.
void ResultPaneWidget::BeforeRunWrite() {
  if (!pacer_.Running() || runWrites_) return;
  runWrites_ = true;
  edit_.setUndoRedoEnabled(false);
}

// Like a text pane that lines are appended to, the pane follows its last line.
void ResultPaneWidget::ScrollToEnd() {
  QTextCursor end = edit_.textCursor();
  end.movePosition(QTextCursor::End);
  edit_.setTextCursor(end);
  edit_.ensureCursorVisible();
}

void ResultPaneWidget::MirrorFromDocument() const {
  mirror_.Clear();
  const QTextDocument& document = *edit_.document();
  const QTextBlock last = document.lastBlock();
  for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
    // The empty line after the last line break is no line of the pane.
    if (block == last && block.length() <= 1) break;
    AppendBlockLines(block.text(), mirror_);
  }
  mirrorStale_ = false;
}

}  // namespace parivo
