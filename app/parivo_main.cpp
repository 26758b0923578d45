// Parivo: splits a circle of players into two teams of equal strength.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "ui/main_window/main_window.h"
#include "ui/parivo_application.h"
#include "ui/window_arguments.h"

int main(int argc, char** argv) {
  // --help and --version print and end before anything needs a screen.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<std::string> text = parivo::WindowArgumentsText(arguments)) {
#ifdef _WIN32
    // A program without a console of its own writes to its caller's.
    if (!::GetStdHandle(STD_OUTPUT_HANDLE) && ::AttachConsole(ATTACH_PARENT_PROCESS))
      (void)std::freopen("CONOUT$", "w", stdout);
#endif
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
  }
  parivo::ParivoApplication application(argc, argv);
  parivo::MainWindow window;
  window.show();  // loads the settings before the window is first drawn
  return application.exec();
}
