// Text from outside the program (names from the settings file, option
// values, file names) made harmless for a terminal: no control character
// reaches it raw, so a name cannot move the cursor, change colours, break a
// message into two lines or send the terminal a command.
#pragma once

#include <string>
#include <string_view>

namespace parivo {

// Every control character written out as an escape: "\n", "\r", "\t" for
// those three, "\x1b" for other C0 controls and DEL, "\u009b" for a C1
// control, "\u202e" for a bidirectional control (U+202A to U+202E, U+2066
// to U+2069), "\xff" for a byte that is not part of valid UTF-8. A backslash
// stays as it is (Windows paths read as written). The tool's messages pass
// through this, so each is one line on any terminal or in any log.
std::string ShownText(std::string_view text);

// What begins every line the tool writes to standard error.
inline constexpr std::string_view kToolMessagePrefix = "parivo-teams: ";

// One line of the tool on standard error, without its "\n": the prefix and
// ShownText(text).
std::string ToolMessage(std::string_view text);

// As ShownText, but line breaks stay: the printed pane on a terminal.
std::string TerminalText(std::string_view text);

// A JSON document for a terminal: DEL and the C1 controls, which JSON may
// hold raw inside strings, become \u escapes, so the document means the same.
// The other controls are escaped by the JSON writer already.
std::string TerminalJson(std::string_view json);

}  // namespace parivo
