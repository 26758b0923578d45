// "View Player Stats": one line per active slot with its Shooter and
// Strategy grades.
#pragma once

#include <string>
#include <string_view>

#include "core/result_pane.h"
#include "core/roster.h"

namespace parivo {

inline constexpr std::string_view kPaneRefusedMessage = "Fehler bei Einfügen von RichEdit-Zeile";

// name, " [", Shooter grade, "|", Strategy grade, "] "
std::string PlayerStatsLine(const Roster& roster, int slot);

// Replaces the pane's lines with the stats of the active slots, in slot
// order. Throws Error with kPaneRefusedMessage when the pane refuses a line;
// the lines added before it stay.
void ShowPlayerStats(const Roster& roster, ResultPane& pane);

}  // namespace parivo
