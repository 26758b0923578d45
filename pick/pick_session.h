// One "Pick Teams" session, whoever shows it: the dialog is a view of it and
// parivo-teams --pick drives it. It holds the roster as it was when the
// session began, the rules (the rules file's document, which it edits, or
// rules fixed by slot), the recent kept splits, the number that orders
// equally fair splits, the ranking and the position in it, and it gives
// the texts every view shows. It reads and writes no files: the caller
// loads them, and saves RulesFile() after a change and keeps Current().
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/roster.h"
#include "pick/pick_history.h"
#include "pick/pick_rules.h"
#include "pick/pick_text.h"
#include "pick/rule_conflicts.h"
#include "pick/rules_document.h"
#include "pick/split_picker.h"

namespace parivo {

// A team as a view shows it.
struct TeamView {
  std::string title;                 // "Team Alpha, 5 players", or "Team Alpha" with no pick
  std::vector<std::string> players;  // "Zed [1+]" (the name isolated), strongest first
  std::string totals;                // "Team Shooter 34, Other Type 0, Strategy 28"
};

// An active player to make rules with: "Kim [1]" in the chosen category,
// the name isolated (ListPlayerText), and the name and grade on their own
// for a screen reader, which must not hear the isolating marks.
struct PlayerChoice {
  int slot = 0;
  std::string text;
  std::string name;   // "Kim", as the roster holds it
  std::string grade;  // "1", in the chosen category
};

class PickSession {
 public:
  // Rules from the rules file: they name players, can be edited, and a
  // rule that names a player who cannot take part is ignored and shown so.
  // `history` is the whole history, oldest first; the recent part counts.
  PickSession(const Roster& roster, RatingCategory category, RulesDocument rules,
              const std::vector<KeptSplit>& history, uint64_t pickNumber);
  // Rules fixed by slot (every slot an active one), as the command line
  // names them; nothing is ignored and nothing can be edited.
  PickSession(const Roster& roster, RatingCategory category, PickRules rules,
              const std::vector<KeptSplit>& history, uint64_t pickNumber);

  const Roster& StartRoster() const { return roster_; }
  RatingCategory Category() const { return category_; }
  TeamSizes Sizes() const;
  FairIn Fairness() const;
  const std::vector<KeptSplit>& Recent() const { return recent_; }
  // The rules file as edited in this session, to be saved after a change.
  const RulesDocument& RulesFile() const { return document_; }

  // --- Rules ---
  std::vector<PlayerChoice> Players() const;
  // Whether so many checked players make a rule of either kind.
  static bool CanKeepTogether(size_t checked) { return checked >= 2; }
  static bool CanKeepApart(size_t checked) { return checked == 2; }
  // Whether these players make a new rule of this kind: enough of them, a
  // rule not there already, and each name held by one active player only.
  bool CanAdd(RuleKind kind, const std::vector<int>& slots) const;
  // Why enough players make no new rule of this kind, for a view to say:
  // "Kim and Rex together is a rule already", "Two active players are
  // named Kim; a rule cannot tell them apart", or "Kim and Rex are already
  // kept together; remove that rule first" for a rule that contradicts one
  // in force. Empty when they make one, and when too few or too many are
  // given.
  std::string RuleRefusal(RuleKind kind, const std::vector<int>& slots) const;
  // What a view says of the checked players: RuleRefusal of either kind,
  // a contradiction first ("Kim and Rex are already kept together; remove
  // that rule first" says more than "Kim and Rex together is a rule
  // already"), then the together kind's.
  std::string ChecksRefusal(const std::vector<int>& slots) const;
  // One line per rule, the together rules first, then the apart rules;
  // an ignored rule says why ("Kim and Rex together: ignored, Rex is not
  // active"), and so does one set aside for a newer rule that contradicts
  // it ("Kim and Rex together: set aside, a newer rule keeps Kim apart
  // from Rex"). A row of this list is what RemoveRule takes.
  std::vector<std::string> RuleTexts() const;
  // Only the ignored rules' lines, then the set-aside ones, each in the
  // same order.
  std::vector<std::string> IgnoredRuleTexts() const;

  // Each returns whether the rules changed (then RulesFile() is to be
  // saved) and, if they did, starts again from the fairest split. Players
  // are given by slot; a rule CanAdd refuses, a row past the end or rules
  // fixed by slot change nothing.
  bool AddTogether(const std::vector<int>& slots);
  bool AddApart(const std::vector<int>& slots);
  bool RemoveRule(size_t row);
  bool SetSizes(TeamSizes sizes);
  // What the pick is fair in, kept with the rules; as SetSizes.
  bool SetFairness(FairIn fairIn);

  // Balances for another category, from its fairest split; the rules stay.
  void SetCategory(RatingCategory category);

  // Which of the fairest splits a ranking shows first: the index of one
  // exactly as fair as its first and, like it, recent or not (any other
  // index leaves the ranking's own order), and what decided (Ranking: no
  // choice was made). "Another" goes on from there.
  struct ChosenFirst {
    size_t index = 0;
    FirstChosenBy by = FirstChosenBy::Ranking;
  };
  using FirstChoice = std::function<ChosenFirst(const SplitRanking&)>;
  // From now on every ranking starts with the choice, and the current one
  // starts again from its first split, the choice.
  void SetFirstChoice(FirstChoice choice);

  // --- The pick ---
  // False when the rules cannot be met; Problem() then says why.
  bool HasPick() const { return ranking_.has_value(); }
  const std::string& Problem() const { return problem_; }
  const SplitRanking& Ranking() const { return *ranking_; }  // only with a pick
  size_t Position() const { return position_; }
  TeamPick Current() const;  // only with a pick
  // "Another": the next equally fair split, then the next best, round.
  void Another();

  // --- Texts ---
  TeamView Alpha() const;
  TeamView Beta() const;
  // Both teams' totals in the three categories with the gaps, the chosen
  // category first; empty with no pick.
  std::vector<TotalsLine> Totals() const;
  // The standing of the shown split, or why there is none.
  std::string Standing() const;
  // The shown split as text for a chat (PickText); empty with no pick.
  std::string ChatText() const;
  // The history entry for keeping the shown split at this time.
  KeptSplit Kept(std::chrono::sys_seconds when) const;

 private:
  PickSession(const Roster& roster, RatingCategory category, const std::vector<KeptSplit>& history,
              uint64_t pickNumber);
  // The rules by slot for the picker, and which file rules are ignored.
  void Resolve();
  void Rank();
  TeamView ViewOf(const PickedTeam* team, std::string_view name) const;
  void ApplyFirstChoice();

  Roster roster_;
  RatingCategory category_;
  std::vector<KeptSplit> recent_;
  uint64_t pickNumber_;
  RulesDocument document_;
  std::optional<PickRules> fixedRules_;  // rules by slot that replace the file's
  ResolvedRules resolved_;
  std::vector<SetAsideRule> setAside_;  // rules of the file a newer one contradicts
  FirstChoice firstChoice_;
  std::optional<SplitRanking> ranking_;
  std::string problem_;
  size_t position_ = 0;
};

}  // namespace parivo
