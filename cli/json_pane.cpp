/*
 * Builds JSON out of a run's text lines by counting them. The opening lines give the header,
 * trigger the player list and start the document; after that each group of six lines becomes one
 * block, whose teams come from the shared table and not from the text. Clear comes before a run
 * and Finish after it. PlayerStatsJson stands apart and reads only the roster.
 */
#include "cli/json_pane.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <charconv>

#include "core/balance_search.h"
#include "play/qt_text.h"

namespace parivo {
namespace {

// A run's pane opens with its header, an empty line, the list of players
// and another empty line; then come blocks of six lines, the first naming
// the trial.
constexpr int32_t kHeaderLine = 0;
constexpr int32_t kPlayerListLine = 2;
constexpr int32_t kOpeningLines = 4;
constexpr int32_t kBlockLines = 6;
constexpr std::string_view kTrialPrefix = "Trial# ";

std::string Compact(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The trial number of a block's first line, "Trial# 487 - - - - - - - -".
int32_t TrialOf(std::string_view line) {
  // Stays 0 when the prefix is missing or no number follows it. from_chars stops at the first
  // character that is not a digit, so "487 - -" gives 487.
  int32_t trial = 0;
  if (line.substr(0, kTrialPrefix.size()) == kTrialPrefix) {
    const char* first = line.data() + kTrialPrefix.size();
    std::from_chars(first, line.data() + line.size(), trial);
  }
  return trial;
}

}  // namespace

JsonTeamsPane::JsonTeamsPane(OutputWriter& out, const PlayerTable& players, TeamsPane pane,
                             RatingCategory category)
    : out_(out), players_(players), pane_(pane), category_(category) {}

// The header and player texts may stay, since the next run's opening lines replace them before
// StartDocument reads them.
void JsonTeamsPane::Clear() {
  count_ = 0;
  firstBlock_ = true;
}

bool JsonTeamsPane::Add(std::string_view line) {
  if (out_.Failed()) return false;
  const int32_t index = count_++;
  if (index == kHeaderLine) header_.assign(line);
  if (index == kPlayerListLine) {
    // The table is ordered for the run by now; its records keep their
    // places until the run ends.
    playerList_ = QJsonArray();
    // playerJson_ shares the table's indices, so the table may hold at most kSlotCount records.
    for (size_t i = 0; i < players_.size(); ++i) {
      const tplayerstats& record = players_[i];
      playerJson_[i].clear();
      if (!record.active) continue;
      const QJsonObject player{{"name", Text(record.name)},
                               {"rating", record.rating},
                               {"grade", Text(GradeText(record.rating))}};
      playerList_.append(player);
      // Kept as text, so that a block only joins strings and need not build the same objects
      // again.
      playerJson_[i] = Compact(player);
    }
  }
  if (index == kOpeningLines - 1) StartDocument();
  if (index < kOpeningLines) return !out_.Failed();

  const int32_t blockLine = (index - kOpeningLines) % kBlockLines;
  if (blockLine == 0) {
    // The block writer writes while the table holds the assignment.
    block_ = "{\"trial\":" + std::to_string(TrialOf(line)) + ",\"teams\":[" +
             TeamJson("Team Alpha", kAlpha) + "," + TeamJson("Team Beta", kBeta) + "]}";
  } else if (blockLine == kBlockLines - 1) {
    (void)out_.Write(firstBlock_ ? "\n" : ",\n");
    (void)out_.Write(block_);
    firstBlock_ = false;
  }
  // The single results can be dropped above because the writer remembers a failure.
  return !out_.Failed();
}

// Closes the array and object StartDocument left open, so the four opening lines must have come
// first. Without blocks the array is simply empty.
bool JsonTeamsPane::Finish() { return out_.Write("\n]}\n"); }

void JsonTeamsPane::StartDocument() {
  std::string opening = Compact({{"pane", Text(PaneWord(pane_))},
                                 {"category", Text(CategoryWord(category_))},
                                 {"header", Text(header_)},
                                 {"players", playerList_}});
  // Relies on the compact form ending right at the brace, with no line break after it.
  opening.pop_back();  // the closing brace: the blocks follow
  opening += ",\"blocks\":[";
  (void)out_.Write(opening);
}

// The team name goes in unescaped, so it must hold no quotes or backslashes; player names were
// already escaped by Compact.
std::string JsonTeamsPane::TeamJson(std::string_view name, int32_t team) const {
  std::string json = "{\"name\":\"" + std::string(name) + "\",\"total\":" +
                     std::to_string(team == kAlpha ? AlphaTotal(players_) : BetaTotal(players_)) +
                     ",\"players\":[";
  bool first = true;
  for (size_t i = 0; i < players_.size(); ++i) {
    // Inactive records have an empty text, which would leave a stray comma.
    if (!players_[i].active || players_[i].team != team) continue;
    if (!first) json += ',';
    json += playerJson_[i];
    first = false;
  }
  return json + "]}";
}

QByteArray PlayerStatsJson(const Roster& roster) {
  QJsonArray players;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!roster.Active(slot)) continue;
    QJsonObject grades;
    for (RatingCategory category : {RatingCategory::Shooter, RatingCategory::Strategy})
      grades.insert(Text(CategoryWord(category)), Text(GradeText(roster.Rating(slot, category))));
    players.append(
        QJsonObject{{"slot", slot}, {"name", Text(roster.Name(slot))}, {"grades", grades}});
  }
  return QJsonDocument(QJsonObject{{"pane", "stats"}, {"players", players}})
      .toJson(QJsonDocument::Indented);
}

}  // namespace parivo
