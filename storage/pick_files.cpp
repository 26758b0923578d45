#include "storage/pick_files.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <random>
#include <set>

#include "core/error.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"
#include "storage/history_turn.h"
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
  // A line that the newest bytes start inside was not read either: a line
  // that long is no line Parivo wrote, and the games before it are hidden.
  if (file.cutLine) ++history.damagedLines;
  loaded.entries = std::move(history.entries);
  loaded.note = DamagedHistoryNote(history.damagedLines);
  loaded.complete = history.damagedLines == 0;
  return loaded;
}

KeepStamps SystemKeepStamps() {
  return {[] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); },
          [] {
            // A mark drawn for every keep: two keeps of the same teams in one
            // second (a script, a bot) are two games.
            std::random_device device;
            return KeepMarkOf(device());
          }};
}

namespace {

// Makes the history's folder, or throws.
void MakeHistoryFolder(const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    throw Error("Cannot write the pick history " + Shown(path) + ": its folder cannot be created");
  }
}

// Waits for this program's turn at the history, or throws.
void NeedTurn(const QString& path, const HistoryTurn& turn) {
  if (!turn.Held())
    throw Error("Cannot write the pick history " + Shown(path) + ": " + turn.Problem());
}

// Appends the line and trims the history, during the turn. Every keep
// appends and trims in its turn: the trim renames a shortened copy over
// the history, and without turns a line that another program appended
// between the trim's reading and its rename would be lost. With them, a
// keep waits for the trim to end and then opens the history by its name
// anew, the renamed copy.
std::string AppendInTurn(const QString& path, const std::string& line, const HistoryTurn& turn) {
  if (const auto problem = AppendLineAtEnd(path, line)) {
    throw Error("Cannot write the pick history " + Shown(path) + ": " + *problem);
  }
  // The line is kept; trimming the oldest lines is housekeeping that the
  // next keep tries again if it fails now, but the user hears of it: a
  // history that is never trimmed grows without end.
  if (!turn.MayReplaceHistory()) return turn.LockFileNote();
  const auto untrimmed = [&](const std::string& why) {
    return "The pick was kept, but the pick history " + Shown(path) +
           " could not be trimmed to its newest " + std::to_string(kHistoryLineCap) +
           " lines: " + why;
  };
  const FileReading file = ReadRegularFile(path, static_cast<qint64>(kPickHistoryTrimReadCap));
  if (file.status == FileReading::Status::TooLarge)
    return untrimmed("it is larger than " + std::to_string(kPickHistoryTrimReadCap) + " bytes");
  if (file.status != FileReading::Status::Read) return untrimmed("it cannot be read back");
  const std::optional<std::string> trimmed = CapHistory(file.bytes);
  if (!trimmed) return {};
  std::string problem;
  if (ReplaceFile(path, *trimmed, &problem) != SaveOutcome::Saved) return untrimmed(problem);
  return {};
}

}  // namespace

std::string AppendPickHistory(const QString& path, const std::string& line) {
  MakeHistoryFolder(path);
  const HistoryTurn turn(path);
  NeedTurn(path, turn);
  return AppendInTurn(path, line, turn);
}

std::string KeepInPickHistory(const QString& path, KeptSplit& split, const KeepStamps& stamps) {
  MakeHistoryFolder(path);
  const HistoryTurn turn(path);
  NeedTurn(path, turn);
  // Stamped in the turn: a keep that waited for another is the newer one.
  split.when = stamps.now();
  std::set<std::string, std::less<>> ids;
  for (const KeptSplit& kept : LoadPickHistory(path).entries) ids.insert(kept.gameId);
  // A game id is short: two keeps of one second could share one, 1 in 16.8
  // million times. Another mark gives another id.
  constexpr int kMarkDraws = 1000;
  for (int draw = 0;; ++draw) {
    if (draw == kMarkDraws)
      throw Error("Cannot write the pick history " + Shown(path) +
                  ": no game id of its own could be made for the pick");
    split.keepMark = stamps.drawMark();
    SetLineAndGameId(split);
    if (!ids.contains(split.gameId)) break;
  }
  return AppendInTurn(path, split.line, turn);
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
