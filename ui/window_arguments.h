// The window program's command line: --help and --version are answered
// in text, as parivo-teams answers them, and no window opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace parivo {

// The text to print for these arguments (the ones after the program's
// name), ending in a line break: the help for --help or -h, else the
// version for --version. Nothing for any other command line, which opens
// the window (Qt takes its own options, such as -platform, from there).
std::optional<std::string> WindowArgumentsText(const std::vector<std::string>& arguments);

// "parivo" and its version.
std::string WindowVersionText();

}  // namespace parivo
