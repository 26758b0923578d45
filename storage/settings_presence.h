// How the text tool knows that a window has the roster open: the window
// holds a shared lock on a small file beside pvsetup.ini for as long as it
// is open, and the tool tries for an exclusive one without waiting.
#pragma once

#include <QString>

namespace parivo {

// "<settings path>.lock": an empty file, made by the first window that
// opens and never removed.
QString SettingsPresencePath(const QString& settingsPath);

// The window's shared lock, held until this goes out of scope or the
// program ends in any way. Never blocks: Held() is false when the lock
// file cannot be made or opened (a folder that does not exist yet), is no
// regular file, or is locked exclusively at the moment.
class SettingsPresence {
 public:
  explicit SettingsPresence(const QString& settingsPath);
  ~SettingsPresence();
  SettingsPresence(const SettingsPresence&) = delete;
  SettingsPresence& operator=(const SettingsPresence&) = delete;

  bool Held() const { return held_; }

 private:
#ifdef Q_OS_WIN
  void* handle_;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

// True while a window holds its SettingsPresence for the settings file at
// settingsPath. Creates no file and never blocks.
bool SettingsOpenInWindow(const QString& settingsPath);

}  // namespace parivo
