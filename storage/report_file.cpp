#include "storage/report_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/error.h"
#include "core/rtf_document.h"
#include "storage/file_permissions.h"

namespace parivo {
namespace {

constexpr std::string_view kStreamFailedMessage = "Das Speichern des Streams ist mißlungen";

[[noreturn]] void ThrowCannotCreate(const QString& path) {
  throw Error("Datei " + path.toStdString() + " kann nicht erstellt werden");
}

bool WriteAll(QFileDevice& file, const std::string& bytes) {
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size()) &&
         file.flush();
}

// A pipe or a device (such as /dev/stdout) is written straight through:
// renaming a temporary file over it would replace the device itself.
void WriteToSpecialFile(const QString& path, const std::string& document) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) ThrowCannotCreate(path);
  if (!WriteAll(file, document)) throw Error(std::string(kStreamFailedMessage));
}

}  // namespace

void SaveReport(const QString& path, const std::vector<std::string>& lines) {
  const QFileInfo target(path);
  if (IsReadOnlyFile(target)) ThrowCannotCreate(path);
  const std::string document = RtfDocument(lines);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    WriteToSpecialFile(path, document);
    return;
  }
  // The document goes to a temporary file beside the target that replaces
  // it only once complete, so a failure keeps an existing report intact.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) ThrowCannotCreate(path);
  if (!WriteAll(file, document) || !file.commit()) {
    file.cancelWriting();
    throw Error(std::string(kStreamFailedMessage));
  }
}

}  // namespace parivo
