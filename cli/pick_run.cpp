#include "cli/pick_run.h"

#include <chrono>
#include <string>
#include <variant>

#include "cli/pick_json.h"
#include "cli/pick_players.h"
#include "cli/terminal_text.h"
#include "core/error.h"
#include "core/fair_teams.h"
#include "pick/pick_text.h"
#include "pick/split_picker.h"
#include "storage/pick_files.h"

namespace parivo {
namespace {

constexpr std::string_view kPrefix = "parivo-teams: ";

void Note(std::ostream& err, std::string_view note) {
  if (!note.empty()) err << kPrefix << ShownText(note) << '\n';
}

// The saved rules by slot, leaving out (with a note) those that name a
// player who cannot take part.
PickRules SavedRules(const Roster& roster, std::ostream& err) {
  const LoadedRules loaded = LoadPickRules(PickRulesPath());
  Note(err, loaded.note);
  ResolvedRules resolved = ResolveRules(loaded.rules, roster);
  for (const IgnoredRule& ignored : resolved.ignored)
    Note(err, IgnoredRuleText(loaded.rules, ignored));
  return std::move(resolved.rules);
}

std::string PicksText(const std::vector<TeamPick>& picks, bool numbered) {
  std::string text;
  for (size_t i = 0; i < picks.size(); ++i) {
    if (numbered)
      text += (i == 0 ? "" : "\n") + std::string("Split ") + std::to_string(i + 1) + ":\n";
    text += PickText(picks[i]);
  }
  return text;
}

}  // namespace

int RunPick(const TeamsOptions& options, const Roster& roster, OutputWriter& out,
            std::ostream& err) {
  const PickOptions& pick = options.pick;
  const std::optional<RatingCategory> category = roster.SelectedCategory();
  if (!category) {
    err << kPrefix << kNoCategoryMessage << '\n';
    return kExitFailure;
  }

  PickRequest request;
  request.players = ActivePickPlayers(roster);
  request.category = *category;
  if (pick.HasRules()) {
    auto rules = RulesFromOptions(pick, roster);
    if (const auto* problem = std::get_if<std::string>(&rules)) {
      err << UsageErrorLine(*problem) << '\n';
      return kExitUsage;
    }
    request.rules = std::move(std::get<PickRules>(rules));
  } else {
    request.rules = SavedRules(roster, err);
    if (pick.sizes) request.rules.sizes = *pick.sizes;
  }
  const LoadedHistory history = LoadPickHistory(PickHistoryPath());
  Note(err, history.note);
  request.recent = RecentSplits(history.entries);

  PickReport report;
  report.seed = pick.seed ? *pick.seed : DrawSeed();
  const SplitRanking ranking = RankSplits(request, report.seed);
  report.ranking = &ranking;
  report.picks =
      pick.best > 0 ? BestSplits(ranking, pick.best) : std::vector<TeamPick>{PickAt(ranking, 0)};
  if (pick.keep) {
    // Kept before it is printed: a pick that could not be kept is not shown
    // as if it had been.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    AppendPickHistory(PickHistoryPath(), KeptSplitOf(report.picks.front(), now));
    report.kept = true;
  }

  if (options.format == OutputFormat::Json) {
    const QByteArray json = PickJson(report);
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
  } else {
    (void)out.Write(PicksText(report.picks, pick.best > 0));
  }
  if (!out.Flush()) {
    err << kPrefix << "cannot write the output\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace parivo
