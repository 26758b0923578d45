#include "play/pick_opening.h"

#include <utility>

#include "results/first_choice.h"
#include "results/player_identity.h"
#include "storage/pick_files.h"
#include "storage/result_files.h"

namespace parivo {
namespace {

// Reads the history and the results and makes the session with `rules`.
template <typename Rules>
void Open(OpenedPick& opened, const GameNightFiles& files, const Roster& roster,
          RatingCategory category, uint64_t pickNumber, Rules rules) {
  const LoadedHistory history = LoadPickHistory(files.history);
  opened.historyNote = history.note;
  LoadedResults results;
  if (!files.results.isEmpty()) {
    results = LoadGameResults(files.results);
    opened.resultsNote = results.note;
  }
  opened.models = std::make_shared<CategoryModels>(history.entries, std::move(results.results));
  opened.session.emplace(roster, category, std::move(rules), history.entries, pickNumber);
  // With results, the learned ratings have their say among the equally fair splits.
  if (opened.models->HasResults()) {
    opened.session->SetFirstChoice(ByModelChoice(opened.models));
    // The model of the category played knows who the players are already;
    // the first choice and the chance line use that model too.
    opened.playersNote = UnclearPlayersNote(
        opened.models->Of(category).Identities().MatchPlayers(ActivePlayersOf(roster)),
        kUnclearInPickNote);
  }
}

}  // namespace

std::vector<std::string> OpenedPick::Notes() const {
  std::vector<std::string> notes;
  for (const std::string* note : {&rulesNote, &historyNote, &resultsNote, &playersNote}) {
    if (!note->empty()) notes.push_back(*note);
  }
  return notes;
}

OpenedPick OpenPick(const GameNightFiles& files, const Roster& roster, RatingCategory category,
                    uint64_t pickNumber, const std::function<void(RulesDocument&)>& adjust) {
  OpenedPick opened;
  LoadedRules saved = LoadPickRules(files.rules);
  opened.rulesNote = saved.note;
  if (adjust) adjust(saved.document);
  Open(opened, files, roster, category, pickNumber, std::move(saved.document));
  return opened;
}

OpenedPick OpenPick(const GameNightFiles& files, const Roster& roster, RatingCategory category,
                    uint64_t pickNumber, PickRules rules) {
  OpenedPick opened;
  Open(opened, files, roster, category, pickNumber, std::move(rules));
  return opened;
}

}  // namespace parivo
