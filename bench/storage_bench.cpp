// Times the settings passes on a file as the window writes it and on a
// large hand-edited one.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "storage/settings_passes.h"

namespace {

// A settings file with the 83 keys in the sections the window writes, after
// `padding` bytes of the user's own notes in a section the program does not
// read.
std::string SettingsText(size_t padding) {
  std::string text = "; notes kept by hand\n[Notes]\n";
  for (int n = 0; text.size() < padding; ++n) {
    text += "note" + std::to_string(n) + "=a line the program does not use, kept as it is\n";
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("pvsetup.ini");
  parivo::SaveSettings(parivo::Roster(), path);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) text += file.readAll().toStdString();
  return text;
}

class SettingsFileFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    path_ = dir_.filePath("pvsetup.ini");
    const std::string text = SettingsText(static_cast<size_t>(state.range(0)));
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
      state.SkipWithError("cannot write the settings file");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
  }

 protected:
  QTemporaryDir dir_;
  QString path_;
};

BENCHMARK_DEFINE_F(SettingsFileFixture, LoadSettings)(benchmark::State& state) {
  for (auto _ : state) {
    parivo::Roster roster;
    parivo::LoadSettings(roster, path_);
    benchmark::DoNotOptimize(roster);
  }
}
// As the window writes it (a few hundred bytes), and with 10 MB of notes.
BENCHMARK_REGISTER_F(SettingsFileFixture, LoadSettings)
    ->Arg(0)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SettingsFileFixture, SaveSettings)(benchmark::State& state) {
  const parivo::Roster roster;
  for (auto _ : state) parivo::SaveSettings(roster, path_);
}
BENCHMARK_REGISTER_F(SettingsFileFixture, SaveSettings)
    ->Arg(0)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
