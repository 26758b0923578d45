/*
 * Keeps a ranking of team splits in step with the rules, category and roster it was made from.
 * Control runs in one direction: an edit changes document_, Resolve turns the rules into resolved_
 * and setAside_, and Rank builds ranking_ from them and returns position_ to 0. The order matters,
 * since Rank reads what Resolve left. If ranking fails, ranking_ is empty and problem_ holds the
 * reason, and the text methods branch on that. When fixedRules_ is set it takes the place of the
 * document and the edit methods refuse.
 */
#include "pick/pick_session.h"

#include <utility>

#include "core/error.h"
#include "pick/pick_text.h"

namespace parivo {

// Sets up what both kinds of session share and does not rank yet. The public constructors delegate
// here, then store their rules and call Resolve and Rank, so the first ranking already sees those
// rules.
PickSession::PickSession(const Roster& roster, RatingCategory category,
                         const std::vector<KeptSplit>& history, uint64_t pickNumber)
    : roster_(roster),
      category_(category),
      recent_(RecentSplits(history)),
      pickNumber_(pickNumber) {
  // The copy must not report to whoever listens to the original.
  roster_.SetRatingListener(nullptr);
}

PickSession::PickSession(const Roster& roster, RatingCategory category, RulesDocument rules,
                         const std::vector<KeptSplit>& history, uint64_t pickNumber)
    : PickSession(roster, category, history, pickNumber) {
  document_ = std::move(rules);
  Resolve();
  Rank();
}

PickSession::PickSession(const Roster& roster, RatingCategory category, PickRules rules,
                         const std::vector<KeptSplit>& history, uint64_t pickNumber)
    : PickSession(roster, category, history, pickNumber) {
  fixedRules_ = std::move(rules);
  Resolve();
  Rank();
}

TeamSizes PickSession::Sizes() const {
  return fixedRules_ ? fixedRules_->sizes : document_.Rules().sizes;
}

FairIn PickSession::Fairness() const {
  return fixedRules_ ? fixedRules_->fairIn : document_.Rules().fairIn;
}

std::vector<PlayerChoice> PickSession::Players() const {
  std::vector<PlayerChoice> players;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!roster_.Active(slot)) continue;
    // The grade belongs to the current category, so a list fetched before SetCategory shows the
    // old grades.
    const std::string grade(GradeText(roster_.Rating(slot, category_)));
    players.push_back({slot, ListPlayerText(roster_.Name(slot), grade), roster_.Name(slot), grade});
  }
  return players;
}

std::vector<std::string> PickSession::RuleTexts() const {
  const NamedRules& rules = document_.Rules();
  std::vector<std::string> texts;
  if (fixedRules_) return texts;
  for (size_t i = 0; i < rules.together.size(); ++i)
    texts.push_back(TogetherRuleText(rules.together[i]));
  for (size_t i = 0; i < rules.apart.size(); ++i)
    texts.push_back(ApartRuleText(rules.apart[i][0], rules.apart[i][1]));
  for (const IgnoredRule& ignored : resolved_.ignored) {
    // Rows count the together rules first: with two together rules, the apart rule at index 1 is
    // row 3. RemoveRule undoes the same sum, so both must change together.
    const size_t row =
        ignored.kind == RuleKind::Together ? ignored.index : rules.together.size() + ignored.index;
    texts.at(row) = IgnoredRuleText(rules, ignored);
  }
  for (const SetAsideRule& setAside : setAside_) {
    const size_t row = setAside.kind == RuleKind::Together ? setAside.index
                                                           : rules.together.size() + setAside.index;
    texts.at(row) = SetAsideRuleText(rules, setAside, roster_);
  }
  return texts;
}

std::vector<std::string> PickSession::IgnoredRuleTexts() const {
  std::vector<std::string> texts;
  for (const IgnoredRule& ignored : resolved_.ignored)
    texts.push_back(IgnoredRuleText(document_.Rules(), ignored));
  for (const SetAsideRule& setAside : setAside_)
    texts.push_back(SetAsideRuleText(document_.Rules(), setAside, roster_));
  return texts;
}

