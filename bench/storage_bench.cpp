// Times the settings passes on a file as the window writes it and on a
// large hand-edited one, and the load of a 10 MB hand-edited file, in this
// process and by parivo-teams as a whole process, against one awk pass
// over it.
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "heap_meter.h"
#include "storage/settings_passes.h"

extern char** environ;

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

// Runs the program (found on PATH when not a path) with these arguments,
// its output going to /dev/null; whether it ran and exited with 0.
bool RunToNull(std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// 150,000 lines of a section the program does not read, about 10 MB, before
// the four sections it does: a file a user has written most of by hand.
class HandEditedFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    path_ = dir_.filePath("pvsetup.ini");
    std::string text = "; kept by hand\n[Notes]\n";
    for (int n = 0; n < 150000; ++n) {
      std::string line = "note" + std::to_string(n) + "=a line the program does not read, as it is";
      line.resize(69, '.');
      text += line + "\n";
    }
    text += SettingsText(0);
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
      state.SkipWithError("cannot write the settings file");
    }
    bytes_ = text.size();
  }

 protected:
  QTemporaryDir dir_;
  QString path_;
  size_t bytes_ = 0;
};

// The load in this process, with the most it holds on the heap at once as a
// multiple of the file's size (the goal: at most 3).
BENCHMARK_DEFINE_F(HandEditedFixture, LoadSettings)(benchmark::State& state) {
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = parivo::bench::HeapInUse();
    parivo::bench::ResetHeapPeak();
    parivo::Roster roster;
    parivo::LoadSettings(roster, path_);
    benchmark::DoNotOptimize(roster);
    peak = std::max(peak, parivo::bench::HeapPeak() - before);
  }
  state.counters["heap_peak_per_file_byte"] = static_cast<double>(peak) / bytes_;
}
BENCHMARK_REGISTER_F(HandEditedFixture, LoadSettings)->Unit(benchmark::kMillisecond);

// The yardstick: awk reading every line of the same file once, as a whole
// process (the load above runs in a process that has started already).
BENCHMARK_DEFINE_F(HandEditedFixture, AwkPass)(benchmark::State& state) {
  const std::string file = path_.toStdString();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunToNull({"awk", "END { print NR }", file})) {
      state.SkipWithError("awk did not run");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK_REGISTER_F(HandEditedFixture, AwkPass)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same load as the user meets it: parivo-teams printing the grades pane
// from the file, as a whole process, to compare with the awk pass (the
// goal: at most 3 times its time).
BENCHMARK_DEFINE_F(HandEditedFixture, TeamsToolLoad)(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunToNull({PARIVO_TEAMS_BINARY, "--settings", path_.toStdString(), "--pane", "stats"})) {
      state.SkipWithError("parivo-teams did not run");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK_REGISTER_F(HandEditedFixture, TeamsToolLoad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
