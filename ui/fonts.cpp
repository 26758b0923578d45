#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace parivo {
namespace {

constexpr int kPointSize = 8;

#ifdef Q_OS_WIN
// The system's fixed font, or, where it is missing (a system with only the
// fonts a headless run brings), the first fixed-pitch family there is.
QFont FixedPitchStandIn() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(kPointSize);
  if (QFontInfo(font).fixedPitch()) return font;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(family)) return QFont(family, kPointSize);
  }
  return font;
}
#endif

}  // namespace

QFont FamilyOrStandIn(const QString& family, const QFont& standIn) {
  if (!QFontDatabase::hasFamily(family)) return standIn;
  QFont font(family);
  font.setPointSize(standIn.pointSize());
  return font;
}

QFont ControlFont() {
  QFont font = QGuiApplication::font();
  font.setPointSize(kPointSize);
#ifdef Q_OS_WIN
  return FamilyOrStandIn(QStringLiteral("MS Sans Serif"), font);
#else
  return font;
#endif
}

QFont PaneFont() {
#ifdef Q_OS_WIN
  return FamilyOrStandIn(QStringLiteral("Fixedsys"), FixedPitchStandIn());
#else
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(kPointSize);
  return font;
#endif
}

}  // namespace parivo
