#include "pick/pick_text.h"

namespace parivo {
namespace {

// The players of a team as one line: "Zed [1+], Juno [2+]".
std::string PlayersLine(const PickedTeam& team) {
  std::string out;
  for (size_t i = 0; i < team.players.size(); ++i) {
    if (i > 0) out.append(", ");
    out.append(PlayerText(team.players[i].name, team.players[i].grade));
  }
  return out;
}

void AppendTeam(std::string& out, std::string_view title, const PickedTeam& team,
                RatingCategory chosen) {
  out.append(title);
  out.append(" (");
  out.append(TotalsText(team, chosen));
  out.append("), ");
  out.append(HeadCountText(team.HeadCount()));
  out.append(":\n");
  out.append(PlayersLine(team));
  out.push_back('\n');
}

}  // namespace

std::string HeadCountText(int32_t count) {
  return std::to_string(count) + (count == 1 ? " player" : " players");
}

std::string TeamTitle(std::string_view team, const PickedTeam& picked) {
  return std::string(team) + ", " + HeadCountText(picked.HeadCount());
}

std::string TotalsText(const PickedTeam& team, RatingCategory chosen) {
  std::string out;
  const size_t first = static_cast<size_t>(chosen);
  for (size_t step = 0; step < kCategoryCount; ++step) {
    // The chosen category, then the others in index order.
    const size_t c = step == 0 ? first : (step <= first ? step - 1 : step);
    if (step > 0) out.append(", ");
    out.append(CategoryCaption(static_cast<RatingCategory>(c)));
    out.push_back(' ');
    out.append(std::to_string(team.totals[c]));
  }
  return out;
}

std::string PlayerText(std::string_view name, std::string_view grade) {
  std::string out(name);
  out.append(" [");
  out.append(grade);
  out.push_back(']');
  return out;
}

std::string StandingText(const TeamPick& pick) {
  std::string out = pick.equallyFair <= 1
                        ? std::string("No other split is as fair")
                        : "1 of " + std::to_string(pick.equallyFair) + " equally fair splits";
  if (pick.recent) out.append("; played recently");
  return out;
}

std::string PickText(const TeamPick& pick) {
  std::string out;
  AppendTeam(out, kAlphaTeamName, pick.alpha, pick.category);
  AppendTeam(out, kBetaTeamName, pick.beta, pick.category);
  out.append(StandingText(pick));
  out.append(".\n");
  return out;
}

std::string PicksText(const std::vector<TeamPick>& picks, bool numbered) {
  std::string text;
  for (size_t i = 0; i < picks.size(); ++i) {
    if (numbered) {
      if (i > 0) text.push_back('\n');
      text += "Split " + std::to_string(i + 1) + ":\n";
    }
    text += PickText(picks[i]);
  }
  return text;
}

}  // namespace parivo
