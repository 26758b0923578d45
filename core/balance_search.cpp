/*
 * Tries team splits of the player table by recursion and hands the fair ones to a report sink.
 * BalanceSearch builds a Walk, which puts all slots in Alpha and then moves single slots in the
 * caller's own table, so the sink reads the current split there. The free functions compute the
 * same totals from scratch.
 */
#include "core/balance_search.h"

#include <array>
#include <cstdlib>

namespace parivo {
namespace {

int32_t TeamTotal(const PlayerTable& players, Team team) {
  int32_t total = 0;
  for (const tplayerstats& p : players)
    if (p.active && p.team == team) total += p.rating;
  return total;
}

// Equal totals give false: 50 and 48 pass, 50 and 50 do not.
bool DiffersByOneOrTwo(int32_t alpha, int32_t beta) {
  const int32_t difference = std::abs(alpha - beta);
  return difference == 1 || difference == 2;
}

// The walk keeps both totals and the progress digits up to date as it
// moves single slots between the teams, instead of summing all 16 slots and
// formatting a new text at every step.
class Walk {
 public:
  Walk(PlayerTable& players, int32_t searchBound, ReportSink& reports, ProgressSink& progress)
      : players_(players), bound_(searchBound), reports_(reports), progress_(progress) {
    for (tplayerstats& p : players_) p.team = kAlpha;
    alpha_ = AlphaTotal(players_);
    digits_.fill('0');
  }

  void Level(int32_t depth) {
    // Counts levels entered so far, so reports can share a number: with bound 1, the second leaf
    // and then the root both see trial 3.
    ++trial_;
    if (depth <= bound_) {
      Assign(depth, kAlpha);
      progress_.ShowProgress(Digits());
      Level(depth + 1);
      Assign(depth, kBeta);
      progress_.ShowProgress(Digits());
      Level(depth + 1);
    }
    // Slots from depth up to the bound are all in Beta by now, as no move is undone on return.
    if (alpha_ == beta_) {
      reports_.ReportEqual(trial_);
    } else if (DiffersByOneOrTwo(alpha_, beta_)) {
      reports_.ReportSemiEqual(trial_);
    }
  }

 private:
  // Depth 17 exists only when all 16 slots are active; it has no slot.
  void Assign(int32_t slot, Team team) {
    if (slot > kSlotCount) return;
    tplayerstats& p = players_[static_cast<size_t>(slot - 1)];
    if (p.team == team) return;
    if (p.active) {
      (p.team == kAlpha ? alpha_ : beta_) -= p.rating;
      (team == kAlpha ? alpha_ : beta_) += p.rating;
    }
    // Must follow the totals, which read the old team to know where to subtract.
    p.team = team;
    digits_[static_cast<size_t>(slot - 1)] = team == kAlpha ? '0' : '1';
  }

  std::string_view Digits() const { return {digits_.data(), digits_.size()}; }

  PlayerTable& players_;
  const int32_t bound_;
  ReportSink& reports_;
  ProgressSink& progress_;
  int32_t trial_ = 0;
  int32_t alpha_ = 0;
  int32_t beta_ = 0;
  std::array<char, kSlotCount> digits_{};
};

}  // namespace

int32_t AlphaTotal(const PlayerTable& players) { return TeamTotal(players, kAlpha); }
int32_t BetaTotal(const PlayerTable& players) { return TeamTotal(players, kBeta); }
bool IsEqual(const PlayerTable& players) { return AlphaTotal(players) == BetaTotal(players); }
bool IsSemiEqual(const PlayerTable& players) {
  return DiffersByOneOrTwo(AlphaTotal(players), BetaTotal(players));
}

std::string ProgressDigits(const PlayerTable& players) {
  std::string digits;
  // Matches the digits of Walk only while kAlpha is 1 and kBeta is 2.
  for (const tplayerstats& p : players) digits += std::to_string(p.team - 1);
  return digits;
}

void BalanceSearch(PlayerTable& players, int32_t searchBound, ReportSink& reports,
                   ProgressSink& progress) {
  Walk walk(players, searchBound, reports, progress);
  // Leaves slots 1 to searchBound in Beta when it returns.
  walk.Level(1);
}

}  // namespace parivo
