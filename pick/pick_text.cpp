#include "pick/pick_text.h"

namespace parivo {
namespace {

void AppendTeam(std::string& out, std::string_view title, const PickedTeam& team,
                RatingCategory chosen) {
  out.append(title);
  out.append(" (");
  const size_t first = static_cast<size_t>(chosen);
  for (size_t step = 0; step < kCategoryCount; ++step) {
    // The chosen category, then the others in index order.
    const size_t c = step == 0 ? first : (step <= first ? step - 1 : step);
    if (step > 0) out.append(", ");
    out.append(CategoryCaption(static_cast<RatingCategory>(c)));
    out.push_back(' ');
    out.append(std::to_string(team.totals[c]));
  }
  out.append("), ");
  out.append(std::to_string(team.HeadCount()));
  out.append(team.HeadCount() == 1 ? " player:\n" : " players:\n");
  for (size_t i = 0; i < team.players.size(); ++i) {
    if (i > 0) out.append(", ");
    out.append(team.players[i].name);
    out.append(" [");
    out.append(team.players[i].grade);
    out.push_back(']');
  }
  out.push_back('\n');
}

}  // namespace

std::string PickText(const TeamPick& pick) {
  std::string out;
  AppendTeam(out, "Team Alpha", pick.alpha, pick.category);
  AppendTeam(out, "Team Beta", pick.beta, pick.category);
  if (pick.equallyFair <= 1) {
    out.append("No other split is as fair");
  } else {
    out.append("1 of " + std::to_string(pick.equallyFair) + " equally fair splits");
  }
  out.append(pick.recent ? "; played recently.\n" : ".\n");
  return out;
}

}  // namespace parivo
