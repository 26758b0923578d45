// Loading the roster from pvsetup.ini at the first show and saving it at
// every close request.
#pragma once

#include <QString>

#include "core/roster.h"

namespace parivo {

// $XDG_CONFIG_HOME/parivo/pvsetup.ini (~/.config/parivo/pvsetup.ini), or the
// platform's own per-user configuration folder.
QString DefaultSettingsPath();

// Never fails: a missing or unreadable file, key or number leaves the roster
// item as it was. Creates no file and no folder.
void LoadSettings(Roster& roster, const QString& path);

// Writes all 83 keys, replacing the file once and atomically. Throws Error
// "nach pvsetup.ini kann nicht geschrieben werden" and leaves the file as it
// was when it cannot be written.
void SaveSettings(const Roster& roster, const QString& path);

}  // namespace parivo
