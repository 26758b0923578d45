// The per-user folders Parivo keeps its files in.
#pragma once

#include <QString>

namespace parivo {

// Settings and pick rules: $XDG_CONFIG_HOME/parivo, or ~/.config/parivo when
// the variable is unset, empty or relative (the XDG rules say to ignore
// it then). On Windows %LOCALAPPDATA%\parivo; elsewhere the platform's own
// per-user configuration folder.
QString UserConfigFolder();

// The pick history: $XDG_STATE_HOME/parivo, or ~/.local/state/parivo when
// the variable is unset, empty or relative. On Windows %LOCALAPPDATA%\parivo.
QString UserStateFolder();

}  // namespace parivo