bool PickSession::CanAdd(RuleKind kind, const std::vector<int>& slots) const {
  if (fixedRules_) return false;
  if (kind == RuleKind::Together ? !CanKeepTogether(slots.size()) : !CanKeepApart(slots.size()))
    return false;
  // RuleRefusal does not test whether a slot is active, so an empty refusal alone does not mean
  // that the rule can be added.
  for (const int slot : slots)
    if (slot < 1 || slot > kSlotCount || !roster_.Active(slot)) return false;
  return RuleRefusal(kind, slots).empty();
}

std::string PickSession::RuleRefusal(RuleKind kind, const std::vector<int>& slots) const {
  // Beyond choosing when to stay silent, this guarantees two names for an apart rule, so names[0]
  // and names[1] exist below.
  if (kind == RuleKind::Together ? !CanKeepTogether(slots.size()) : !CanKeepApart(slots.size()))
    return {};
  std::vector<std::string> names;
  for (const int slot : slots) {
    if (slot < 1 || slot > kSlotCount) return {};
    names.push_back(roster_.Name(slot));
  }
  // A rule names players, so a name two active players share cannot be
  // kept in one: the rule would be left out as soon as it is read.
  for (const std::string& name : names) {
    const SlotLookup lookup = FindActiveSlot(roster_, name);
    if (lookup.slot == 0 && lookup.problem == NameProblem::SharedByActivePlayers)
      return "Two active players are named " + ShownName(name) + "; a rule cannot tell them apart";
  }
  if (kind == RuleKind::Together && document_.HasTogether(names))
    return TogetherRuleText(names) + " is a rule already";
  if (kind == RuleKind::Apart && document_.HasApart(names[0], names[1]))
    return ApartRuleText(names[0], names[1]) + " is a rule already";
  // Compares with the resolved rules and not the document, so a rule ignored for one of its names
  // cannot cause a refusal here.
  return ContradictionRefusal(kind, slots, resolved_.rules, roster_);
}

std::string PickSession::ChecksRefusal(const std::vector<int>& slots) const {
  std::string together = RuleRefusal(RuleKind::Together, slots);
  std::string apart = RuleRefusal(RuleKind::Apart, slots);
  // Both kinds can be refused at once: if Kim and Rex have a together rule, that kind is a
  // duplicate and the apart kind a contradiction, and the contradiction is returned. With three
  // players checked the apart text is empty, so the together text decides.
  if (!together.empty() && !apart.empty() &&
      !ContradictionRefusal(RuleKind::Apart, slots, resolved_.rules, roster_).empty())
    return apart;
  return together.empty() ? apart : together;
}

bool PickSession::AddTogether(const std::vector<int>& slots) {
  if (!CanAdd(RuleKind::Together, slots)) return false;
  std::vector<std::string> names;
  for (const int slot : slots) names.push_back(roster_.Name(slot));
  if (!document_.AddTogether(std::move(names))) return false;
  Resolve();
  Rank();
  return true;
}

bool PickSession::AddApart(const std::vector<int>& slots) {
  if (!CanAdd(RuleKind::Apart, slots)) return false;
  // CanAdd has already made sure that there are exactly two slots, both active.
  if (!document_.AddApart(roster_.Name(slots[0]), roster_.Name(slots[1]))) return false;
  Resolve();
  Rank();
  return true;
}

bool PickSession::RemoveRule(size_t row) {
  if (fixedRules_) return false;
  const size_t together = document_.Rules().together.size();
  if (row < together) {
    document_.RemoveTogether(row);
  } else if (row - together < document_.Rules().apart.size()) {
    // Row 2 with two together rules is apart rule 0. The subtraction cannot wrap, because smaller
    // rows took the first branch.
    document_.RemoveApart(row - together);
  } else {
    return false;
  }
  // The ignored and set-aside entries hold positions in the document's lists, which a removal
  // shifts, so they must be rebuilt before any text is made from them.
  Resolve();
  Rank();
  return true;
}

bool PickSession::SetSizes(TeamSizes sizes) {
  // Choosing the value already in force returns false without ranking again, so the shown split
  // keeps its place.
  if (fixedRules_ || sizes == Sizes()) return false;
  document_.SetSizes(sizes);
  Resolve();
  Rank();
  return true;
}

