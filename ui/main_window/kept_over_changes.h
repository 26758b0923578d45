// What the window says when it closes over changes made to pvsetup.ini
// elsewhere while it was open, and both changed the same item.
#pragma once

#include <QString>

#include "play/roster_file.h"

namespace parivo {

// Empty when there was no such item; else one paragraph naming each item
// by its player ("Kim, Team Shooter: 1+ kept"), in the file's key order.
QString KeptOverChangesText(const RosterMerge& merge, const QString& settingsPath);

}  // namespace parivo
