// Times a whole "Create Fair Teams" run into in-memory panes, and a team
// pick over all 16 players.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/fair_teams.h"
#include "heap_meter.h"
#include "pick/split_picker.h"
#include "reference/literal_balancing.h"

namespace {

using parivo::RatingCategory;
using parivo::Roster;

Roster DefaultRoster() { return Roster(); }

Roster SixteenRatedZero() {
  Roster roster;
  for (int slot = 1; slot <= parivo::kSlotCount; ++slot) {
    roster.SetActive(slot, true);
    roster.SetRating(slot, RatingCategory::Shooter, 0);
  }
  return roster;
}

Roster SixteenMixed() {
  Roster roster;
  const int32_t ratings[] = {14, 10, 12, 7, 11, 7, 15, 10, 3, 9, 5, 13, 8, 4, 6, 2};
  for (int slot = 1; slot <= parivo::kSlotCount; ++slot) {
    roster.SetActive(slot, true);
    roster.SetRating(slot, RatingCategory::Shooter, ratings[slot - 1]);
  }
  return roster;
}

// The window's two panes live as long as the program, so a run normally
// refills panes that held an earlier result.
template <Roster (*MakeRoster)()>
void CreateFairTeams(benchmark::State& state) {
  const Roster roster = MakeRoster();
  parivo::BalancingState balancing;
  parivo::LineListPane equal, semiEqual;
  parivo::NoProgress progress;
  for (auto _ : state) parivo::CreateFairTeams(roster, balancing, equal, semiEqual, progress);
  state.counters["lines"] = equal.Count() + semiEqual.Count();
}

// The first run into new panes, with the heap it needs at its peak against
// the text it leaves in the panes.
template <Roster (*MakeRoster)()>
void CreateFairTeamsFirstRun(benchmark::State& state) {
  const Roster roster = MakeRoster();
  parivo::BalancingState balancing;
  parivo::NoProgress progress;
  size_t bytes = 0, peak = 0;
  for (auto _ : state) {
    parivo::bench::ResetHeapPeak();
    const size_t before = parivo::bench::HeapInUse();
    auto panes = std::make_unique<std::array<parivo::LineListPane, 2>>();
    parivo::CreateFairTeams(roster, balancing, (*panes)[0], (*panes)[1], progress);
    state.PauseTiming();  // measuring and freeing the panes is no part of the run
    peak = parivo::bench::HeapPeak() - before;
    bytes = 0;
    for (const parivo::LineListPane& pane : *panes)
      for (int32_t i = 0; i < pane.Count(); ++i) bytes += pane.Line(i).size();
    panes.reset();
    state.ResumeTiming();
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["peak_per_text"] = static_cast<double>(peak) / static_cast<double>(bytes);
}

template <Roster (*MakeRoster)()>
void LiteralCreateFairTeams(benchmark::State& state) {
  const Roster roster = MakeRoster();
  for (auto _ : state) {
    auto result = parivo::reference::LiteralCreateFairTeams(roster);
    benchmark::DoNotOptimize(result);
  }
}

// Pick Teams on 16 active players rated in all three categories, with a
// keep-together group of three, a keep-apart pair and ten recent splits:
// every split checked, ranked and the best one built for showing.
parivo::PickRequest SixteenWithRules(parivo::TeamSizes sizes) {
  Roster roster = SixteenMixed();
  const int32_t others[] = {3, 9, 12, 0, 15, 7, 7, 11, 2, 14, 5, 8, 10, 1, 6, 13};
  const int32_t strategy[] = {14, 8, 8, 6, 15, 5, 13, 5, 0, 9, 11, 4, 12, 7, 3, 10};
  for (int slot = 1; slot <= parivo::kSlotCount; ++slot) {
    roster.SetRating(slot, RatingCategory::Other, others[slot - 1]);
    roster.SetRating(slot, RatingCategory::Strategy, strategy[slot - 1]);
  }
  parivo::PickRequest request;
  request.players = parivo::ActivePickPlayers(roster);
  request.category = RatingCategory::Shooter;
  request.rules.together = {{2, 5, 11}};
  request.rules.apart = {{1, 7}};
  request.rules.sizes = sizes;
  const parivo::SplitRanking earlier = parivo::RankSplits(request, 99);
  for (size_t i = 0; i < parivo::kRecentSplitCount; ++i)
    request.recent.push_back(parivo::KeptSplitOf(parivo::PickAt(earlier, i), {}));
  return request;
}

template <parivo::TeamSizes Sizes>
void PickTeams(benchmark::State& state) {
  const parivo::PickRequest request = SixteenWithRules(Sizes);
  uint64_t pickNumber = 0;
  size_t splits = 0;
  for (auto _ : state) {
    const parivo::SplitRanking ranking = parivo::RankSplits(request, ++pickNumber);
    parivo::TeamPick pick = parivo::PickAt(ranking, 0);
    benchmark::DoNotOptimize(pick);
    splits = ranking.splits.size();
  }
  state.counters["ranked_splits"] = static_cast<double>(splits);
}

BENCHMARK(PickTeams<parivo::TeamSizes::Equal>)
    ->Name("PickTeams/sixteen_rules_equal_sizes")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PickTeams<parivo::TeamSizes::Any>)
    ->Name("PickTeams/sixteen_rules_any_sizes")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(CreateFairTeams<DefaultRoster>)
    ->Name("CreateFairTeams/default_roster_shooter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFairTeams<SixteenRatedZero>)
    ->Name("CreateFairTeams/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFairTeams<SixteenMixed>)
    ->Name("CreateFairTeams/sixteen_mixed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFairTeamsFirstRun<DefaultRoster>)
    ->Name("FirstRun/default_roster_shooter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFairTeamsFirstRun<SixteenRatedZero>)
    ->Name("FirstRun/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CreateFairTeamsFirstRun<SixteenMixed>)
    ->Name("FirstRun/sixteen_mixed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralCreateFairTeams<DefaultRoster>)
    ->Name("Literal/default_roster_shooter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralCreateFairTeams<SixteenRatedZero>)
    ->Name("Literal/sixteen_rated_0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralCreateFairTeams<SixteenMixed>)
    ->Name("Literal/sixteen_mixed")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
