// Times opening the window's "Results" dialog, headless, on the history's
// cap (MakeResultNights): both files read, the games listed and the
// suggestions worked out and shown, with a grade changed before every k-th
// game.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <benchmark/benchmark.h>

#include "results_nights.h"
#include "ui/results/results_dialog.h"

namespace {

using namespace parivo;

void Write(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// Kept out of line so that a profiler can count it alone, each opening
// apart (valgrind --tool=callgrind --toggle-collect='*OpenOnce*'
// --dump-after='*OpenOnce*').
[[gnu::noinline]] void OpenOnce(Roster roster, const GameNightFiles& files) {
  ResultsDialog dialog(roster, nullptr, files);
  dialog.show();
  QApplication::processEvents();
}

void OpenResults(benchmark::State& state) {
  bench::ResultNights nights = bench::MakeResultNights(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const GameNightFiles files{
      {}, folder.filePath("pickhistory.txt"), folder.filePath("pickresults.txt")};
  std::string history, results;
  for (const KeptSplit& split : nights.history) history += HistoryLine(split);
  for (const GameResult& result : nights.results) results += ResultLine(result);
  Write(files.history, history);
  Write(files.results, results);
  // The first dialog of a process also loads the fonts, which the window
  // has done before any dialog opens.
  OpenOnce(nights.roster, files);
  for (auto _ : state) OpenOnce(nights.roster, files);
}

}  // namespace

BENCHMARK(OpenResults)->ArgsProduct({parivo::bench::kChangeEvery})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
