#include "storage/result_files.h"

#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "storage/line_append.h"
#include "storage/pick_files.h"
#include "storage/user_folders.h"

namespace parivo {

QString GameResultsPath() {
  return UserStateFolder() + "/" + QString::fromUtf8(kGameResultsFileName);
}

LoadedResults LoadGameResults(const QString& path) {
  const PickFileText file = ReadPickFile(path);
  LoadedResults loaded;
  if (file.state == PickFileState::Unreadable) {
    loaded.note = "The results file " + QDir::toNativeSeparators(path).toStdString() +
                  " cannot be read (" + file.problem + "); ignored";
    return loaded;
  }
  ResultsText read = ParseResults(file.text);
  loaded.results = std::move(read.results);
  loaded.note = DamagedResultsNote(read.damagedLines);
  return loaded;
}

void AppendGameResult(const QString& path, const GameResult& result) {
  const std::string shown = QDir::toNativeSeparators(path).toStdString();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw Error("Cannot write the results file " + shown + ": its folder cannot be created");
  if (const auto problem = AppendLineAtEnd(path, ResultLine(result)))
    throw Error("Cannot write the results file " + shown + ": " + *problem);
}

LoadedGames LoadKeptGames(const QString& historyPath, const QString& resultsPath) {
  LoadedGames loaded;
  LoadedHistory history = LoadPickHistory(historyPath);
  LoadedResults results = LoadGameResults(resultsPath);
  loaded.history = std::move(history.entries);
  loaded.results = std::move(results.results);
  for (std::string* note : {&history.note, &results.note})
    if (!note->empty()) loaded.notes.push_back(std::move(*note));
  loaded.games = ListGames(loaded.history, loaded.results);
  return loaded;
}

}  // namespace parivo
