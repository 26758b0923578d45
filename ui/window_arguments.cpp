/*
 * Picks the reply to the command line by searching the whole argument list, and leaves printing to
 * the caller.
 */
#include "ui/window_arguments.h"

#include <algorithm>

namespace parivo {
namespace {

constexpr std::string_view kHelp =
    "Usage: parivo [--help | --version]\n"
    "Opens the Parivo window, which splits up to 16 players into two fair teams.\n"
    "The roster is read from pvsetup.ini when the window opens and saved there when\n"
    "it closes. parivo-teams prints teams without a window.\n"
    "\n"
    "Options:\n"
    "  --help, -h  Print this help and exit.\n"
    "  --version   Print the version and exit.\n";

// Matches whole arguments, case included: "--help=1" is not "--help".
bool Has(const std::vector<std::string>& arguments, std::string_view option) {
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

}  // namespace

// PARIVO_VERSION must be a string literal, since the two are joined at compile time.
std::string WindowVersionText() { return "parivo " PARIVO_VERSION; }

std::optional<std::string> WindowArgumentsText(const std::vector<std::string>& arguments) {
  // Tested first, so "--version -h" gives the help.
  if (Has(arguments, "--help") || Has(arguments, "-h")) return std::string(kHelp);
  // Adds the line break that kHelp already has.
  if (Has(arguments, "--version")) return WindowVersionText() + "\n";
  return std::nullopt;
}

}  // namespace parivo
