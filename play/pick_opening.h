// Opening a pick: the files "Pick Teams" and parivo-teams --pick read before
// they show a split, in one place.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.h"
#include "pick/pick_rules.h"
#include "pick/pick_session.h"
#include "pick/rules_document.h"
#include "play/game_night_files.h"
#include "results/rating_model.h"

namespace parivo {

// What a pick does with a player past games cannot tell apart.
inline constexpr std::string_view kUnclearInPickNote = "the chance to win uses the typed ratings";

struct OpenedPick {
  std::optional<PickSession> session;      // always set
  std::shared_ptr<CategoryModels> models;  // never null; without results HasResults() is false
  // Why some or all of a file was ignored; each empty when none was.
  std::string rulesNote;
  std::string historyNote;
  std::string resultsNote;
  // With results, the active players past games cannot tell apart, whom
  // the chance to win counts at their typed ratings (kUnclearInPickNote).
  std::string playersNote;

  // The notes that are not empty: the rules, the history, the results,
  // the players.
  std::vector<std::string> Notes() const;
};

// Reads the saved rules, the history and the results, and makes the
// session of `category` with them: with results, the learned ratings have
// their say among the equally fair splits (ByModelChoice). `adjust` may
// change the saved rules for this pick only; they are never saved from
// here. Never fails: a file that cannot be read is left out with a note.
OpenedPick OpenPick(const GameNightFiles& files, const Roster& roster, RatingCategory category,
                    uint64_t pickNumber, const std::function<void(RulesDocument&)>& adjust = {});

// The same with rules given for this pick in place of the saved ones; the
// rules file is not read.
OpenedPick OpenPick(const GameNightFiles& files, const Roster& roster, RatingCategory category,
                    uint64_t pickNumber, PickRules rules);

}  // namespace parivo
