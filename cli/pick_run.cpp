#include "cli/pick_run.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "cli/pick_json.h"
#include "cli/pick_players.h"
#include "cli/terminal_text.h"
#include "core/error.h"
#include "core/fair_teams.h"
#include "pick/pick_session.h"
#include "pick/pick_text.h"
#include "results/rating_model.h"
#include "storage/pick_files.h"
#include "storage/pick_keeping.h"
#include "storage/result_files.h"

namespace parivo {
namespace {

void Note(std::ostream& err, std::string_view note) {
  if (!note.empty()) err << ToolMessage(note) << '\n';
}

}  // namespace

int RunPick(const TeamsOptions& options, const Roster& roster, OutputWriter& out,
            std::ostream& err) {
  const PickOptions& pick = options.pick;
  const std::optional<RatingCategory> category = roster.SelectedCategory();
  if (!category) {
    err << ToolMessage(kNoCategoryMessage) << '\n';
    return kExitFailure;
  }

  const uint64_t number = pick.seed ? *pick.seed : DrawSeed();
  const LoadedHistory history = LoadPickHistory(PickHistoryPath());
  std::optional<PickSession> session;
  if (pick.HasRules()) {
    auto rules = RulesFromOptions(pick, roster);
    if (const auto* problem = std::get_if<std::string>(&rules)) {
      err << UsageErrorLine(*problem) << '\n';
      return kExitUsage;
    }
    Note(err, history.note);
    session.emplace(roster, *category, std::move(std::get<PickRules>(rules)), history.entries,
                    number);
  } else {
    // The saved rules; one that names a player who cannot take part is
    // left out with a note.
    LoadedRules saved = LoadPickRules(PickRulesPath());
    Note(err, saved.note);
    // For this pick only: never saved.
    if (pick.sizes) saved.document.SetSizes(*pick.sizes);
    if (pick.fairIn) saved.document.SetFairIn(*pick.fairIn);
    session.emplace(roster, *category, std::move(saved.document), history.entries, number);
    for (const std::string& ignored : session->IgnoredRuleTexts()) Note(err, ignored);
    Note(err, history.note);
  }
  // With results, the equally fair split the model finds closest comes first.
  const LoadedResults results = LoadGameResults(GameResultsPath());
  Note(err, results.note);
  std::shared_ptr<CategoryModels> models;
  if (!results.results.empty()) {
    models = std::make_shared<CategoryModels>(history.entries, results.results);
    session->SetFirstChoice(ClosestByModelChoice(models));
  }
  if (!session->HasPick()) {
    err << ToolMessage(session->Problem()) << '\n';
    return kExitFailure;
  }

  PickReport report;
  report.seed = number;
  report.ranking = &session->Ranking();
  report.picks = pick.best > 0 ? BestSplits(session->Ranking(), pick.best)
                               : std::vector<TeamPick>{session->Current()};
  // Each pick's chances by the learned ratings, as the window shows them.
  std::vector<std::string> chanceLines;
  if (models) {
    const CategoryRatings& model = models->Of(*category);
    report.draws = model.HasDraws();
    for (const TeamPick& shown : report.picks) {
      if (const std::optional<OutcomeChances> chances = PickChances(model, shown)) {
        report.chances.push_back(*chances);
        chanceLines.push_back("Chance to win: " + ChanceText(model, shown));
      }
    }
  }
  if (pick.keep) {
    // Kept before it is printed: a pick that could not be kept is not shown
    // as if it had been.
    Note(err, KeepPick(PickHistoryPath(), report.picks.front()).trimNote);
    report.kept = true;
  }

  if (options.format == OutputFormat::Json) {
    const QByteArray json = PickJson(report);
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
  } else {
    (void)out.Write(PicksText(report.picks, pick.best > 0, chanceLines));
  }
  if (!out.Flush()) {
    err << ToolMessage("cannot write the output") << '\n';
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace parivo
