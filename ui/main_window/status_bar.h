// The status bar: two sunken text panels and a size grip. Panel 0 is as
// wide as the roster panel; panel 1 reaches the right end of the bar.
#pragma once

#include <QLabel>
#include <QSizeGrip>
#include <QWidget>

namespace parivo {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 19;
  static constexpr int kPanel0Width = 393;

  explicit StatusBar(QWidget* parent = nullptr);

  void SetText(int panel, const QString& text);
  QLabel& Panel(int panel) { return panel == 0 ? panel0_ : panel1_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel panel0_;
  QLabel panel1_;
  QSizeGrip grip_;
};

}  // namespace parivo
