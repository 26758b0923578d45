// The two files of "Pick Teams": the history of kept splits (state, in
// $XDG_STATE_HOME/parivo/) and the saved rules (configuration, beside
// pvsetup.ini but a file of their own). Neither file is ever needed for a
// pick: one that is missing, damaged or unreadable is ignored with a note.
#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "pick/pick_history.h"
#include "pick/pick_rules.h"
#include "pick/rules_document.h"

namespace parivo {

// The most read of either file. The rules file is small; a larger one was
// not written by Parivo and reads as unreadable. The history keeps at most
// 1,000 lines, but names can be long: of a history larger than this only
// the newest lines within it are read.
inline constexpr size_t kPickFileByteCap = kHistoryByteCap;

// $XDG_STATE_HOME/parivo/pickhistory.txt, ~/.local/state/parivo/ when the
// variable is unset, empty or relative; on Windows in the local
// application data folder.
QString PickHistoryPath();

// $XDG_CONFIG_HOME/parivo/pickrules.ini, ~/.config/parivo/ when the
// variable is unset, empty or relative; on Windows in the configuration
// folder that also holds pvsetup.ini.
QString PickRulesPath();

enum class PickFileState {
  Missing,     // no file at the path: nothing kept yet
  Read,        // the text is the whole file
  Unreadable,  // not a regular file, larger than the cap, or a read failed
};

struct PickFileText {
  PickFileState state = PickFileState::Missing;
  std::string text;
  std::string problem;  // Unreadable only: why, e.g. "not a regular file"
};

// Reads a whole file of at most maxBytes without ever blocking: a FIFO, a
// device, a folder or a file that grows past the cap reads as Unreadable.
PickFileText ReadCappedFile(const QString& path, size_t maxBytes = kPickFileByteCap);

// The most of the history a trim reads: a larger one is never trimmed.
inline constexpr size_t kPickHistoryTrimReadCap = size_t{64} * 1024 * 1024;

struct LoadedHistory {
  std::vector<KeptSplit> entries;  // oldest first
  std::string note;                // why some or all of the file was ignored; empty when none was
  // Every line of the file was read: none was damaged or left out.
  bool complete = false;
};

// Never fails: a missing file is an empty history; an unreadable one is
// empty with a note; damaged lines are skipped with a note. Of a file larger
// than kPickFileByteCap only the whole lines of its last kPickFileByteCap
// bytes are read; a line that those bytes start inside counts as damaged.
LoadedHistory LoadPickHistory(const QString& path);

// Appends `line`, a history line with its line break, to the history as it
// is (AppendLineAtEnd), so that two programs keeping picks at once never
// interleave their lines, creating the file and its folder as needed; then
// trims the file to its newest kHistoryLineCap games (CapHistory: never a
// game for the sake of a line that cannot be read). Programs keeping at
// once take turns (HistoryTurn), so a trim never loses another's line.
// Throws Error when the line cannot be written, a failed write leaving no
// partial line, and when no turn can be had. A trim that was due and
// failed (the history cannot be read back or replaced, or the turn is not
// on the lock file) leaves the history uncapped and is tried again by the
// next keep; the line returned says so, naming the file and why, as it
// says why the lock file could not be used. Empty when nothing failed.
std::string AppendPickHistory(const QString& path, const std::string& line);

// What a keep is stamped with: the time, and the word that makes its game
// id its own. Tests set their own.
struct KeepStamps {
  std::function<std::chrono::sys_seconds()> now;
  std::function<std::string()> drawMark;  // a new keep mark at every call
};

// The system clock to the second, and keep marks drawn at random.
KeepStamps SystemKeepStamps();

// Keeps `split` as AppendPickHistory keeps a line, after stamping it once
// this program has its turn: the time now (so the file's lines are in the
// order they were kept, and the last line is the newest game) and a keep
// mark drawn until the game id is one no game of the history has. Sets
// split.when, keepMark, line and gameId. Returns and throws as
// AppendPickHistory does.
std::string KeepInPickHistory(const QString& path, KeptSplit& split,
                              const KeepStamps& stamps = SystemKeepStamps());

// "<historyPath>.lock": the file whose lock programs writing the history,
// or recording results against it, take in turn.
QString PickHistoryLockPath(const QString& historyPath);

struct LoadedRules {
  NamedRules rules;
  // The whole file, to edit and save back: for a missing or empty file the
  // text of a new one; for a file that could not be read, one that is
  // never saved over it (RulesDocument::NotReadWhole).
  RulesDocument document;
  std::string note;  // why some or all of the file was ignored; empty when none was
};

// Never fails: a missing file gives no rules; an unreadable one no rules
// and a note; damaged lines are skipped with a note.
LoadedRules LoadPickRules(const QString& path);

// Replaces the rules file with RulesFileText(rules) through a temporary
// file (ReplaceFile), creating the folder as needed. Throws Error, leaving the file as it
// was, when it cannot be written or is not a regular file.
void SavePickRules(const QString& path, const NamedRules& rules);

// The same with the document's text, which keeps every line of the file
// it was read from. A document of a file that could not be read whole is
// never written: that throws Error and leaves the file as it is.
void SavePickRules(const QString& path, const RulesDocument& rules);

}  // namespace parivo
