// The files of a game night, in one place for the window and the text tool:
// the pick rules, the history of kept picks and the results of kept games.
#pragma once

#include <QString>

// LoadedGames, LoadKeptGames, ResultRecording.
#include "storage/result_files.h"

namespace parivo {

struct GameNightFiles {
  QString rules;    // the saved rules, read as a pick opens and written at every change
  QString history;  // the kept splits; keeping a pick appends, a result names one
  QString results;  // the kept games' results, appended to; a pick reads none when empty
};

// The user's files: PickRulesPath(), PickHistoryPath(), GameResultsPath().
GameNightFiles DefaultGameNightFiles();

// The history and the results of `files`, joined (LoadKeptGames).
LoadedGames LoadKeptGames(const GameNightFiles& files);

}  // namespace parivo
