#include "storage/user_folders.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace parivo {
namespace {

#ifdef Q_OS_WIN
// %LOCALAPPDATA%, read from the environment first so that, as the XDG
// variables do elsewhere, it can be pointed at another folder (the tests
// do); otherwise the folder Windows itself names.
QString LocalAppData() {
  const QString value = qEnvironmentVariable("LOCALAPPDATA");
  if (QDir::isAbsolutePath(value)) return QDir::fromNativeSeparators(value);
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
#else
// An XDG base folder: the variable's value when it is an absolute path,
// otherwise the given folder under the home folder.
QString XdgFolder(const char* variable, const char* underHome) {
  QString value = qEnvironmentVariable(variable);
  if (QDir::isAbsolutePath(value)) return value;
  return QDir::homePath() + "/" + underHome;
}
#endif

}  // namespace

QString UserConfigFolder() {
#if defined(Q_OS_WIN)
  return LocalAppData() + "/parivo";
#elif defined(Q_OS_DARWIN)
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/parivo";
#else
  return XdgFolder("XDG_CONFIG_HOME", ".config") + "/parivo";
#endif
}

QString UserStateFolder() {
#ifdef Q_OS_WIN
  return LocalAppData() + "/parivo";
#else
  return XdgFolder("XDG_STATE_HOME", ".local/state") + "/parivo";
#endif
}

}  // namespace parivo
