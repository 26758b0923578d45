/*
 * Tries team divisions by plain recursion and collects those with equal or nearly equal rating
 * sums as text lines in two panes. The entry function fills the player table, writes the opening
 * lines and starts the recursion. Each level assigns one table position, descends, then tests the
 * whole table, so all steps share one table, one trial counter and one result.
 */
#include "reference/literal_balancing.h"

#include <cstdlib>

#include "core/working_table.h"

namespace parivo::reference {
namespace {

struct Run {
  PlayerTable players;
  int32_t bound = 0;
  int32_t trial = 0;
  PaneAccepts accepts;
  LiteralResult result;

  int32_t Total(Team team) const {
    int32_t total = 0;
    for (const tplayerstats& p : players)
      if (p.active && p.team == team) total += p.rating;
    return total;
  }

  std::string List(Team team, const char* separator, bool anyTeam) const {
    std::string line;
    for (const tplayerstats& p : players)
      if (p.active && (anyTeam || p.team == team))
        line += p.name + " [" + std::string(GradeText(p.rating)) + "] " + separator;
    return line;
  }

  std::string Digits() const {
    std::string digits;
    for (const tplayerstats& p : players) digits += std::to_string(p.team - 1);
    return digits;
  }

  // Needs at least two lines in the pane, which the opening lines provide. After a whole block the
  // second-to-last line is its Beta list, so a division with the same Beta list as the block just
  // before adds nothing.
  void Block(int paneNumber, std::vector<std::string>& pane, const char* alpha, const char* beta) {
    const std::vector<std::string> block = {"Trial# " + std::to_string(trial) + " - - - - - - - -",
                                            alpha + std::to_string(Total(kAlpha)) + "] ",
                                            List(kAlpha, ";  ", false),
                                            beta + std::to_string(Total(kBeta)) + "] ",
                                            List(kBeta, ";  ", false),
                                            ""};
    if (pane[pane.size() - 2] == block[4]) return;
    for (const std::string& line : block) {
      if (accepts && !accepts(paneNumber, pane, line)) return;
      pane.push_back(line);
    }
  }

  // Tests after its children return, so an inner level sees the teams they left behind. With bound
  // 2 there are 1 + 2 + 4 = 7 trials and 6 progress texts.
  void Level(int32_t depth) {
    ++trial;
    if (depth <= bound) {
      for (Team team : {kAlpha, kBeta}) {
        // A depth past the table assigns nothing, yet still branches twice and counts.
        if (depth <= kSlotCount) players[depth - 1].team = team;
        result.lastProgress = Digits();
        ++result.progressCalls;
        Level(depth + 1);
      }
    }
    if (Total(kAlpha) == Total(kBeta)) Block(0, result.equal, "Team Alpha: [", "Team Beta: [");
    const int32_t difference = Total(kAlpha) - Total(kBeta);
    if (difference == 1 || difference == -1 || difference == 2 || difference == -2)
      Block(1, result.semiEqual, "Team Alpha [", "Team Beta [");
  }
};

}  // namespace

LiteralResult LiteralCreateFairTeams(const Roster& roster, const PaneAccepts& accepts) {
  Run run;
  run.accepts = accepts;
  // The roster must have a selected category.
  const RatingCategory category = *roster.SelectedCategory();
  CaptureRoster(run.players, roster);
  LoadRatings(run.players, roster, category);
  run.bound = OrderPlayers(run.players) + 1;
  const std::string key(CategoryKey(category));
  const std::string players = run.List(kNoTeam, "; ", true);
  run.result.equal = {key + "-Teamplay Created EQUAL Teams, using Players:", "", players, ""};
  run.result.semiEqual = {key + "-Teamplay Created SEMIEQUAL Teams, using Players:", "", players,
                          ""};
  // Positions the recursion never reaches stay in Alpha.
  for (tplayerstats& p : run.players) p.team = kAlpha;
  run.Level(1);
  return run.result;
}

}  // namespace parivo::reference
