#include "storage/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/regular_file.h"
#include "storage/stale_save_files.h"

#ifdef Q_OS_WIN
#include <windows.h>
// windows.h names its own ReplaceFile (a macro for ReplaceFileW), which
// would rename ours here and leave every caller without it.
#undef ReplaceFile
#else
#include <cstdio>

#include <unistd.h>
#endif

namespace parivo {

bool WriteWhole(QFileDevice& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return file.flush() && file.error() == QFileDevice::NoError;
}

bool SyncToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
  return ::fsync(file.handle()) == 0;
#else
  return file.flush();
#endif
}

QString ThroughSymlinks(const QString& path) {
  QFileInfo file(path);
  for (int depth = 0; depth < 64 && file.isSymLink(); ++depth) {
    file.setFile(file.symLinkTarget());
  }
  return file.isSymLink() ? path : file.filePath();
}

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kEveryone = kOwnerOnly | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther;

// Creates a new file beside target under a name only a save makes
// (SaveFileName), opened for writing unbuffered, trying other names while
// the one drawn is taken.
bool CreateSaveFile(QFile& file, const QString& target, QFileDevice::Permissions permissions) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = SaveFileName(target);
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions)) {
      return true;
    }
    if (!QFileInfo::exists(name)) return false;
  }
  return false;
}

// Puts the file from over target in one step: target is either the old
// file or the new one, whatever happens.
bool RenameOver(const QString& from, const QString& target) {
#ifdef Q_OS_WIN
  const QString source = QDir::toNativeSeparators(from);
  const QString destination = QDir::toNativeSeparators(target);
  return ::MoveFileExW(reinterpret_cast<const wchar_t*>(source.utf16()),
                       reinterpret_cast<const wchar_t*>(destination.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) == 0;
#endif
}

}  // namespace

SaveOutcome ReplaceFile(const QString& path, std::string_view bytes, std::string* problem) {
  const auto fail = [problem](SaveOutcome outcome, const std::string& why) {
    if (problem) *problem = why;
    return outcome;
  };
  const QString target = ThroughSymlinks(path);
  const QFileInfo existing(target);
  if (existing.isDir()) return fail(SaveOutcome::CannotCreate, "it is a folder");
  if (existing.exists() && !existing.isWritable())
    return fail(SaveOutcome::CannotCreate, "the file may not be written");
  // Until it has the old file's permissions, the temporary file is the
  // owner's alone; a new file gets the usual ones.
  const bool replacing = existing.exists();
  QFile file;
  if (!CreateSaveFile(file, target, replacing ? kOwnerOnly : kEveryone)) {
    return fail(SaveOutcome::CannotCreate,
                "no new file can be made in its folder (" + file.errorString().toStdString() + ")");
  }
  const QString temporary = file.fileName();
  const auto cancel = [&] {
    // The system's word for it where there is one (a full disk says so).
    std::string why =
        file.error() != QFileDevice::NoError ? file.errorString().toStdString() : std::string();
    if (why.empty() || why == "Unknown error")
      why = "not all of it could be written (is the disk full?)";
    file.close();
    QFile::remove(temporary);  // the old file stays
    return fail(SaveOutcome::WriteFailed, why);
  };
  if (!WriteWhole(file, bytes) || !SyncToDisk(file)) return cancel();
  if (replacing && !file.setPermissions(existing.permissions())) return cancel();
  file.close();
  if (file.error() != QFileDevice::NoError) return cancel();
  if (!RenameOver(temporary, target)) {
    QFile::remove(temporary);
    return fail(SaveOutcome::WriteFailed, "the new file cannot take its place");
  }
  RemoveStaleSaveFiles(path);
  return SaveOutcome::Saved;
}

SaveOutcome WriteSpecialFile(const QString& path, std::string_view bytes) {
  QFile file;
  if (!OpenSpecialFileForWriting(file, path)) return SaveOutcome::CannotCreate;
  return WriteWhole(file, bytes) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

}  // namespace parivo
