// Runs the tests with HOME, XDG_CONFIG_HOME and XDG_STATE_HOME (LOCALAPPDATA
// on Windows) in a temporary folder, so no test can read or write the real
// user's settings, pick rules or pick history.
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
  qputenv("LOCALAPPDATA", (home.path() + "/config").toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
