// Runs the window tests headless inside one QApplication.
#include <gtest/gtest.h>

#include "ui/parivo_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  parivo::ParivoApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
