/*
 * Turns the names, times and chances of kept games into display text, with both name functions
 * passing each name through ShownName.
 */
#include "play/game_texts.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>

#include "pick/pick_rules.h"

namespace parivo {

std::string TeamNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + ShownName(names[i]);
  return out;
}

std::string SideNames(const KeptSplit& split, size_t side) {
  const std::vector<std::string>& names = split.sides[side];
  const bool bySlot = HasSlotNumbers(split);
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    out += (i ? ", " : "") + ShownName(names[i]);
    if (!bySlot) continue;
    // Counted over both sides, so an Ann in slot 3 facing an Ann in slot 7 gives 2, and each is
    // shown with her number.
    int times = 0;
    for (const auto& players : split.sides)
      times += static_cast<int>(std::count(players.begin(), players.end(), names[i]));
    // Names and slot numbers of a side run in parallel, so i must index both.
    if (times > 1) out += " (#" + std::to_string(split.slotNumbers[side][i]) + ")";
  }
  return out;
}

std::string KeptTimeText(std::chrono::sys_seconds when) {
  return QDateTime::fromSecsSinceEpoch(when.time_since_epoch().count())
      .toLocalTime()
      .toString("yyyy-MM-dd HH:mm")
      .toStdString();
}

// Rounds to the nearest whole, so 0.906 gives "91 %" and 0.996 gives "100 %".
std::string PercentText(double chance) { return std::to_string(std::lround(chance * 100)) + " %"; }

}  // namespace parivo
