// parivo-teams as a whole process, from its start to its exit, against
// literal_teams, which prints the same pane from the word-for-word run. Both
// print the largest result there is (16 active players, all rated 0) to
// /dev/null. Reports the wall time per run, and as counters the processor
// time (user + system) and the peak resident memory of the child.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

#include "storage/settings_passes.h"

extern char** environ;

namespace {

struct ChildRun {
  bool ok = false;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
};

// Starts program --settings settings with its output going to /dev/null and
// waits for it.
ChildRun RunChild(const char* program, const std::string& settings) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string option = "--settings";
  std::string path = settings;
  char* arguments[] = {const_cast<char*>(program), option.data(), path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
          seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

std::string SixteenRatedZeroSettings(const QTemporaryDir& folder) {
  parivo::Roster roster;
  for (int slot = 1; slot <= parivo::kSlotCount; ++slot) {
    roster.SetActive(slot, true);
    roster.SetRating(slot, parivo::RatingCategory::Shooter, 0);
  }
  roster.SelectCategory(parivo::RatingCategory::Shooter);
  const QString path = folder.filePath("pvsetup.ini");
  parivo::SaveSettings(roster, path);
  return path.toStdString();
}

void WholeProcess(benchmark::State& state, const char* program) {
  const QTemporaryDir folder;
  const std::string settings = SixteenRatedZeroSettings(folder);
  double cpu = 0;
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const ChildRun run = RunChild(program, settings);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!run.ok) {
      state.SkipWithError("the program did not run to a successful end");
      return;
    }
    state.SetIterationTime(wall.count());
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK_CAPTURE(WholeProcess, parivo_teams, PARIVO_TEAMS_BINARY)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeProcess, literal_teams, LITERAL_TEAMS_BINARY)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
