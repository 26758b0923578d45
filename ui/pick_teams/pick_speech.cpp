/*
 * Joins both teams' names and the totals gap in the pick's category into one spoken line.
 */
#include "ui/pick_teams/pick_speech.h"

#include <QStringList>

#include "pick/pick_text.h"
#include "play/qt_text.h"

namespace parivo {
namespace {

QString Names(const PickedTeam& team) {
  QStringList shown;
  for (const PickedPlayer& player : team.players) shown << Text(player.name);
  return shown.join(", ");
}

}  // namespace

QString SpokenSplit(const TeamPick& pick) {
  const auto c = static_cast<size_t>(pick.category);
  // Negative when Beta leads: 40 against 43 gives -3, passed on as 3, so the leader goes unsaid.
  const int32_t gap = pick.alpha.totals[c] - pick.beta.totals[c];
  return "Team Alpha: " + Names(pick.alpha) + "; Team Beta: " + Names(pick.beta) + "; " +
         Text(GapWord(gap < 0 ? -gap : gap)) + " in " + Text(CategoryCaption(pick.category));
}

}  // namespace parivo
