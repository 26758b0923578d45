// The rules file as the user's file, not only as the rules read from it:
// every line is held as it was, so that adding or removing a rule or
// changing the head-count choice rewrites just those lines. Comments,
// blank lines, lines that could not be read and sections Parivo does not
// know are written back byte for byte, line ends included (LF, CR LF, or
// CR alone in a file that has no line feed).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pick/pick_rules.h"

namespace parivo {

struct RulesText {
  NamedRules rules;
  int damagedLines = 0;  // lines that could not be read and were skipped
};

// Reads a rules file, skipping and counting every line it cannot use: lines
// outside a known section, unreadable quoting, a group of fewer than two
// different names, a pair that is not two different names, an unknown size
// word. Bare words are taken as names too, so a hand-written `Kim Rex` works.
// RulesDocument reads it so and also keeps every line.
RulesText ParseRules(std::string_view text);

class RulesDocument {
 public:
  // The text of a new file holding no rules: RulesFileText(NamedRules{}).
  RulesDocument();

  // Any bytes parse; the rules are read as ParseRules reads them.
  static RulesDocument Parse(std::string_view text);

  // Stands for a file that exists but could not be read whole (too large,
  // not a regular file, a failed read): it holds no rules, and since it
  // does not know what the file holds it must never be written over it.
  static RulesDocument NotReadWhole(std::string problem);

  const NamedRules& Rules() const { return rules_; }
  int DamagedLines() const { return damagedLines_; }

  // False for NotReadWhole; its Text() then is no replacement for the file.
  bool HoldsWholeFile() const { return problem_.empty(); }
  // Why the file could not be read whole; empty when it was.
  const std::string& Problem() const { return problem_; }

  // Whether the rules hold this group or pair already, in any order.
  bool HasTogether(const std::vector<std::string>& names) const;
  bool HasApart(std::string_view first, std::string_view second) const;

  // A new rule goes after the last rule of its kind, or at the start of
  // the last section of its kind, or into a new section at the end. The
  // names are kept as given, a name given twice in a group once. The file
  // keeps each rule once and only rules it can read back: a rule that is
  // there already (in any order), a group of fewer than two different
  // names or a pair of one name twice changes nothing and gives false.
  bool AddTogether(std::vector<std::string> names);
  bool AddApart(std::string first, std::string second);
  // Removes the rule at this index of Rules().together or .apart; an index
  // past the end changes nothing.
  void RemoveTogether(size_t index);
  void RemoveApart(size_t index);
  // Rewrites the line that sets the head counts (the last one that does),
  // or adds one to the last [Sizes] section, or a new section at the end.
  void SetSizes(TeamSizes sizes);
  // The same for what a pick is fair in, under [Fair in].
  void SetFairIn(FairIn fairIn);

  // The file's bytes: exactly the parsed text until something changes.
  std::string Text() const;

 private:
  struct Blank {};
  explicit RulesDocument(Blank) {}

  enum class Kind {
    Other,
    TogetherHeader,
    ApartHeader,
    SizesHeader,
    FairInHeader,
    Together,
    Apart,
    Sizes,
    FairIn
  };
  struct Line {
    std::string text;  // without its line feed; a CR before it stays in the text
    Kind kind = Kind::Other;
  };

  // Where the n-th line of this kind is; npos when there is none.
  size_t NthLine(Kind kind, size_t n) const;
  size_t LastLine(Kind kind) const;
  // Rewrites the last line of this kind to `key`, keeping its CR, or
  // inserts one as InsertRuleLine does.
  void SetSettingLine(Kind kind, Kind header, std::string_view headerText, std::string_view key);
  // Puts a line after the last rule of its kind, else after the last
  // header of its section, else a new section at the end.
  void InsertRuleLine(Kind kind, Kind header, std::string_view headerText, std::string text);
  void EraseLine(size_t index);
  // The line end new lines get: the file's own (CR LF or LF).
  std::string_view NewLineCr() const;

  std::vector<Line> lines_;
  bool lastLineEnded_ = true;  // the last line has its line feed
  char lineBreak_ = '\n';      // what ends a line: a CR alone in a file of classic Mac line ends
  NamedRules rules_;
  int damagedLines_ = 0;
  std::string problem_;
};

}  // namespace parivo
