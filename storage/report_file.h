// Saving a pane's lines as the report document.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace parivo {

// Writes RtfDocument(lines) to path through a temporary file beside it, so a
// failed or killed save, a full disk included, leaves no half-written report,
// keeps an existing file byte for byte and leaves no file at path where
// there was none. A FIFO or a device is written straight through. Throws
// Error "Datei <path> kann nicht erstellt werden (<why>)" when the file
// cannot be created (a missing folder, no right to write, a name the file
// system refuses, a FIFO nobody reads), "Das Speichern des Streams ist
// mißlungen (<path>: <why>)" when writing fails.
void SaveReport(const QString& path, const std::vector<std::string>& lines);

}  // namespace parivo
