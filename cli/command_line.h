// The command line and the console as parivo-teams sees them, the same on
// every platform: arguments as UTF-8 (or the bytes of the file name
// encoding), output as UTF-8.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace parivo {

// The arguments after the program name. On Windows they are taken from the
// command line as Windows passes it (UTF-16) and given as UTF-8, so no
// character is lost to the ANSI code page; elsewhere they are argv's bytes,
// in the system's file name encoding.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The path as Qt names the file, or nothing when the bytes do not survive
// the trip (a name that is not valid in the encoding the arguments come in):
// then Qt would open some other file.
std::optional<QString> PathFromArgument(const std::string& argument);

// While it lives, a Windows console shows the UTF-8 output as such instead of
// reading it in its own code page; the console gets its code page back
// afterwards. Does nothing elsewhere, and nothing to a file or a pipe.
class Utf8Console {
 public:
  Utf8Console();
  // Gives a Windows console its code page back, so it is not defaulted here.
  ~Utf8Console();  // NOLINT(performance-trivially-destructible)
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned int previousCodePage_ = 0;
};

}  // namespace parivo
