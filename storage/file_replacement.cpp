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

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kEveryone = kOwnerOnly | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther;

// The file a save of path writes: the end of a chain of symlinks, so that
// the link stays a link; path itself when the chain has no end.
QString ThroughSymlinks(const QString& path) {
  QFileInfo file(path);
  for (int depth = 0; depth < 64 && file.isSymLink(); ++depth) {
    file.setFile(file.symLinkTarget());
  }
  return file.isSymLink() ? path : file.filePath();
}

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

SaveOutcome ReplaceFile(const QString& path, std::string_view bytes) {
  const QString target = ThroughSymlinks(path);
  const QFileInfo existing(target);
  if (existing.isDir() || (existing.exists() && !existing.isWritable())) {
    return SaveOutcome::CannotCreate;
  }
  // Until it has the old file's permissions, the temporary file is the
  // owner's alone; a new file gets the usual ones.
  const bool replacing = existing.exists();
  QFile file;
  if (!CreateSaveFile(file, target, replacing ? kOwnerOnly : kEveryone)) {
    return SaveOutcome::CannotCreate;
  }
  const QString temporary = file.fileName();
  const auto cancel = [&] {
    file.close();
    QFile::remove(temporary);  // the old file stays
    return SaveOutcome::WriteFailed;
  };
  if (!WriteWhole(file, bytes) || !SyncToDisk(file)) return cancel();
  if (replacing && !file.setPermissions(existing.permissions())) return cancel();
  file.close();
  if (file.error() != QFileDevice::NoError || !RenameOver(temporary, target)) {
    QFile::remove(temporary);
    return SaveOutcome::WriteFailed;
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
