// Times "Create Fair Teams" in the window, from the click until the last
// line is on screen, against the text widget's own floor, and weighs what
// the window holds afterwards. Headless.
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "ui/main_window/main_window.h"
#include "ui/parivo_application.h"

namespace {

using parivo::MainWindow;

template <class Widget>
Widget& Find(MainWindow& window, const QString& name) {
  return *window.findChild<Widget*>(name);
}

// Bytes taken from the C heap now, the mapped large blocks included. Qt's
// text goes through malloc, not operator new, so this is the measure.
double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The lines both panes show.
double ShownLines(MainWindow& window) {
  double lines = 0;
  for (const char* name : {"Memo1", "Memo2"})
    lines += static_cast<double>(Find<QPlainTextEdit>(window, QString::fromLatin1(name))
                                     .toPlainText()
                                     .count(QLatin1Char('\n')));
  return lines;
}

// A shown window on the default roster, or on the largest result: all 16
// players active and rated 0 in Team Shooter, entered through the controls.
std::unique_ptr<MainWindow> OpenWindow(bool sixteenRatedZero) {
  auto window = std::make_unique<MainWindow>();
  window->show();
  (void)QTest::qWaitForWindowExposed(window.get());
  if (sixteenRatedZero) {
    for (int slot = 1; slot <= 16; ++slot) {
      Find<QCheckBox>(*window, QStringLiteral("CheckBox%1").arg(slot)).setChecked(true);
      Find<QScrollBar>(*window, QStringLiteral("ScrollBar%1").arg(16 + slot)).setValue(0);
    }
  }
  QCoreApplication::processEvents();
  return window;
}

void CreateFairTeamsInTheWindow(benchmark::State& state, bool sixteenRatedZero) {
  auto window = OpenWindow(sixteenRatedZero);
  QPushButton& button = Find<QPushButton>(*window, QStringLiteral("Button3"));
  malloc_trim(0);
  const double heapBefore = HeapBytes();
  for (auto _ : state) {
    button.click();  // returns once the last line has been painted
    state.PauseTiming();
    QCoreApplication::processEvents();  // what the event loop does between clicks
    state.ResumeTiming();
  }
  malloc_trim(0);
  // What the window holds for the result, the panes' lines and all.
  state.counters["heap_held_bytes"] = HeapBytes() - heapBefore;
  state.counters["lines"] = ShownLines(*window);
  window->hide();
}

void LargestResult(benchmark::State& state) { CreateFairTeamsInTheWindow(state, true); }
void DefaultRoster(benchmark::State& state) { CreateFairTeamsInTheWindow(state, false); }

// The floor of the plain approach: the same text put into the same kind of
// widget in one call, one paragraph per line, painted.
void SetPlainTextFloor(benchmark::State& state) {
  auto window = OpenWindow(true);
  Find<QPushButton>(*window, QStringLiteral("Button3")).click();
  const QString equal = Find<QPlainTextEdit>(*window, "Memo1").toPlainText();
  const QString semiEqual = Find<QPlainTextEdit>(*window, "Memo2").toPlainText();
  QPlainTextEdit edit1, edit2;
  for (QPlainTextEdit* edit : {&edit1, &edit2}) {
    edit->resize(305, 270);
    edit->show();
  }
  for (auto _ : state) {
    edit1.setPlainText(equal);
    edit2.setPlainText(semiEqual);
    edit1.viewport()->repaint();
    edit2.viewport()->repaint();
    state.PauseTiming();
    edit1.clear();
    edit2.clear();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  window->hide();
}

// Answers every save dialog with the same file.
class FixedSaveDialog : public parivo::SaveDialog {
 public:
  explicit FixedSaveDialog(QString path) : path_(std::move(path)) {}
  std::optional<parivo::SaveChoice> Ask(QWidget*, const parivo::SaveChoice& offered) override {
    return parivo::SaveChoice{path_, offered.filter};
  }

 private:
  QString path_;
};

// "Save EQUAL Teams to File" on the largest result: the pane's lines are
// read from the document and written as the report document.
void SaveLargestResult(benchmark::State& state) {
  QTemporaryDir folder;
  auto window =
      std::make_unique<MainWindow>(std::make_unique<FixedSaveDialog>(folder.filePath("equal.rtf")));
  window->show();
  (void)QTest::qWaitForWindowExposed(window.get());
  for (int slot = 1; slot <= 16; ++slot) {
    Find<QCheckBox>(*window, QStringLiteral("CheckBox%1").arg(slot)).setChecked(true);
    Find<QScrollBar>(*window, QStringLiteral("ScrollBar%1").arg(16 + slot)).setValue(0);
  }
  Find<QPushButton>(*window, QStringLiteral("Button3")).click();
  QPushButton& save = Find<QPushButton>(*window, QStringLiteral("BitBtn2"));
  for (auto _ : state) save.click();
  state.counters["file_bytes"] =
      static_cast<double>(QFileInfo(folder.filePath("equal.rtf")).size());
  window->hide();
}

BENCHMARK(LargestResult)
    ->Name("Window/CreateFairTeams/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(SetPlainTextFloor)
    ->Name("Window/Floor/setPlainText_paragraph_per_line/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(SaveLargestResult)
    ->Name("Window/SaveEqualPane/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(DefaultRoster)
    ->Name("Window/CreateFairTeams/default_roster_shooter")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir configHome;  // the window's settings stay out of the user's
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  parivo::ParivoApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