bool PickSession::SetFairness(FairIn fairIn) {
  if (fixedRules_ || fairIn == Fairness()) return false;
  document_.SetFairIn(fairIn);
  Resolve();
  Rank();
  return true;
}

void PickSession::SetCategory(RatingCategory category) {
  category_ = category;
  // Resolving does not depend on the category, so resolved_ still holds and a new ranking is
  // enough.
  Rank();
}

void PickSession::SetFirstChoice(FirstChoice choice) {
  firstChoice_ = std::move(choice);
  // The ranking stands; only its first split may change.
  position_ = 0;
  ApplyFirstChoice();
}

void PickSession::ApplyFirstChoice() {
  if (!ranking_ || !firstChoice_) return;
  const ChosenFirst chosen = firstChoice_(*ranking_);
  // The callback may return any index, so CanComeFirst has to accept it before the ranking is
  // reordered.
  if (chosen.by == FirstChosenBy::Ranking || !CanComeFirst(*ranking_, chosen.index)) return;
  MoveToFront(*ranking_, chosen.index);
  ranking_->firstChosenBy = chosen.by;
}

TeamPick PickSession::Current() const { return PickAt(*ranking_, position_); }

void PickSession::Another() {
  if (ranking_) position_ = NextPickIndex(*ranking_, position_);
}

TeamView PickSession::Alpha() const {
  if (!ranking_) return ViewOf(nullptr, kAlphaTeamName);
  const TeamPick pick = Current();
  return ViewOf(&pick.alpha, kAlphaTeamName);
}

TeamView PickSession::Beta() const {
  if (!ranking_) return ViewOf(nullptr, kBetaTeamName);
  // The pick is a local copy; ViewOf builds its own strings from it before returning, so the view
  // does not point into it.
  const TeamPick pick = Current();
  return ViewOf(&pick.beta, kBetaTeamName);
}

std::vector<TotalsLine> PickSession::Totals() const {
  return ranking_ ? TotalsLines(Current()) : std::vector<TotalsLine>{};
}

std::string PickSession::Standing() const { return ranking_ ? StandingText(Current()) : problem_; }

std::string PickSession::ChatText() const { return ranking_ ? PickText(Current()) : std::string(); }

// Goes through Current(), which reads ranking_ unchecked, so call it only while HasPick() is true.
KeptSplit PickSession::Kept(std::chrono::sys_seconds when) const {
  return KeptSplitOf(Current(), when);
}

void PickSession::Resolve() {
  if (fixedRules_) {
    resolved_ = {*fixedRules_, {}};
    setAside_.clear();
  } else {
    resolved_ = ResolveRules(document_.Rules(), roster_);
    // Needs the freshly resolved rules, so it has to follow ResolveRules.
    setAside_ = SetAsideContradictions(document_.Rules(), RuleLinesOf(document_), resolved_);
  }
}

void PickSession::Rank() {
  PickRequest request;
  request.players = ActivePickPlayers(roster_);
  request.category = category_;
  request.rules = resolved_.rules;
  request.recent = recent_;
  position_ = 0;
  try {
    ranking_ = RankSplits(request, pickNumber_);
    // Runs after each successful ranking, so the first choice survives edits and category changes.
    // An Error thrown by the callback here also ends up in problem_ and leaves no pick.
    ApplyFirstChoice();
    problem_.clear();
  } catch (const Error& error) {
    // Drops the previous ranking too, so that splits made under the old rules are not shown beside
    // the new problem.
    ranking_.reset();
    problem_ = error.what();
  }
}

TeamView PickSession::ViewOf(const PickedTeam* team, std::string_view name) const {
  TeamView view;
  // With no team the title is the bare name, and the players and totals stay empty.
  if (!team) {
    view.title = std::string(name);
    return view;
  }
  view.title = TeamTitle(name, *team);
  for (const PickedPlayer& player : team->players)
    view.players.push_back(ListPlayerText(player.name, player.grade));
  view.totals = TotalsText(*team, category_);
  return view;
}

}  // namespace parivo
