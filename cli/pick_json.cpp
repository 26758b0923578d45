/*
 * Turns a PickReport into a JSON document: PickJson walks the picks in order, has TeamJson
 * describe both sides of each, and adds the chances found at the same index. The ranking supplies
 * the category, the fairness key and the number of splits. The report only points to it, so it
 * must be set and still alive during the call.
 */
#include "cli/pick_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "cli/teams_options.h"
#include "pick/pick_text.h"
#include "play/qt_text.h"

namespace parivo {
namespace {

QJsonObject TeamJson(std::string_view name, const PickedTeam& team) {
  QJsonObject totals;
  // The category's enum value serves as the index, so the enum's order must match that of
  // team.totals.
  for (RatingCategory category : kAllCategories)
    totals.insert(Text(CategoryWord(category)), team.totals[static_cast<size_t>(category)]);
  QJsonArray players;
  for (const PickedPlayer& player : team.players) {
    players.append(QJsonObject{{"slot", player.slot},
                               {"name", Text(player.name)},
                               {"rating", player.rating},
                               {"grade", Text(player.grade)}});
  }
  return {{"name", Text(name)},
          {"headCount", team.HeadCount()},
          {"totals", totals},
          {"players", players}};
}

}  // namespace

QByteArray PickJson(const PickReport& report) {
  QJsonArray picks;
  for (size_t i = 0; i < report.picks.size(); ++i) {
    const TeamPick& pick = report.picks[i];
    // Not const, because "decidedBy" and "chances" are inserted below only where they apply.
    // QJsonObject sorts its keys, so the order of insertion does not show in the output.
    QJsonObject object{
        {"rank", static_cast<qint64>(pick.rank) + 1},
        {"equallyFair", pick.equallyFair},
        {"amongEquallyFair", pick.amongEqual + 1},
        {"standing", Text(StandingText(pick))},
        {"recent", pick.recent},
        // How much less fair than the best in the category played, and
        // whether that was taken to stay fresh (the fairest all recent).
        {"gapAboveBest", pick.GapAboveBest()},
        {"lessFairToStayFresh", pick.staysFresh},
        {"teams", QJsonArray{TeamJson("Team Alpha", pick.alpha), TeamJson("Team Beta", pick.beta)}},
    };
    // Who chose the first split among the equally fair ones, when the
    // learned ratings had a say.
    if (pick.chosenBy != FirstChosenBy::Ranking)
      object.insert("decidedBy", pick.chosenBy == FirstChosenBy::Closest ? "results" : "teammates");
    // A pick beyond the end of chances gets no "chances" key at all, rather than zeros that would
    // read as real odds.
    if (i < report.chances.size()) {
      const OutcomeChances& c = report.chances[i];
      QJsonObject chances{{"alpha", c.alpha}, {"beta", c.beta}};
      if (report.draws) chances.insert("draw", c.draw);
      object.insert("chances", chances);
    }
    picks.append(object);
  }
  // The casts are needed because QJsonValue has no constructor for unsigned 64-bit integers.
  const QJsonObject document{
      {"category", Text(CategoryWord(report.ranking->category))},
      {"fairIn", Text(FairInKey(report.ranking->fairIn))},
      {"seed", static_cast<qint64>(report.pickNumber)},
      {"splits", static_cast<qint64>(report.ranking->splits.size())},
      {"kept", report.kept},
      {"picks", picks},
  };
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

}  // namespace parivo
