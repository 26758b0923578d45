// libFuzzer target for the results file and what the rating model is fed:
// the input is a history, a line holding only a form feed, and a results
// file. Every result read is written back as the same line; the kept games
// joined from both are listed once each, the history's last line first, each with its own
// result; and the model of every category gives finite estimates, chances
// between 0 and 1 and suggestions on the rating scale, whatever the files
// hold.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/roster.h"
#include "formats/game_id.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "results/kept_games.h"
#include "results/rating_model.h"
#include "results/rating_review.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Finite(double value) { return std::isfinite(value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace parivo;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n\f\n");
  const std::string_view historyText = input.substr(0, split);
  const std::string_view resultsText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 3);

  const ResultsText results = ParseResults(resultsText);
  for (const GameResult& result : results.results) {
    Require(IsGameId(result.gameId));
    if (result.score) Require(ScoreProblem(result.outcome, *result.score).empty());
    // Only a winner or a draw goes with a score; the word names the outcome.
    if (result.score) Require(Played(result.outcome));
    Require(OutcomeFromWord(ResultWord(result)) == result.outcome);
    const std::string line = ResultLine(result);
    Require(line.find('\n') == line.size() - 1);
    const ResultsText reread = ParseResults(line);
    Require(reread.damagedLines == 0 && reread.results.size() == 1);
    Require(ResultLine(reread.results[0]) == line);
  }

  const HistoryText history = ParseHistory(historyText);
  const std::vector<KeptGame> games = ListGames(history.entries, results.results);
  // Each game's place in the history (a line read twice: its first), so
  // that the list is seen to run from the history's last line back.
  std::map<std::string, size_t> placeOf;
  for (size_t i = 0; i < history.entries.size(); ++i)
    placeOf.try_emplace(history.entries[i].gameId, i);
  std::set<std::string> ids;
  for (size_t i = 0; i < games.size(); ++i) {
    Require(ids.insert(games[i].split.gameId).second);
    if (i > 0) Require(placeOf.at(games[i - 1].split.gameId) > placeOf.at(games[i].split.gameId));
    if (games[i].result) Require(games[i].result->gameId == games[i].split.gameId);
    // A take-back is never a game's result: it leaves the one before, or none.
    if (games[i].result) Require(games[i].result->outcome != GameOutcome::TakenBack);
    Require(FindGame(games, games[i].split.gameId) != nullptr);
  }
  if (const KeptGame* waiting = NewestWithoutResult(games))
    Require(waiting->TakesResult() && !waiting->result);

  for (RatingCategory category : kAllCategories) {
    const CategoryRatings model(category, history.entries, results.results);
    Require(model.GamesWithResults() >= 0);
    for (const KeptSplit& entry : history.entries) {
      if (entry.category != category) continue;
      CategoryRatings::Side sides[2];
      for (size_t side = 0; side < 2; ++side) {
        for (size_t i = 0; i < entry.sides[side].size(); ++i) {
          const int32_t grade = i < entry.ratings[side].size()
                                    ? entry.ratings[side][i][static_cast<size_t>(category)]
                                    : 8;
          const PlayerKey player = model.Identities().KeyOf(entry, side, i);
          const RatingEstimate estimate = model.Estimate(player, grade);
          Require(Finite(estimate.mean) && Finite(estimate.sd) && estimate.sd >= 0);
          sides[side].emplace_back(player, grade);
        }
      }
      const double chance = model.ChanceAlphaWins(sides[0], sides[1]);
      Require(Finite(chance) && chance >= 0 && chance <= 1);
    }
  }

  // The roster's names as the history has them, for the review.
  Roster roster;
  int slot = 1;
  for (const KeptSplit& entry : history.entries)
    for (const auto& side : entry.sides)
      for (const std::string& name : side)
        if (slot <= kSlotCount) roster.SetName(slot++, name);
  for (const RatingReview& review : ReviewRatings(roster, history.entries, results.results)) {
    Require(review.suggested >= kMinRating && review.suggested <= kMaxRating);
    Require(Finite(review.sure) && review.sure >= 0 && review.sure <= 1);
    Require(Finite(review.estimate.mean) && Finite(review.estimate.sd));
  }
  return 0;
}
