#include "cli/teams_run.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "core/fair_teams.h"
#include "core/player_stats.h"
#include "core/result_pane.h"
#include "storage/report_file.h"
#include "storage/settings_passes.h"

namespace parivo {
namespace {

class SilentProgress : public ProgressSink {
 public:
  void ShowProgress(std::string_view) override {}
};

// The path as Qt names the file, or nothing when the bytes do not survive
// the trip (a name that is not valid in the locale's encoding): then Qt
// would open some other file.
std::optional<QString> PathFromArgument(const std::string& argument) {
  const QString path = QFile::decodeName(argument.c_str());
  if (QFile::encodeName(path) != QByteArray::fromStdString(argument)) return std::nullopt;
  return path;
}

// A named settings file must be there and readable; only the default file
// may be missing. Gives the problem, if any.
std::optional<std::string> ProblemWithSettingsFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return "settings file not found";
  if (!info.isFile()) return "settings file is not a file";
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "settings file cannot be read";
  return std::nullopt;
}

}  // namespace

int RunTeams(const TeamsOptions& options, std::ostream& out, std::ostream& err) {
  QString settingsPath = DefaultSettingsPath();
  if (options.settingsPath) {
    const std::optional<QString> path = PathFromArgument(*options.settingsPath);
    const std::optional<std::string> problem =
        path ? ProblemWithSettingsFile(*path) : "cannot use the file name";
    if (problem) {
      err << "parivo-teams: " << *problem << ": " << *options.settingsPath << '\n';
      return kExitFailure;
    }
    settingsPath = *path;
  }
  std::optional<QString> rtfPath;
  if (options.rtfPath) {
    rtfPath = PathFromArgument(*options.rtfPath);
    if (!rtfPath) {
      err << "parivo-teams: cannot use the file name: " << *options.rtfPath << '\n';
      return kExitFailure;
    }
  }

  try {
    Roster roster;
    LoadSettings(roster, settingsPath);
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
    const LineListPane& chosen = options.pane == TeamsPane::SemiEqual ? semiEqualPane : equalPane;

    if (rtfPath) {
      SaveReport(*rtfPath, chosen.Lines());
      return kExitSuccess;
    }
    out << chosen.Text();
    out.flush();
    if (!out) {
      err << "parivo-teams: cannot write the output\n";
      return kExitFailure;
    }
    return kExitSuccess;
  } catch (const std::bad_alloc&) {
    err << "parivo-teams: out of memory\n";
    return kExitFailure;
  } catch (const std::exception& error) {  // Error included: its text as it stands
    err << "parivo-teams: " << error.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace parivo
