#include "storage/file_replacement.h"

#include <QFile>
#include <QSaveFile>

#include "storage/regular_file.h"
#include "storage/stale_save_files.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace parivo {
namespace {

// Every byte, checking each write: a short write or an error (ENOSPC, EIO)
// ends the save.
bool WriteEvery(QFileDevice& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return file.flush() && file.error() == QFileDevice::NoError;
}

// Asks the system to put the file's data on the disk; a delayed write error
// (a full disk on a network file system, an I/O error) shows up here.
bool SyncToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
  return ::fsync(file.handle()) == 0;
#else
  return file.flush();
#endif
}

// The file from its start holds exactly bytes: written over, cut to their
// length, synced and read back.
bool Overwrite(QFile& file, std::string_view bytes) {
  if (!file.seek(0) || !WriteEvery(file, bytes)) return false;
  if (!file.resize(static_cast<qint64>(bytes.size())) || !SyncToDisk(file)) return false;
  if (!file.seek(0)) return false;
  const QByteArray readBack = file.read(static_cast<qint64>(bytes.size()) + 1);
  return std::string_view(readBack.constData(), static_cast<size_t>(readBack.size())) == bytes;
}

}  // namespace

SaveOutcome ReplaceFile(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  // Unbuffered, so that every write reaches the system and its error is
  // seen here, not lost in a buffer flushed by the commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return SaveOutcome::CannotCreate;
  if (!WriteEvery(file, bytes) || !SyncToDisk(file) || file.error() != QFileDevice::NoError) {
    file.cancelWriting();  // the temporary file goes, the old file stays
    return SaveOutcome::WriteFailed;
  }
  if (!file.commit()) return SaveOutcome::WriteFailed;
  RemoveStaleSaveFiles(path);
  return SaveOutcome::Saved;
}

SaveOutcome WriteFileInPlace(const QString& path, std::string_view oldBytes,
                             std::string_view newBytes) {
  QFile file;
  if (!OpenRegularFile(file, path, QIODevice::ReadWrite)) return SaveOutcome::CannotCreate;
  // Putting "the old content" back is only right if it is still the content.
  const QByteArray current = file.read(static_cast<qint64>(oldBytes.size()) + 1);
  if (std::string_view(current.constData(), static_cast<size_t>(current.size())) != oldBytes) {
    return SaveOutcome::WriteFailed;
  }
  if (Overwrite(file, newBytes)) return SaveOutcome::Saved;
  // The old text fits in the room it took before, so on most file systems
  // this works even on a full disk.
  Overwrite(file, oldBytes);
  return SaveOutcome::WriteFailed;
}

SaveOutcome WriteSpecialFile(const QString& path, std::string_view bytes) {
  QFile file;
  if (!OpenSpecialFileForWriting(file, path)) return SaveOutcome::CannotCreate;
  return WriteEvery(file, bytes) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

}  // namespace parivo
