#include "ui/icons.h"

#include <QDir>

namespace parivo {
namespace {

#ifdef Q_OS_WIN
// The Windows build has no SVG support: its resources hold each icon as
// PNGs rendered at build time, one per size, in a folder of their own.
QIcon RenderedIcon(const QString& name) {
  QIcon icon;
  const QDir folder(QStringLiteral(":/icons/") + name);
  for (const QString& file : folder.entryList(QDir::Files)) icon.addFile(folder.filePath(file));
  return icon;
}
#endif

}  // namespace

QIcon ApplicationIcon() {
#ifdef Q_OS_WIN
  return RenderedIcon(QStringLiteral("parivo"));
#else
  return QIcon(QStringLiteral(":/icons/parivo.svg"));
#endif
}

QIcon SavePicture() {
#ifdef Q_OS_WIN
  return RenderedIcon(QStringLiteral("save"));
#else
  return QIcon(QStringLiteral(":/icons/save.svg"));
#endif
}

}  // namespace parivo
