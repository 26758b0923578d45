// Lets the Esc key cancel a drag of a splitter's handle, leaving both panes
// as they were. Qt's splitter itself has no way back once a drag started.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class QSplitter;

namespace parivo {

class SplitterEscape : public QObject {
 public:
  // Watches every handle of the splitter; owned by the splitter.
  explicit SplitterEscape(QSplitter& splitter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Cancel();
  void EndDrag();

  QSplitter& splitter_;
  QWidget* handle_ = nullptr;  // the handle being dragged, if any
  QPoint pressedAt_;           // global position of the press
  QList<int> sizesAtPress_;
  bool cancelled_ = false;
  bool releasing_ = false;  // our own release that ends a cancelled drag
};

}  // namespace parivo
