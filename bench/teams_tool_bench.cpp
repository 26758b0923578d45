// parivo-teams as a whole process, from its start to its exit, against
// literal_teams, which prints the same pane from the word-for-word run. Both
// print the largest result there is (16 active players, all rated 0) to
// /dev/null. And parivo-teams --suggest and --pick on the rating model's
// cap (MakeResultNights: 1,000 games with results, a grade changed before
// every k-th game). Reports the wall time per run, and as counters the
// processor time (user + system) and the peak resident memory of the child.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "results_nights.h"
#include "storage/settings_passes.h"

extern char** environ;

namespace {

struct ChildRun {
  bool ok = false;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
};

// Starts program --settings settings [option] with its output going to
// /dev/null and waits for it.
ChildRun RunChild(const char* program, const std::string& settings, const char* option = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {program, "--settings", settings};
  if (option) words.emplace_back(option);
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments.data(), environ);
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

// Times `program` on `settings`, with `option` when given.
void TimeRuns(benchmark::State& state, const char* program, const std::string& settings,
              const char* option = nullptr) {
  double cpu = 0;
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const ChildRun run = RunChild(program, settings, option);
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

void WholeProcess(benchmark::State& state, const char* program) {
  const QTemporaryDir folder;
  TimeRuns(state, program, SixteenRatedZeroSettings(folder));
}

void WriteFile(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// Points XDG_CONFIG_HOME and XDG_STATE_HOME at a folder while it lives, so
// that the child reads the files written there and no rules of the user's.
class StateFolders {
 public:
  explicit StateFolders(const QString& folder) {
    for (const char* variable : kVariables) {
      const char* value = std::getenv(variable);
      before_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      setenv(variable, folder.toLocal8Bit().constData(), 1);
    }
  }
  ~StateFolders() {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (before_[i])
        setenv(kVariables[i], before_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  StateFolders(const StateFolders&) = delete;
  StateFolders& operator=(const StateFolders&) = delete;

 private:
  static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME"};
  std::vector<std::optional<std::string>> before_;
};

// parivo-teams `option` (--suggest or --pick) on the history's cap with a
// grade changed before every k-th game: the work of the rating model as a
// user meets it, reading the files included.
void ResultsTool(benchmark::State& state, const char* option) {
  const QTemporaryDir folder;
  const parivo::bench::ResultNights nights =
      parivo::bench::MakeResultNights(static_cast<int>(state.range(0)));
  std::string history, results;
  for (const parivo::KeptSplit& split : nights.history) history += parivo::HistoryLine(split);
  for (const parivo::GameResult& result : nights.results) results += parivo::ResultLine(result);
  if (!QDir(folder.path()).mkpath("parivo")) std::abort();
  const auto stateFile = [&folder](std::string_view name) {
    return folder.filePath("parivo/" +
                           QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  };
  WriteFile(stateFile(parivo::kPickHistoryFileName), history);
  WriteFile(stateFile(parivo::kGameResultsFileName), results);
  const QString settings = folder.filePath("pvsetup.ini");
  parivo::SaveSettings(nights.roster, settings);
  const StateFolders folders(folder.path());
  TimeRuns(state, PARIVO_TEAMS_BINARY, settings.toStdString(), option);
}

BENCHMARK_CAPTURE(WholeProcess, parivo_teams, PARIVO_TEAMS_BINARY)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeProcess, literal_teams, LITERAL_TEAMS_BINARY)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultsTool, suggest, "--suggest")
    ->ArgsProduct({parivo::bench::kChangeEvery})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultsTool, pick, "--pick")
    ->ArgsProduct({parivo::bench::kChangeEvery})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
