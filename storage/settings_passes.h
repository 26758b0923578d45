// Loading the roster from pvsetup.ini at the first show and saving it at
// every close request.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"
#include "storage/in_place_save.h"

namespace parivo {

// $XDG_CONFIG_HOME/parivo/pvsetup.ini (~/.config/parivo/pvsetup.ini when
// XDG_CONFIG_HOME is unset, empty or relative); on Windows
// %LOCALAPPDATA%\parivo\pvsetup.ini; elsewhere the platform's own
// per-user configuration folder.
QString DefaultSettingsPath();

// Reads the file once. Never fails: a missing or unreadable file, key or
// number leaves the roster item as it was. A file that is there but cannot
// be read whole (larger than 16 MB, endless, a FIFO) counts as missing; the
// result then says why, e.g. "larger than 16 MB", for the caller to show
// (SettingsNotReadNote). Prints nothing, and creates no file and no folder.
std::optional<std::string> LoadSettings(Roster& roster, const QString& path);

// Puts back the text of the settings file from before an in-place save
// that was killed midway (RestoreInterruptedSave). The window does this at
// its start, the text tool before it writes ratings.
SaveRecovery RestoreInterruptedSettingsSave(const QString& path);

// What RestoreInterruptedSettingsSave did to the file at path, as one
// line; empty when nothing was cut off.
std::string SaveRecoveryNote(const QString& path, const SaveRecovery& recovery);

// One line saying that the settings file at path was not read and why.
std::string SettingsNotReadNote(const QString& path, const std::string& reason);

// Writes all 83 keys, replacing the file once and atomically. Throws Error
// "nach pvsetup.ini kann nicht geschrieben werden", followed by the path and
// why in brackets, and leaves the file byte
// for byte as it was when it cannot be written, a full disk included, or
// when the file there could not be read whole, and when the new file would
// be larger than the next start reads (kMaxSettingsFileBytes).
void SaveSettings(const Roster& roster, const QString& path);

// Writes only the roster's ratings of these rating numbers (1..48), each
// to its key, through the same single replacement as SaveSettings: every
// other byte of the file stays as it is. Throws Error as SaveSettings does.
void SaveRatings(const Roster& roster, const std::vector<int>& ratingNumbers, const QString& path);

}  // namespace parivo
