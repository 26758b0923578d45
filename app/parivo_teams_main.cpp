// parivo-teams: the balancing run from the command line, on the roster the
// window saved.
#include <iostream>
#include <string>
#include <vector>

#include "cli/teams_options.h"
#include "cli/teams_run.h"

int main(int argc, char** argv) {
  using namespace parivo;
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
}
