/*
 * Carries out one command-line run from parsed options: it settles which settings file to read,
 * loads a roster from it, fills in-memory panes with statistics or balanced teams, and sends one
 * pane to a report file or to the given stream. An Error thrown on the way becomes a line on the
 * error stream and a failure code.
 */
#include "app/parivo_teams_run.h"

#include <QFile>
#include <QFileInfo>

#include "core/error.h"
#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "core/result_pane.h"
#include "settings/report_file.h"
#include "settings/settings_passes.h"

namespace parivo {
namespace {

class SilentProgress : public ProgressSink {
 public:
  void ShowProgress(std::string_view) override {}
};

}  // namespace

int RunTeams(const TeamsOptions& options, std::ostream& out, std::ostream& err) {
  QString settingsPath = DefaultSettingsPath();
  if (options.settingsPath) {
    settingsPath = QFile::decodeName(options.settingsPath->c_str());
    // Only the default file may be missing; a named one is a typo otherwise.
    if (!QFileInfo(settingsPath).isFile()) {
      err << "parivo-teams: settings file not found: " << *options.settingsPath << '\n';
      return kExitFailure;
    }
  }

  try {
    Roster roster;
    LoadSettings(roster, settingsPath);
    // Has to follow the load, so that a category named in the options has the last word.
    if (options.category) roster.SelectCategory(*options.category);

    BalancingState state;
    LineListPane equalPane;
    LineListPane semiEqualPane;
    if (options.pane == TeamsPane::Stats) {
      ShowPlayerStats(roster, equalPane);
    } else {
      SilentProgress progress;
      CreateFairTeams(roster, state, equalPane, semiEqualPane, progress);
    }
    // Statistics were put in equalPane too, so only SemiEqual needs the other pane.
    const LineListPane& chosen = options.pane == TeamsPane::SemiEqual ? semiEqualPane : equalPane;

    if (options.rtfPath) {
      SaveReport(QFile::decodeName(options.rtfPath->c_str()), chosen.Lines());
      return kExitSuccess;
    }
    out << chosen.Text();
    // Buffered text may fail only when pushed out, so the flush comes before the stream is tested.
    out.flush();
    if (!out) {
      err << "parivo-teams: cannot write the output\n";
      return kExitFailure;
    }
    return kExitSuccess;
  } catch (const Error& error) {
    err << error.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace parivo
