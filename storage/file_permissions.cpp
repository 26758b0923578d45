/*
 * Counts an existing file as read-only when no write bit is set or this user cannot write it.
 */
#include "storage/file_permissions.h"

namespace parivo {

bool IsReadOnlyFile(const QFileInfo& file) {
  if (!file.exists() || file.isDir()) return false;
  const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return !(file.permissions() & writeBits) || !file.isWritable();
}

}  // namespace parivo
