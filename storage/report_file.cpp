#include "storage/report_file.h"

#include <QFile>
#include <QFileInfo>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"

namespace parivo {
namespace {

constexpr std::string_view kStreamFailedMessage = "Das Speichern des Streams ist mißlungen";

[[noreturn]] void ThrowCannotCreate(const QString& path) {
  throw Error("Datei " + path.toStdString() + " kann nicht erstellt werden");
}

void ThrowOnFailure(SaveOutcome outcome, const QString& path) {
  if (outcome == SaveOutcome::CannotCreate) ThrowCannotCreate(path);
  if (outcome == SaveOutcome::WriteFailed) throw Error(std::string(kStreamFailedMessage));
}

}  // namespace

void SaveReport(const QString& path, const std::vector<std::string>& lines) {
  const QFileInfo target(path);
  if (IsReadOnlyFile(target)) ThrowCannotCreate(path);
  const std::string document = RtfDocument(lines);
  // A pipe or a device (such as /dev/stdout) is written straight through:
  // renaming a temporary file over it would replace the device itself.
  if (target.exists() && !target.isFile() && !target.isDir()) {
    ThrowOnFailure(WriteSpecialFile(path, document), path);
    return;
  }
  // A new file is created first, empty, so that a name the file system
  // refuses (too long, empty, in a missing folder) is told apart from a
  // write that fails; the temporary file's name is only tried at the end.
  if (path.isEmpty()) ThrowCannotCreate(path);
  const bool created = !target.exists() && !target.isSymLink();
  if (created && !QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    ThrowCannotCreate(path);
  }
  // The document then goes to a temporary file beside the target that
  // replaces it only once complete, so a failure keeps an existing report.
  const SaveOutcome outcome = ReplaceFile(path, document);
  if (outcome != SaveOutcome::Saved && created) QFile::remove(path);
  ThrowOnFailure(outcome, path);
}

}  // namespace parivo
