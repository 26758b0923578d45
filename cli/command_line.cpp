/*
 * Reads the command line, turns an argument into a path and sets the console's code page, with one
 * set of definitions for Windows and one for the rest. PathFromArgument undoes the encoding that
 * ProgramArguments delivers, UTF-8 on Windows and QFile's name encoding elsewhere, so the two must
 * change together.
 */
#include "cli/command_line.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>
#endif

namespace parivo {

#ifdef Q_OS_WIN

std::vector<std::string> ProgramArguments(int, char**) {
  // argv holds the arguments in the ANSI code page, with "?" for every
  // character it lacks.
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) {
    result.push_back(QString::fromWCharArray(arguments[i]).toStdString());
  }
  // CommandLineToArgvW allocates the array and its strings as one block, which the caller has to
  // free.
  LocalFree(arguments);
  return result;
}

std::optional<QString> PathFromArgument(const std::string& argument) {
  const QString path = QString::fromStdString(argument);
  // Bytes that are not valid UTF-8 become replacement characters, so they come back different.
  if (path.toStdString() != argument) return std::nullopt;
  return path;
}

Utf8Console::Utf8Console() : previousCodePage_(GetConsoleOutputCP()) {
  // A code page of 0 means there is no console to ask; the destructor tests the same value.
  if (previousCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
  if (previousCodePage_ != 0) SetConsoleOutputCP(previousCodePage_);
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<QString> PathFromArgument(const std::string& argument) {
  const QString path = QFile::decodeName(argument.c_str());
  if (QFile::encodeName(path) != QByteArray::fromStdString(argument)) return std::nullopt;
  return path;
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

#endif

}  // namespace parivo
