// One program's turn at the pick history and the results file: keeps of
// picks and results recorded at once take turns, so that a trim never
// loses another's line and two results never both see one game waiting.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "storage/file_lock.h"

namespace parivo {

class HistoryTurn {
 public:
  // Waits for the turn: the lock on "<historyPath>.lock" (PickHistoryLockPath).
  // Where that file cannot be used (a FIFO or a device in its place, one
  // this user may not even read, a folder that takes no new file) the
  // history itself is locked instead, creating it empty as needed; every
  // program that meets the same lock file does the same, so they still
  // take turns. Held() is false when neither can be locked.
  explicit HistoryTurn(const QString& historyPath);
  HistoryTurn(const HistoryTurn&) = delete;
  HistoryTurn& operator=(const HistoryTurn&) = delete;

  bool Held() const;
  // The turn is on the lock file, so the history may be replaced (a trim);
  // a turn on the history itself would be lost to the renamed copy.
  bool MayReplaceHistory() const;
  // Why the lock file was not used and what to do about it, as one line;
  // empty when it was.
  const std::string& LockFileNote() const { return note_; }
  // Why no turn could be had, naming both files; empty when Held().
  std::string Problem() const;

 private:
  QString historyPath_;
  ExclusiveFileLock lockFile_;
  std::optional<ExclusiveFileLock> history_;
  std::string note_;
};

}  // namespace parivo
