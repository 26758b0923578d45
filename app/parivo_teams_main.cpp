// parivo-teams: the balancing run from the command line, on the roster the
// window saved.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/teams_options.h"
#include "cli/teams_run.h"

int main(int argc, char** argv) {
  using namespace parivo;
  // Whatever escapes (memory running out, say) ends the tool with a message,
  // not an abort.
  try {
    const TeamsCommand command = ParseTeamsArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
      case TeamsCommand::Action::Help:
        std::cout << kTeamsUsage << '\n';
        return kExitSuccess;
      case TeamsCommand::Action::UsageError:
        std::cerr << "parivo-teams: " << command.problem << "; " << kTeamsUsage << '\n';
        return kExitUsage;
      case TeamsCommand::Action::Run:
        break;
    }
    return RunTeams(command.options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "parivo-teams: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "parivo-teams: " << error.what() << '\n';
  }
  return kExitFailure;
}
