// Parivo: splits a circle of players into two teams of equal strength.
#include "ui/main_window.h"
#include "ui/parivo_application.h"

int main(int argc, char** argv) {
  parivo::ParivoApplication application(argc, argv);
  parivo::MainWindow window;
  window.show();  // loads the settings before the window is first drawn
  return application.exec();
}
