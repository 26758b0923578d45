// Turns that programs take, one at a time, through a lock the system holds
// on a small lock file.
#pragma once

#include <QString>

#include <string>

namespace parivo {

// Waits for and takes the exclusive lock on the file at lockPath, creating
// it (empty) as needed; released when this goes out of scope or the
// program ends in any way, a kill included. The lock file is never renamed
// or removed, so every program locks the same file. A lock file that this
// user may only read (made by another user) is locked all the same. Held()
// is false when the file cannot be created or opened, or is no regular
// file.
class ExclusiveFileLock {
 public:
  // Where the lock lies, where that matters (Windows, whose locks hold off
  // reads and writes of their bytes): on a lock file of its own, its first
  // byte; on a file that is read and written meanwhile, a byte far beyond
  // any real end of it.
  enum class Spot { FirstByte, BeyondTheEnd };

  explicit ExclusiveFileLock(const QString& lockPath, Spot spot = Spot::FirstByte);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  bool Held() const { return held_; }
  // Why the lock is not held ("Read-only file system"); empty when it is.
  const std::string& Problem() const { return problem_; }

 private:
#ifdef Q_OS_WIN
  void* handle_;
  Spot spot_;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
  std::string problem_;
};

}  // namespace parivo
