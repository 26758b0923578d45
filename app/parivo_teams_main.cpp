// parivo-teams: the balancing run from the command line, on the roster the
// window saved.
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/command_line.h"
#include "cli/output_writer.h"
#include "cli/teams_options.h"
#include "cli/teams_run.h"

int main(int argc, char** argv) {
  using namespace parivo;
#ifdef SIGPIPE
  // A reader that goes away (parivo-teams | head) makes the next write fail
  // with EPIPE, which the tool reports, instead of ending it without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const Utf8Console console;
  try {
    const TeamsCommand command = ParseTeamsArguments(ProgramArguments(argc, argv));
    OutputWriter out(STDOUT_FILENO);
    // Names and values come from the user's files and command line: on a
    // terminal their control characters are shown, not obeyed. A file or a
    // pipe gets the text byte for byte.
    if (isatty(STDOUT_FILENO)) {
      out.SetEscaping(command.options.format == OutputFormat::Json ? OutputEscaping::TerminalJson
                                                                   : OutputEscaping::TerminalText);
    }
    switch (command.action) {
      case TeamsCommand::Action::Help:
        return PrintTeamsText(TeamsHelpText(), out, std::cerr);
      case TeamsCommand::Action::Version:
        return PrintTeamsText(TeamsVersionText() + "\n", out, std::cerr);
      case TeamsCommand::Action::UsageError:
        std::cerr << UsageErrorLine(command.problem) << '\n';
        return kExitUsage;
      case TeamsCommand::Action::Run:
        break;
    }
    return RunTeams(command.options, out, std::cerr);
  } catch (const std::exception& failure) {
    std::cerr << FailureLine(failure) << '\n';
    return kExitFailure;
  }
}
