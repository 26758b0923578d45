// The panes of parivo-teams as JSON, for programs: the header, the list of
// players and every block as an object with its trial number, its teams
// and their totals.
#pragma once

#include <QByteArray>
#include <QJsonArray>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output_writer.h"
#include "cli/teams_options.h"
#include "core/result_pane.h"
#include "core/roster.h"
#include "core/working_table.h"

namespace parivo {

// Prints the EQUAL or SEMI-EQUAL pane of a run as one JSON document while
// the run writes it, one block a line:
//
//   {"category":"shooter","header":"Shooter-Teamplay Created EQUAL Teams, using Players:",
//    "pane":"equal","players":[{"grade":"1+","name":"Zed","rating":15},...],"blocks":[
//   {"trial":487,"teams":[{"name":"Team Alpha","players":[...],"total":43},{"name":"Team
//   Beta",...}]},
//   ...
//   ]}
//
// It takes the run's lines like any pane and reads who is in which team
// from the run's table while a block is being written, so the blocks are
// exactly those the text pane gets. Players are listed strongest first,
// with their rating and grade in the run's category. Once the output has
// failed it refuses every line.
class JsonTeamsPane : public ResultPane {
 public:
  JsonTeamsPane(OutputWriter& out, const PlayerTable& players, TeamsPane pane,
                RatingCategory category);

  void Clear() override;
  [[nodiscard]] bool Add(std::string_view line) override;
  void Refresh() override {}

  // Closes the document after the run.
  bool Finish();

 private:
  void StartDocument();
  std::string TeamJson(std::string_view name, int32_t team) const;

  OutputWriter& out_;
  const PlayerTable& players_;
  TeamsPane pane_;
  RatingCategory category_;
  int32_t count_ = 0;  // lines taken since the pane was cleared
  std::string header_;
  QJsonArray playerList_;
  std::array<std::string, kSlotCount> playerJson_;  // by table record; empty when inactive
  std::string block_;                               // the block being written
  bool firstBlock_ = true;
};

// The player stats as one JSON document: every active player in slot order
// with the two grades the stats pane shows.
//
//   {"pane": "stats", "players": [{"slot": 1, "name": "Kim",
//                                  "grades": {"shooter": "1", "strategy": "2-"}}, ...]}
QByteArray PlayerStatsJson(const Roster& roster);

}  // namespace parivo
