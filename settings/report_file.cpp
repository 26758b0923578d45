/*
 * Turns the lines into one RTF document and writes it through QSaveFile, which replaces the target
 * only on commit, so a failed save throws Error and leaves an earlier report as it was.
 */
#include "settings/report_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include "core/error.h"
#include "core/rtf_document.h"
#include "settings/file_permissions.h"

namespace parivo {
namespace {

constexpr std::string_view kStreamFailedMessage = "Das Speichern des Streams ist mißlungen";

[[noreturn]] void ThrowCannotCreate(const QString& path) {
  throw Error("Datei " + path.toStdString() + " kann nicht erstellt werden");
}

}  // namespace

void SaveReport(const QString& path, const std::vector<std::string>& lines) {
  if (IsReadOnlyFile(QFileInfo(path))) ThrowCannotCreate(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) ThrowCannotCreate(path);
  const std::string document = RtfDocument(lines);
  // A short write skips commit() through the short-circuit, so a cut-off document never takes the
  // target's place.
  if (file.write(document.data(), static_cast<qint64>(document.size())) !=
          static_cast<qint64>(document.size()) ||
      !file.commit()) {
    file.cancelWriting();
    throw Error(std::string(kStreamFailedMessage));
  }
}

}  // namespace parivo
