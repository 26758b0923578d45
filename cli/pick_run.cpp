/*
 * Runs one pick from start to exit code. The rules come from the command line or from the saved
 * file, OpenPick builds the session and the rating models from them, and a PickReport collects
 * what is to be shown. Notes go to err on the way without stopping the run. The optional store
 * into the history comes before the output, and a failed flush is the last thing that can change
 * the exit code.
 */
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
#include "play/pick_keeping.h"
#include "play/pick_opening.h"
#include "results/pick_chances.h"
#include "results/rating_model.h"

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
  // Both OpenPick calls and the chances below dereference category, so a roster without one must
  // leave here.
  if (!category) {
    err << ToolMessage(kNoCategoryMessage) << '\n';
    return kExitFailure;
  }

  // One number serves both the opening and the report, so a drawn number is reported in the same
  // way as a given one.
  const uint64_t pickNumber = pick.pickNumber ? *pick.pickNumber : DrawPickNumber();
  const GameNightFiles files = DefaultGameNightFiles();
  std::optional<OpenedPick> opened;
  if (pick.HasRules()) {
    auto rules = RulesFromOptions(pick, roster);
    if (const auto* problem = std::get_if<std::string>(&rules)) {
      err << UsageErrorLine(*problem) << '\n';
      return kExitUsage;
    }
    opened.emplace(
        OpenPick(files, roster, *category, pickNumber, std::move(std::get<PickRules>(rules))));
  } else {
    // The saved rules; one that names a player who cannot take part is
    // left out with a note. The options change them for this pick only:
    // never saved.
    opened.emplace(OpenPick(files, roster, *category, pickNumber, [&pick](RulesDocument& rules) {
      // Only the options that were given are set. With --sizes alone, the saved fair-in choice
      // stays in force.
      if (pick.sizes) rules.SetSizes(*pick.sizes);
      if (pick.fairIn) rules.SetFairIn(*pick.fairIn);
    }));
    Note(err, opened->rulesNote);
    for (const std::string& ignored : opened->session->IgnoredRuleTexts()) Note(err, ignored);
  }
  Note(err, opened->historyNote);
  Note(err, opened->resultsNote);
  Note(err, opened->playersNote);
  // Both names are references into opened, which must therefore outlive all use of them.
  std::optional<PickSession>& session = opened->session;
  const std::shared_ptr<CategoryModels>& models = opened->models;
  if (!session->HasPick()) {
    err << ToolMessage(session->Problem()) << '\n';
    return kExitFailure;
  }

  PickReport report;
  report.pickNumber = pickNumber;
  // The report holds a pointer to the session's ranking, not a ranking of its own, so opened has
  // to stay alive until the report is printed.
  report.ranking = &session->Ranking();
  // A best of 0 means that no list was asked for, and the session's current pick becomes the only
  // entry.
  report.picks = pick.best > 0 ? BestSplits(session->Ranking(), pick.best)
                               : std::vector<TeamPick>{session->Current()};
  // Each pick's chances by the learned ratings, as the window shows them.
  std::vector<std::string> chanceLines;
  if (models->HasResults()) {
    const CategoryRatings& model = models->Of(*category);
    report.draws = model.HasDraws();
    for (const TeamPick& shown : report.picks) {
      if (const std::optional<OutcomeChances> chances = PickChances(model, shown)) {
        report.chances.push_back(*chances);
        chanceLines.push_back("Chance to win: " + ChanceText(model, shown));
      }
    }
  }
  // Only the first split is kept. With --best 3 and --keep, three splits are printed and one
  // enters the history.
  if (pick.keep) {
    // Kept before it is printed: a pick that could not be kept is not shown
    // as if it had been.
    Note(err, KeepPick(files.history, report.picks.front()).trimNote);
    report.kept = true;
  }

  if (options.format == OutputFormat::Json) {
    const QByteArray json = PickJson(report);
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
  } else {
    (void)out.Write(PicksText(report.picks, pick.best > 0, chanceLines));
  }
  // Failure here comes after KeepPick, so with --keep the pick is already in the history although
  // the exit code reports a failure.
  if (!out.Flush()) {
    err << ToolMessage("Cannot write the output") << '\n';
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace parivo
