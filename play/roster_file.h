// The roster's settings file, pvsetup.ini, as the window and the text tool
// use it: its path, the load at the start (after putting back a save that
// was cut off), the save, the window's save over what was changed in the
// file meanwhile, and the lock by which the tool knows a window has it
// open. The front ends reach the file only through here; storage/ keeps
// how each is done.
#pragma once

// DefaultSettingsPath, LoadSettings, SaveSettings, SaveRatings,
// RestoreInterruptedSettingsSave (with SaveRecovery), SaveRecoveryNote,
// SettingsNotReadNote.
#include "storage/settings_passes.h"
// RosterMerge (with RosterItem), SaveSettingsOverChanges, TakeRoster.
#include "storage/settings_merge.h"
// SettingsPresence, SettingsOpenInWindow.
#include "storage/settings_presence.h"
