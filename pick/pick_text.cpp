/*
 * Puts a TeamPick into words, for a window and for text pasted into a chat. PickText writes each
 * team through AppendTeam and ends with StandingText, and PicksText strings several such texts
 * together. TotalsText and TotalsLines both take their category order from CategoryAt, so the two
 * list the totals alike. The functions build new strings from their arguments and share no state,
 * so they can be called in any order.
 */
#include "pick/pick_text.h"

namespace parivo {
namespace {

// The players of a team as one line: "Zed [1+], Juno [2+]".
std::string PlayersLine(const PickedTeam& team) {
  std::string out;
  for (size_t i = 0; i < team.players.size(); ++i) {
    // The separator goes before each player but the first, so nothing trails the last one, and an
    // empty team gives an empty line.
    if (i > 0) out.append(", ");
    out.append(PlayerText(team.players[i].name, team.players[i].grade));
  }
  return out;
}

// The order the categories are listed in: the chosen one, then the others
// in index order.
size_t CategoryAt(RatingCategory chosen, size_t step) {
  const size_t first = static_cast<size_t>(chosen);
  // With category 1 chosen, steps 0, 1, 2 give 1, 0, 2: steps up to the chosen index move down by
  // one to fill its place, later ones stay. With 2 chosen they give 2, 0, 1.
  return step == 0 ? first : (step <= first ? step - 1 : step);
}

// What makes a split less fair than the best: the first field of the
// fairness key in which it is worse.
std::string Shortfall(const TeamPick& pick) {
  const FairnessKey& key = pick.key;
  const FairnessKey& best = pick.best;
  const auto instead = [](int32_t gap, int32_t bestGap) {
    return GapWord(gap) + " instead of " + GapWord(bestGap);
  };
  if (key.categoryGap != best.categoryGap) {
    std::string out = std::string(CategoryCaption(pick.category)) + " " +
                      instead(key.categoryGap, best.categoryGap);
    if (pick.staysFresh)
      out += ": the fairest teams were all played in the last " +
             std::to_string(kRecentSplitCount) + " games";
    return out;
  }
  // The other categories count only in a pick fair in all of them; EquallyFair skips them
  // otherwise, so naming one then would give a reason that did not decide.
  if (pick.fairIn == FairIn::All && key.otherGapMax != best.otherGapMax)
    return "other categories up to " + instead(key.otherGapMax, best.otherGapMax);
  if (pick.fairIn == FairIn::All && key.otherGapSum != best.otherGapSum)
    return "other categories " + GapWord(key.otherGapSum) + " in all instead of " +
           GapWord(best.otherGapSum);
  // StandingText calls this only when EquallyFair is false, so with the gaps above equal the head
  // counts must differ.
  return "head counts " + instead(key.headCountGap, best.headCountGap);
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
  for (size_t step = 0; step < kCategoryCount; ++step) {
    const size_t c = CategoryAt(chosen, step);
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

std::string IsolatedName(std::string_view name) {
  // The closing mark ends the isolation; without it the grade put after the name would fall inside
  // it.
  std::string out("\u2068");
  out.append(name);
  out.append("\u2069");
  return out;
}

std::string ListPlayerText(std::string_view name, std::string_view grade) {
  return PlayerText(IsolatedName(name), grade);
}

// Takes the gap as a size, not a signed difference. GapText subtracts the smaller total from the
// larger, so 34 and 35 give 1 either way round.
std::string GapWord(int32_t gap) {
  return gap == 0 ? std::string("even") : std::to_string(gap) + " apart";
}

std::string GapText(int32_t alpha, int32_t beta) {
  return std::to_string(alpha) + " : " + std::to_string(beta) + ", " +
         GapWord(alpha > beta ? alpha - beta : beta - alpha);
}

std::vector<TotalsLine> TotalsLines(const TeamPick& pick) {
  std::vector<TotalsLine> lines;
  for (size_t step = 0; step < kCategoryCount; ++step) {
    const size_t c = CategoryAt(pick.category, step);
    const auto category = static_cast<RatingCategory>(c);
    lines.push_back({category, step == 0, std::string(CategoryCaption(category)),
                     GapText(pick.alpha.totals[c], pick.beta.totals[c])});
  }
  return lines;
}

namespace {

// Who chose the first split among the equally fair ones, when the learned
// ratings had a say.
std::string_view ChoiceText(const TeamPick& pick) {
  switch (pick.chosenBy) {
    case FirstChosenBy::Ranking:
      return {};
    case FirstChosenBy::Closest:
      return "; the closest by the results";
    case FirstChosenBy::MostMixed:
      return "; the most mixed and balanced of those the results find about as close";
  }
  return {};
}

}  // namespace

std::string StandingText(const TeamPick& pick) {
  // amongEqual counts from 0, so 1 among 3 reads "2 of 3".
  const std::string place =
      std::to_string(pick.amongEqual + 1) + " of " + std::to_string(pick.equallyFair);
  std::string out;
  if (EquallyFair(pick.fairIn, pick.key, pick.best)) {
    out = pick.equallyFair <= 1 ? std::string("No other split is as fair")
                                : place + " equally fair splits";
  } else {
    out = "Less fair than the best: " + Shortfall(pick);
    if (pick.equallyFair > 1) out += "; " + place + " splits this fair";
  }
  // Both additions bring their own "; ", so they can follow either kind of sentence, and an empty
  // choice text adds nothing.
  out += ChoiceText(pick);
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

std::string PicksText(const std::vector<TeamPick>& picks, bool numbered,
                      const std::vector<std::string>& notes) {
  std::string text;
  for (size_t i = 0; i < picks.size(); ++i) {
    if (numbered) {
      // The text before ends with a line break already, so one more makes the blank line.
      if (i > 0) text.push_back('\n');
      text += "Split " + std::to_string(i + 1) + ":\n";
    }
    text += PickText(picks[i]);
    // The notes may be fewer than the picks; a pick without an entry gets no note.
    if (i < notes.size() && !notes[i].empty()) text += notes[i] + "\n";
  }
  return text;
}

}  // namespace parivo
