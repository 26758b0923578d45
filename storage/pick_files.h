// The two files of "Pick Teams": the history of kept splits (state, in
// $XDG_STATE_HOME/parivo/) and the saved rules (configuration, beside
// pvsetup.ini but a file of their own). Neither file is ever needed for a
// pick: one that is missing, damaged or unreadable is ignored with a note.
#pragma once

#include <QString>

#include <cstddef>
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
inline constexpr size_t kPickFileByteCap = size_t{4} * 1024 * 1024;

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

struct LoadedHistory {
  std::vector<KeptSplit> entries;  // oldest first
  std::string note;                // why some or all of the file was ignored; empty when none was
};

// Never fails: a missing file is an empty history; an unreadable one is
// empty with a note; damaged lines are skipped with a note. Of a file larger
// than kPickFileByteCap only the whole lines of its last kPickFileByteCap
// bytes are read.
LoadedHistory LoadPickHistory(const QString& path);

// Appends `line`, a history line with its line break (a kept split's line,
// SetLineAndGameId), to the history as it is (AppendLineAtEnd), so that two
// programs keeping picks at once never interleave their lines, creating the
// file and its folder as needed; then, if the file holds more than
// kHistoryLineCap lines, or more than kPickFileByteCap bytes, replaces it
// with its newest kHistoryLineCap lines (within kPickFileByteCap / 2 bytes
// for a file past the byte cap). Programs keeping at once take turns
// through a lock on "<path>.lock", so a trim never loses another's line.
// Throws Error when the line cannot be written; a failed write leaves no
// partial line. A trim that was due and failed (the lock file cannot be
// made, the history cannot be read back or replaced) leaves the history
// uncapped and is tried again by the next keep; the line returned says so,
// naming the file and why. Empty when nothing failed.
std::string AppendPickHistory(const QString& path, const std::string& line);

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
