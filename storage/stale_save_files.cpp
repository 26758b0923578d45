/*
 * Gives a save's temporary file a random name and later deletes leftover files that bear such a
 * name. Both sides build on the same infix and the same length of six, so what SaveFileName makes,
 * IsSaveFileName accepts; change one without the other and leftovers stay. Deleting needs the
 * name, the kind of file and the age to fit.
 */
#include "storage/stale_save_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace parivo {
namespace {

constexpr qsizetype kPlaceholderLength = 6;
constexpr QStringView kInfix = u".parivo-save-";
constexpr QStringView kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsLetterOrDigit(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// "<fileName>.parivo-save-" and six letters or digits.
bool IsSaveFileName(const QString& candidate, const QString& fileName) {
  // For "pvsetup.ini" this is 11 + 13 = 24, so a matching name has 30 characters. Checking the
  // length first keeps the slice below in range.
  const qsizetype prefix = fileName.size() + kInfix.size();
  if (candidate.size() != prefix + kPlaceholderLength) return false;
  if (!candidate.startsWith(fileName) ||
      QStringView(candidate).sliced(fileName.size(), kInfix.size()) != kInfix) {
    return false;
  }
  for (qsizetype i = prefix; i < candidate.size(); ++i) {
    if (!IsLetterOrDigit(candidate[i])) return false;
  }
  return true;
}

}  // namespace

QString SaveFileName(const QString& path) {
  QString name = path + kInfix.toString();
  for (qsizetype i = 0; i < kPlaceholderLength; ++i) {
    name += kAlphabet[QRandomGenerator::global()->bounded(static_cast<int>(kAlphabet.size()))];
  }
  return name;
}

void RemoveStaleSaveFiles(const QString& path) {
  QFileInfo target(path);
  // A save through a symlink writes its temporary file beside the file the
  // link points to.
  if (target.isSymLink()) target = QFileInfo(target.canonicalFilePath());
  const QString fileName = target.fileName();
  // A link whose target is gone has an empty canonical path and ends here.
  if (fileName.isEmpty()) return;
  const QDir folder = target.absoluteDir();
  const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(
      -std::chrono::duration_cast<std::chrono::seconds>(kStaleSaveFileAge).count());
  const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (!IsSaveFileName(entry.fileName(), fileName)) continue;
    // A file dated in the future stays too.
    if (entry.lastModified().toUTC() >= staleBefore) continue;
    QFile::remove(entry.filePath());
  }
}

}  // namespace parivo
