// Adding one line at the end of a file that other programs may be adding
// lines to at the same time.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace parivo {

// Appends the line (which ends in its own line break) with one write that
// the system places at the end as one piece, creating the file if needed.
// A file whose last line has no line break (edited by hand, or cut by a full
// disk) gets one first, so the new line is not glued to it. Returns why it
// failed: the file cannot be opened, is not a regular file, or the write
// failed or was cut short (a cut-short line is taken off again where no
// other program wrote after it).
std::optional<std::string> AppendLineAtEnd(const QString& path, const std::string& line);

}  // namespace parivo
