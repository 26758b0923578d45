#include "storage/stale_save_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace parivo {
namespace {

constexpr qsizetype kPlaceholderLength = 6;

bool IsLetterOrDigit(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// "<fileName>." and six characters from the alphabet of Qt's temporary file
// names.
bool IsSaveFileName(const QString& candidate, const QString& fileName) {
  if (candidate.size() != fileName.size() + 1 + kPlaceholderLength) return false;
  if (!candidate.startsWith(fileName) || candidate[fileName.size()] != u'.') return false;
  for (qsizetype i = fileName.size() + 1; i < candidate.size(); ++i) {
    if (!IsLetterOrDigit(candidate[i])) return false;
  }
  return true;
}

}  // namespace

void RemoveStaleSaveFiles(const QString& path) {
  QFileInfo target(path);
  // A save through a symlink writes its temporary file beside the file the
  // link points to.
  if (target.isSymLink()) target = QFileInfo(target.canonicalFilePath());
  const QString fileName = target.fileName();
  if (fileName.isEmpty()) return;
  const QDir folder = target.absoluteDir();
  const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(
      -std::chrono::duration_cast<std::chrono::seconds>(kStaleSaveFileAge).count());
  const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (!IsSaveFileName(entry.fileName(), fileName)) continue;
    if (entry.lastModified().toUTC() >= staleBefore) continue;
    QFile::remove(entry.filePath());
  }
}

}  // namespace parivo
