/*
 * Gathers the storage paths in the struct's field order, and hands two of them on to the storage
 * loader.
 */
#include "play/game_night_files.h"

#include "storage/pick_files.h"

namespace parivo {

GameNightFiles DefaultGameNightFiles() {
  return {PickRulesPath(), PickHistoryPath(), GameResultsPath()};
}

LoadedGames LoadKeptGames(const GameNightFiles& files) {
  return LoadKeptGames(files.history, files.results);
}

}  // namespace parivo
