#include "storage/pick_files.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <string_view>

#include "core/error.h"
#include "storage/file_lock.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"
#include "storage/line_append.h"
#include "storage/regular_file.h"
#include "storage/user_folders.h"

namespace parivo {
namespace {

std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

}  // namespace

QString PickHistoryPath() {
  return UserStateFolder() + "/" + QString::fromUtf8(kPickHistoryFileName);
}

QString PickHistoryLockPath(const QString& historyPath) { return historyPath + ".lock"; }

QString PickRulesPath() { return UserConfigFolder() + "/" + QString::fromUtf8(kPickRulesFileName); }

PickFileText ReadCappedFile(const QString& path, size_t maxBytes) {
  const FileReading reading = ReadRegularFile(path, static_cast<qint64>(maxBytes));
  switch (reading.status) {
    case FileReading::Status::Read:
      return {PickFileState::Read, reading.bytes, {}};
    case FileReading::Status::Missing:
      return {PickFileState::Missing, {}, {}};
    case FileReading::Status::TooLarge:
      return {PickFileState::Unreadable, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
    case FileReading::Status::NotRegularFile:
      return {PickFileState::Unreadable, {}, "not a regular file"};
    case FileReading::Status::Unreadable:
      break;
  }
  return {PickFileState::Unreadable, {}, "it cannot be opened or read"};
}

LoadedHistory LoadPickHistory(const QString& path) {
  // Only the newest splits matter to a pick, so a history that grew past
  // the cap (very long names, or lines added by hand) is read from its end.
  const FileTail file = ReadRegularFileTail(path, static_cast<qint64>(kPickFileByteCap));
  LoadedHistory loaded;
  if (file.status == FileReading::Status::NotRegularFile ||
      file.status == FileReading::Status::Unreadable) {
    const std::string problem = file.status == FileReading::Status::NotRegularFile
                                    ? "not a regular file"
                                    : "it cannot be opened or read";
    loaded.note = "The pick history " + Shown(path) + " cannot be read (" + problem + "); ignored";
    return loaded;
  }
  HistoryText history = ParseHistory(file.bytes);
  loaded.entries = std::move(history.entries);
  loaded.note = DamagedHistoryNote(history.damagedLines);
  return loaded;
}

namespace {

// What the history should hold instead of what it holds now, if anything:
// the newest kHistoryLineCap lines, and of a file larger than the read cap
// only its newest lines within half that cap, so that a history of long
// lines is trimmed once in many keeps rather than at every keep.
std::optional<std::string> TrimmedHistory(const FileTail& tail) {
  if (tail.whole) return CapHistory(tail.bytes);
  std::string_view text = tail.bytes;
  const size_t room = kPickFileByteCap / 2;
  if (text.size() > room) {
    const size_t lineEnd = text.find('\n', text.size() - room - 1);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
  }
  return CapHistory(text).value_or(std::string(text));
}

}  // namespace

std::string AppendPickHistory(const QString& path, const std::string& line) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    throw Error("Cannot write the pick history " + Shown(path) + ": its folder cannot be created");
  }
  // Every keep appends and trims while it holds the lock on a file beside
  // the history that is never renamed. The trim renames a shortened copy
  // over the history; without the lock a line that another program
  // appended between the trim's reading and its rename would be lost.
  // With the lock, a keep waits for the trim to end and then opens the
  // history by its name anew, the renamed copy. Programs that cannot take
  // the lock (its file cannot be made) still append whole lines but never
  // trim, so nothing of theirs is lost either.
  const ExclusiveFileLock lock(PickHistoryLockPath(path));
  if (const auto problem = AppendLineAtEnd(path, line)) {
    throw Error("Cannot write the pick history " + Shown(path) + ": " + *problem);
  }
  // The line is kept; trimming the oldest lines is housekeeping that the
  // next keep tries again if it fails now, but the user hears of it: a
  // history that is never trimmed grows without end.
  const auto untrimmed = [&](const std::string& why) {
    return "The pick was kept, but the pick history " + Shown(path) +
           " could not be trimmed to its newest " + std::to_string(kHistoryLineCap) +
           " lines: " + why;
  };
  const FileTail file = ReadRegularFileTail(path, static_cast<qint64>(kPickFileByteCap));
  if (file.status != FileReading::Status::Read) return untrimmed("it cannot be read back");
  const std::optional<std::string> trimmed = TrimmedHistory(file);
  if (!trimmed) return {};
  if (!lock.Held())
    return untrimmed("the lock file " + Shown(PickHistoryLockPath(path)) + " cannot be used (" +
                     lock.Problem() + ")");
  std::string problem;
  if (ReplaceFile(path, *trimmed, &problem) != SaveOutcome::Saved) return untrimmed(problem);
  return {};
}

LoadedRules LoadPickRules(const QString& path) {
  const PickFileText file = ReadCappedFile(path);
  LoadedRules loaded;
  if (file.state == PickFileState::Unreadable) {
    loaded.note = "The pick rules file " + Shown(path) + " cannot be read (" + file.problem +
                  "); no saved rules apply";
    loaded.document = RulesDocument::NotReadWhole(file.problem);
    return loaded;
  }
  if (!file.text.empty()) loaded.document = RulesDocument::Parse(file.text);
  loaded.rules = loaded.document.Rules();
  loaded.note = DamagedRulesNote(loaded.document.DamagedLines());
  return loaded;
}

namespace {

[[noreturn]] void FailToSaveRules(const QString& path, const std::string& reason) {
  throw Error("Cannot save the pick rules to " + Shown(path) + ": " + reason);
}

void WriteRulesText(const QString& path, const std::string& text) {
  const auto fail = [&](const std::string& reason) { FailToSaveRules(path, reason); };
  const QFileInfo target(path);
  // Replacing a FIFO or a device by a renamed temporary file would destroy it.
  if (target.exists() && !target.isFile()) fail("not a regular file");
  if (IsReadOnlyFile(target)) fail("the file is read-only");
  // A file the next read would refuse is as good as lost.
  if (text.size() > kPickFileByteCap)
    fail("it would be larger than " + std::to_string(kPickFileByteCap) +
         " bytes, more than is read back");
  if (!QDir().mkpath(target.absolutePath())) fail("its folder cannot be created");
  std::string problem;
  if (ReplaceFile(path, text, &problem) != SaveOutcome::Saved) fail(problem);
}

}  // namespace

void SavePickRules(const QString& path, const NamedRules& rules) {
  WriteRulesText(path, RulesFileText(rules));
}

void SavePickRules(const QString& path, const RulesDocument& rules) {
  // Writing what little was read would throw away what the file holds.
  if (!rules.HoldsWholeFile())
    FailToSaveRules(
        path, "the file could not be read whole (" + rules.Problem() + "), so it is left as it is");
  WriteRulesText(path, rules.Text());
}

}  // namespace parivo
