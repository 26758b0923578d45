// Times the rating model at the history's cap (MakeResultNights):
//   Suggest/k      what --suggest and the Results dialog work out: every
//                  active player's review in every category;
//   Pick/k         what --pick and Pick Teams work out: the model of the
//                  pick's category, its first choice among the fairest
//                  splits and the chance line.
// k = 0 is no change at all.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pick/pick_session.h"
#include "results/first_choice.h"
#include "results/pick_chances.h"
#include "results/rating_model.h"
#include "results/rating_review.h"
#include "results_nights.h"

namespace {

using namespace parivo;
using parivo::bench::MakeResultNights;
using parivo::bench::ResultNights;

constexpr RatingCategory kCategory = RatingCategory::Shooter;

// One run of each, kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*SuggestOnce*').
[[gnu::noinline]] size_t SuggestOnce(const ResultNights& night) {
  return SuggestedRatings(ReviewRatings(night.roster, night.history, night.results)).size();
}

[[gnu::noinline]] std::string PickOnce(const ResultNights& night) {
  const auto models = std::make_shared<CategoryModels>(night.history, night.results);
  PickSession session(night.roster, kCategory, PickRules{}, night.history, 7);
  session.SetFirstChoice(ByModelChoice(models));
  return ChanceText(models->Of(kCategory), session.Current());
}

void Suggest(benchmark::State& state) {
  const ResultNights night = MakeResultNights(static_cast<int>(state.range(0)));
  size_t suggested = 0;
  for (auto _ : state) suggested = SuggestOnce(night);
  state.counters["suggested"] = static_cast<double>(suggested);
}

void Pick(benchmark::State& state) {
  const ResultNights night = MakeResultNights(static_cast<int>(state.range(0)));
  std::string chance;
  for (auto _ : state) {
    chance = PickOnce(night);
    benchmark::DoNotOptimize(chance);
  }
}

}  // namespace

BENCHMARK(Suggest)->ArgsProduct({parivo::bench::kChangeEvery})->Unit(benchmark::kMillisecond);
BENCHMARK(Pick)->ArgsProduct({parivo::bench::kChangeEvery})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
