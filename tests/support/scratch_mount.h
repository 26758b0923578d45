// Real file system faults for tests: a small tmpfs that a test fills to the
// last page, and files bound onto paths inside it. Mounting needs root (or
// CAP_SYS_ADMIN) on Linux; where the system refuses, Problem() says why and
// the test skips. A mount goes away again with its object.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

#ifdef __linux__
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace parivo::testing {

#ifdef __linux__

class ScratchMount {
 public:
  ScratchMount() = default;
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  // Detached, so that the mount goes even while something still uses it.
  ~ScratchMount() {
    if (!target_.isEmpty()) ::umount2(target_.constData(), MNT_DETACH);
  }

  // A tmpfs of the given size on folder, which must exist.
  bool MountTmpfs(const QString& folder, qint64 bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    return Mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str());
  }

  // The file source seen at target as well (an existing file).
  bool BindFile(const QString& source, const QString& target) {
    return Mount(QFile::encodeName(source).constData(), target, nullptr, MS_BIND, nullptr);
  }

  // Makes a mounted tmpfs read-only: nothing in it can be created, renamed
  // or written any more, except through files bound onto paths inside it.
  bool MakeReadOnly() {
    if (::mount(nullptr, target_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
      return true;
    }
    problem_ = std::string("remount: ") + std::strerror(errno);
    return false;
  }

  const std::string& Problem() const { return problem_; }

  // Fills the file system holding folder with the file folder/filler until
  // no page is left, then gives back freeBytes (rounded up to whole pages).
  // Returns the bytes the file system then reports free, or -1.
  static qint64 FillLeaving(const QString& folder, qint64 freeBytes) {
    const QByteArray filler = QFile::encodeName(folder + "/filler");
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    const std::string page(4096, 'f');
    off_t size = 0;
    for (ssize_t written; (written = ::write(fd, page.data(), page.size())) > 0;) size += written;
    const off_t giveBack = static_cast<off_t>((freeBytes + 4095) / 4096 * 4096);
    const bool shrunk = ::ftruncate(fd, size > giveBack ? size - giveBack : 0) == 0;
    ::close(fd);
    return shrunk ? FreeBytes(folder) : -1;
  }

  static qint64 FreeBytes(const QString& folder) {
    struct statvfs status;
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0) return -1;
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
  }

 private:
  bool Mount(const char* source, const QString& target, const char* type, unsigned long flags,
             const char* options) {
    const QByteArray path = QFile::encodeName(target);
    if (::mount(source, path.constData(), type, flags, options) != 0) {
      problem_ = std::string("mount: ") + std::strerror(errno);
      return false;
    }
    target_ = path;
    return true;
  }

  QByteArray target_;
  std::string problem_;
};

#else  // no mounting for tests elsewhere: every fault test skips

class ScratchMount {
 public:
  bool MountTmpfs(const QString&, qint64) { return false; }
  bool BindFile(const QString&, const QString&) { return false; }
  bool MakeReadOnly() { return false; }
  const std::string& Problem() const { return problem_; }
  static qint64 FillLeaving(const QString&, qint64) { return -1; }
  static qint64 FreeBytes(const QString&) { return -1; }

 private:
  std::string problem_ = "tests mount file systems only on Linux";
};

#endif

}  // namespace parivo::testing
