// Renders the window after "Create Fair Teams" on the default roster into
// the PNG named on the command line. Settings come from a temporary folder.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "ui/main_window/main_window.h"
#include "ui/parivo_application.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  qputenv("LOCALAPPDATA", configHome.path().toLocal8Bit());  // Windows's name for it
  parivo::ParivoApplication application(argc, argv);
  parivo::MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
  QTest::qWait(50);
  const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
  window.hide();
  return saved ? 0 : 1;
}
