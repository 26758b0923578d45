#include "storage/report_file.h"

#include <QFileInfo>

#include "core/error.h"
#include "formats/rtf_document.h"
#include "storage/file_permissions.h"
#include "storage/file_replacement.h"

namespace parivo {
namespace {

constexpr std::string_view kStreamFailedMessage = "Das Speichern des Streams ist mißlungen";

// The messages' words are fixed; why, and for a failed write the file,
// follow them.
[[noreturn]] void ThrowCannotCreate(const QString& path, const std::string& reason) {
  throw Error("Datei " + path.toStdString() + " kann nicht erstellt werden (" + reason + ")");
}

void ThrowOnFailure(SaveOutcome outcome, const QString& path, const std::string& reason) {
  if (outcome == SaveOutcome::CannotCreate) ThrowCannotCreate(path, reason);
  if (outcome == SaveOutcome::WriteFailed)
    throw Error(std::string(kStreamFailedMessage) + " (" + path.toStdString() + ": " + reason +
                ")");
}

}  // namespace

void SaveReport(const QString& path, const std::vector<std::string>& lines) {
  const QFileInfo target(path);
  if (IsReadOnlyFile(target)) ThrowCannotCreate(path, "the file is read-only");
  const std::string document = RtfDocument(lines);
  // A pipe or a device (such as /dev/stdout) is written straight through:
  // renaming a temporary file over it would replace the device itself.
  if (target.exists() && !target.isFile() && !target.isDir()) {
    const SaveOutcome outcome = WriteSpecialFile(path, document);
    ThrowOnFailure(outcome, path,
                   outcome == SaveOutcome::CannotCreate
                       ? "it cannot be opened for writing, or nothing reads from it"
                       : "not all of it could be written");
    return;
  }
  if (path.isEmpty()) ThrowCannotCreate(path, "the name is empty");
  // The document goes to a temporary file beside the target that takes its
  // name only once complete: a failure, or a kill, keeps an existing report
  // and leaves no file of that name where there was none. A name the file
  // system refuses, or a missing folder, fails when the temporary file is
  // made, before anything is written.
  std::string problem;
  const SaveOutcome outcome = ReplaceFile(path, document, &problem);
  ThrowOnFailure(outcome, path, problem);
}

}  // namespace parivo
