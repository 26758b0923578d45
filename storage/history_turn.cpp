/*
 * Takes the turn in the constructor, which waits on the separate lock file first and turns to the
 * history itself only when that one cannot be held. The other methods just read the state of these
 * two locks, which are released with the object.
 */
#include "storage/history_turn.h"

#include <QDir>
#include <QFileInfo>

#include "storage/pick_files.h"

namespace parivo {
namespace {

std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// What to do about a lock file that cannot be used: one that is there is
// Parivo's own and holds nothing, so removing it is always safe.
std::string Fix(const QString& lockPath) {
  // exists() follows symlinks and is false for a dangling one, so isSymLink() is needed to find
  // that too.
  return QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink()
             ? "; remove it"
             : "; let this user make files in " + Shown(QFileInfo(lockPath).absolutePath());
}

}  // namespace

HistoryTurn::HistoryTurn(const QString& historyPath)
    : historyPath_(historyPath), lockFile_(PickHistoryLockPath(historyPath)) {
  if (lockFile_.Held()) return;
  const QString lockPath = PickHistoryLockPath(historyPath);
  // Set only on this path, so an empty history_ means the lock file is held. The far byte keeps
  // the history readable and writable on Windows meanwhile.
  history_.emplace(historyPath, ExclusiveFileLock::Spot::BeyondTheEnd);
  note_ = "The lock file " + Shown(lockPath) + " cannot be used (" + lockFile_.Problem() + ")" +
          Fix(lockPath);
  if (history_->Held())
    note_ +=
        ". Until then programs take turns through the pick history itself, which is not "
        "trimmed meanwhile";
}

bool HistoryTurn::Held() const { return lockFile_.Held() || (history_ && history_->Held()); }

bool HistoryTurn::MayReplaceHistory() const { return lockFile_.Held(); }

std::string HistoryTurn::Problem() const {
  if (Held()) return {};
  return "neither the lock file " + Shown(PickHistoryLockPath(historyPath_)) + " (" +
         lockFile_.Problem() + ") nor the pick history itself (" +
         (history_ ? history_->Problem() : std::string()) + ") can be locked" +
         Fix(PickHistoryLockPath(historyPath_));
}

}  // namespace parivo
