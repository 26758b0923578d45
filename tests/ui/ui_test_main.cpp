// Runs the window tests headless inside one QApplication, with HOME and
// XDG_CONFIG_HOME in a temporary folder: Qt's file dialog keeps its history
// in the user's configuration folder, and no test may write there.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/parivo_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  parivo::ParivoApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
