#include "cli/teams_run.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/json_pane.h"
#include "cli/pick_run.h"
#include "cli/results_run.h"
#include "cli/streaming_pane.h"
#include "cli/terminal_text.h"
#include "core/error.h"
#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "core/result_pane.h"
#include "play/report_saving.h"
#include "play/roster_file.h"

namespace parivo {
namespace {

constexpr std::string_view kCannotWriteOutput = "Cannot write the output";

// A named settings file must be there and readable; only the default file
// may be missing. Gives the problem, if any.
std::optional<std::string> ProblemWithSettingsFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return "Settings file not found";
  if (!info.isFile()) return "Settings file is not a file";
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "Settings file cannot be read";
  return std::nullopt;
}

// The run of the teams panes, or the player stats, into the two panes given.
void FillPanes(const Roster& roster, TeamsPane pane, ResultPane& equalPane,
               ResultPane& semiEqualPane) {
  if (pane == TeamsPane::Stats) {
    ShowPlayerStats(roster, equalPane);
  } else {
    BalancingState state;
    NoProgress progress;
    CreateFairTeams(roster, state, equalPane, semiEqualPane, progress);
  }
}

// The chosen pane as a whole, for the report document; the other pane
// keeps only what the run reads back.
void SaveChosenPane(const Roster& roster, TeamsPane pane, const QString& path) {
  LineListPane chosen;
  StreamingPane other;
  if (pane == TeamsPane::SemiEqual) {
    FillPanes(roster, pane, other, chosen);
  } else {
    FillPanes(roster, pane, chosen, other);
  }
  SaveReport(path, chosen.Lines());
}

// The chosen pane straight to out, line by line as the run writes it. The
// player stats are a few lines; they are made whole first, as the window
// makes them, and then printed.
void PrintChosenPane(const Roster& roster, TeamsPane pane, OutputWriter& out) {
  if (pane == TeamsPane::Stats) {
    LineListPane stats;
    ShowPlayerStats(roster, stats);
    for (int32_t i = 0; i < stats.Count(); ++i) {
      if (!out.WriteLine(stats.Line(i))) return;
    }
    return;
  }
  StreamingPane printed(&out);
  StreamingPane other;
  if (pane == TeamsPane::SemiEqual) {
    FillPanes(roster, pane, other, printed);
  } else {
    FillPanes(roster, pane, printed, other);
  }
}

// The chosen pane as one JSON document, streamed as the run writes it.
void PrintJsonPane(const Roster& roster, TeamsPane pane, OutputWriter& out) {
  if (pane == TeamsPane::Stats) {
    const QByteArray json = PlayerStatsJson(roster);
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
    return;
  }
  const std::optional<RatingCategory> category = roster.SelectedCategory();
  if (!category) throw Error(std::string(kNoCategoryMessage));
  BalancingState state;
  JsonTeamsPane printed(out, state.Players, pane, *category);
  StreamingPane other;
  NoProgress progress;
  if (pane == TeamsPane::SemiEqual) {
    CreateFairTeams(roster, state, other, printed, progress);
  } else {
    CreateFairTeams(roster, state, printed, other, progress);
  }
  (void)printed.Finish();
}

int Fail(std::ostream& err, std::string_view problem) {
  err << ToolMessage(problem) << '\n';
  return kExitFailure;
}

}  // namespace

int RunTeams(const TeamsOptions& options, OutputWriter& out, std::ostream& err) {
  QString settingsPath = DefaultSettingsPath();
  if (options.settingsPath) {
    const std::optional<QString> path = PathFromArgument(*options.settingsPath);
    const std::optional<std::string> problem =
        path ? ProblemWithSettingsFile(*path) : "Cannot use the file name";
    if (problem) return Fail(err, *problem + ": " + *options.settingsPath);
    settingsPath = *path;
  }
  std::optional<QString> rtfPath;
  if (options.rtfPath) {
    rtfPath = PathFromArgument(*options.rtfPath);
    if (!rtfPath) return Fail(err, "Cannot use the file name: " + *options.rtfPath);
  }

  try {
    Roster roster;
    // Before ratings are written into it, a settings file left cut off by
    // a save is put back as the window puts it back at its start.
    if (options.results.mode == ResultsOptions::Mode::Suggest && options.results.apply) {
      const std::string note =
          SaveRecoveryNote(settingsPath, RestoreInterruptedSettingsSave(settingsPath));
      if (!note.empty()) err << ToolMessage(note) << '\n';
    }
    if (const std::optional<std::string> problem = LoadSettings(roster, settingsPath)) {
      // A file asked for by name must be used; the default one may be
      // anything, and the run goes on with the built-in roster.
      if (options.settingsPath) {
        return Fail(err, "Settings file not read (" + *problem + "): " + *options.settingsPath);
      }
      err << ToolMessage(SettingsNotReadNote(settingsPath, *problem)) << '\n';
    }
    if (options.category) roster.SelectCategory(*options.category);
    if (options.pick.enabled) return RunPick(options, roster, out, err);
    if (options.results.mode != ResultsOptions::Mode::None)
      return RunResults(options, roster, settingsPath, out, err);
    if (rtfPath) {
      SaveChosenPane(roster, options.pane, *rtfPath);
      return kExitSuccess;
    }
    if (options.format == OutputFormat::Json) {
      PrintJsonPane(roster, options.pane, out);
    } else {
      PrintChosenPane(roster, options.pane, out);
    }
    return out.Flush() ? kExitSuccess : Fail(err, kCannotWriteOutput);
  } catch (const std::exception& failure) {
    err << FailureLine(failure) << '\n';
    return kExitFailure;
  }
}

int PrintTeamsText(std::string_view text, OutputWriter& out, std::ostream& err) {
  return out.Write(text) && out.Flush() ? kExitSuccess : Fail(err, kCannotWriteOutput);
}

std::string FailureLine(const std::exception& failure) {
  const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
  return ToolMessage(outOfMemory ? "Out of memory" : failure.what());
}

}  // namespace parivo
