// literal_teams --settings FILE: what parivo-teams prints by default (the
// EQUAL pane), made by the word-for-word balancing run and printed line by
// line. The yardstick the text tool is timed against as a whole process.
#include <QFile>

#include <cstring>
#include <iostream>
#include <string>

#include "reference/literal_balancing.h"
#include "storage/settings_passes.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--settings") != 0) {
    std::cerr << "usage: literal_teams --settings FILE\n";
    return 2;
  }
  parivo::Roster roster;
  parivo::LoadSettings(roster, QFile::decodeName(argv[2]));
  if (!roster.SelectedCategory()) {
    std::cerr << "literal_teams: no category selected\n";
    return 1;
  }
  const parivo::reference::LiteralResult result = parivo::reference::LiteralCreateFairTeams(roster);
  for (const std::string& line : result.equal) std::cout << line << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}
