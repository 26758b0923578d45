/*
 * Reads a rules text into two records kept side by side: the lines as they stood, each with a
 * kind, and the rules read from them. The n-th line of kind Together or Apart holds the n-th entry
 * of the matching list, and each edit changes both records so that this pairing lasts. Additions
 * go after the last line of their kind, as push_back does in the list, and removals look a line up
 * by its list index. Text() joins the lines again, so whatever no edit touched comes back
 * unchanged.
 */
#include "pick/rules_document.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/quoted_names.h"

namespace parivo {
namespace {

// Folds only ASCII letters, whatever the locale; any other byte must match exactly.
bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // The sizes are compared first because this form of std::equal reads as many characters of b as
  // a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The names of a rule line, or nothing when the line cannot be read.
std::optional<std::vector<std::string>> LineNames(std::string_view line) {
  auto tokens = SplitLineTokens(line);
  if (!tokens) return std::nullopt;
  std::vector<std::string> names;
  for (LineToken& token : *tokens) names.push_back(std::move(token.text));
  return names;
}

// The sections of a rules file; lines before the first header are in None.
enum class Section { None, Unknown, Together, Apart, Sizes, FairIn };

// The section a header's name opens: Unknown for a name of none.
Section SectionNamed(std::string_view name) {
  if (SameWordIgnoringCase(name, "together")) return Section::Together;
  if (SameWordIgnoringCase(name, "apart")) return Section::Apart;
  if (SameWordIgnoringCase(name, "sizes")) return Section::Sizes;
  if (SameWordIgnoringCase(name, "fair in")) return Section::FairIn;
  return Section::Unknown;
}

// Reads a line of a section into `rules`; false, leaving them as they
// were, for a line the section cannot hold.
bool ReadRuleLine(Section section, std::string_view line, NamedRules& rules) {
  switch (section) {
    case Section::None:
    case Section::Unknown:
      return false;
    case Section::Sizes: {
      // A later readable line overwrites an earlier one, so the last in the file counts; an
      // unreadable one leaves the earlier value standing.
      const auto sizes = TeamSizesFromKey(line);
      if (sizes) rules.sizes = *sizes;
      return sizes.has_value();
    }
    case Section::FairIn: {
      const auto fairIn = FairInFromKey(line);
      if (fairIn) rules.fairIn = *fairIn;
      return fairIn.has_value();
    }
    case Section::Together: {
      auto names = LineNames(line);
      if (!names) return false;
      // A name written twice in a group adds nothing.
      std::vector<std::string> group;
      // Names are compared exactly and keep the order they were first written in: `Kim Rex Kim`
      // becomes Kim, Rex, while `Kim Kim` shrinks to one name and is refused below.
      for (std::string& name : *names)
        if (std::find(group.begin(), group.end(), name) == group.end())
          group.push_back(std::move(name));
      if (group.size() < 2) return false;
      rules.together.push_back(std::move(group));
      return true;
    }
    case Section::Apart: {
      auto names = LineNames(line);
      // Three names are refused, not read as several pairs. The size test must come before the two
      // names are indexed.
      if (!names || names->size() != 2 || (*names)[0] == (*names)[1]) return false;
      rules.apart.push_back({std::move((*names)[0]), std::move((*names)[1])});
      return true;
    }
  }
  return false;
}

}  // namespace

// Goes through Parse so that a new document's lines get their kinds as a file's do, and later
// rules find the headers that text has.
RulesDocument::RulesDocument() : RulesDocument(Parse(RulesFileText(NamedRules{}))) {}

RulesDocument RulesDocument::Parse(std::string_view text) {
  // A file saved with classic Mac line ends (CR alone) has no line feed at
  // all: its lines are read, and written back, with the CR as their end.
  if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
    // The copy now has line feeds, so the inner Parse cannot come back into this branch. Its lines
    // hold no CR; Text() puts one after each through lineBreak_.
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    RulesDocument doc = Parse(lines);
    doc.lineBreak_ = '\r';
    return doc;
  }
  // Each rule section's header and lines, as kinds of line.
  const auto kinds = [](Section section) -> std::pair<Kind, Kind> {
    switch (section) {
      case Section::Together:
        return {Kind::TogetherHeader, Kind::Together};
      case Section::Apart:
        return {Kind::ApartHeader, Kind::Apart};
      case Section::Sizes:
        return {Kind::SizesHeader, Kind::Sizes};
      case Section::FairIn:
        return {Kind::FairInHeader, Kind::FairIn};
      case Section::None:
      case Section::Unknown:
        break;
    }
    return {Kind::Other, Kind::Other};
  };
  // The Blank constructor is needed here: the default one calls Parse itself and would never end.
  RulesDocument doc{Blank{}};
  // Remembers whether the last line had its line feed, so that "a\nb" and "a\nb\n" are written
  // back differently.
  doc.lastLineEnded_ = text.empty() || text.back() == '\n';
  Section section = Section::None;
  ForEachLine(text, [&](std::string_view rawLine) {
    Line& kept = doc.lines_.emplace_back(Line{std::string(rawLine), Kind::Other});
    const std::string_view line = TrimLine(rawLine);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    // A lone "[" does not end in "]", so it opens Unknown before substr could be given a length
    // below zero.
    if (line.front() == '[') {
      // A header without its bracket cannot place its lines either.
      section = line.back() == ']' ? SectionNamed(TrimLine(line.substr(1, line.size() - 2)))
                                   : Section::Unknown;
      // The unknown header counts as damaged, and so does each line under it that is not blank or
      // a comment, up to the next header.
      if (section == Section::Unknown)
        ++doc.damagedLines_;
      else
        kept.kind = kinds(section).first;
      return;
    }
    // A line gets its rule kind only when its rule went into rules_. Marking a refused line would
    // shift the index of every later rule of that kind.
    if (ReadRuleLine(section, line, doc.rules_))
      kept.kind = kinds(section).second;
    else
      ++doc.damagedLines_;
  });
  return doc;
}

RulesDocument RulesDocument::NotReadWhole(std::string problem) {
  RulesDocument doc{Blank{}};
  // HoldsWholeFile() tells by an empty problem, so an empty reason must be replaced or the
  // document would pass as whole.
  doc.problem_ = problem.empty() ? std::string("it could not be read") : std::move(problem);
  return doc;
}

bool RulesDocument::HasTogether(const std::vector<std::string>& names) const {
  std::vector<std::string> wanted = names;
  std::sort(wanted.begin(), wanted.end());
  // Only the wanted names need their repeats dropped; stored groups lost theirs when they were
  // read or added. Each group is sorted as a copy, so the stored order of names stays.
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  for (std::vector<std::string> group : rules_.together) {
    std::sort(group.begin(), group.end());
    if (group == wanted) return true;
  }
  return false;
}

bool RulesDocument::HasApart(std::string_view first, std::string_view second) const {
  for (const auto& pair : rules_.apart)
    if ((pair[0] == first && pair[1] == second) || (pair[0] == second && pair[1] == first))
      return true;
  return false;
}

bool RulesDocument::AddTogether(std::vector<std::string> names) {
  std::vector<std::string> group;
  for (std::string& name : names)
    if (std::find(group.begin(), group.end(), name) == group.end())
      group.push_back(std::move(name));
  // Refuses before anything is changed, so lines and rules stay in step on false.
  if (group.size() < 2 || HasTogether(group)) return false;
  // The line's text is made from the group before the group is moved into the list.
  InsertRuleLine(Kind::Together, Kind::TogetherHeader, "[Together]", RuleLineText(group));
  rules_.together.push_back(std::move(group));
  return true;
}

bool RulesDocument::AddApart(std::string first, std::string second) {
  if (first == second || HasApart(first, second)) return false;
  const std::array<std::string, 2> pair{std::move(first), std::move(second)};
  InsertRuleLine(Kind::Apart, Kind::ApartHeader, "[Apart]", RuleLineText(pair));
  rules_.apart.push_back(pair);
  return true;
}

void RulesDocument::RemoveTogether(size_t index) {
  if (index >= rules_.together.size()) return;
  // The same index serves the line and the list entry. The section's header stays, so a later rule
  // can go under it again.
  EraseLine(NthLine(Kind::Together, index));
  rules_.together.erase(rules_.together.begin() + static_cast<std::ptrdiff_t>(index));
}

void RulesDocument::RemoveApart(size_t index) {
  if (index >= rules_.apart.size()) return;
  EraseLine(NthLine(Kind::Apart, index));
  rules_.apart.erase(rules_.apart.begin() + static_cast<std::ptrdiff_t>(index));
}

void RulesDocument::SetSizes(TeamSizes sizes) {
  SetSettingLine(Kind::Sizes, Kind::SizesHeader, "[Sizes]", TeamSizesKey(sizes));
  rules_.sizes = sizes;
}

void RulesDocument::SetFairIn(FairIn fairIn) {
  SetSettingLine(Kind::FairIn, Kind::FairInHeader, "[Fair in]", FairInKey(fairIn));
  rules_.fairIn = fairIn;
}

void RulesDocument::SetSettingLine(Kind kind, Kind header, std::string_view headerText,
                                   std::string_view key) {
  // The last line of the kind is the one whose value counts when the file is read, so earlier ones
  // may stay as they are.
  const size_t at = LastLine(kind);
  if (at == std::string::npos) {
    InsertRuleLine(kind, header, headerText, std::string(key));
  } else {
    std::string& text = lines_[at].text;
    const bool cr = !text.empty() && text.back() == '\r';
    text = std::string(key) + (cr ? "\r" : "");
  }
}

std::string RulesDocument::Text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out.append(lines_[i].text);
    // Every line but the last is sure to have had a break; only the last depends on
    // lastLineEnded_.
    if (i + 1 < lines_.size() || lastLineEnded_) out.push_back(lineBreak_);
  }
  return out;
}

size_t RulesDocument::NthLine(Kind kind, size_t n) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != kind) continue;
    if (n == 0) return i;
    --n;
  }
  return std::string::npos;
}

size_t RulesDocument::LastLine(Kind kind) const {
  // Counting i from size() down to 1 keeps the unsigned index from wrapping below zero, also when
  // there are no lines.
  for (size_t i = lines_.size(); i > 0; --i)
    if (lines_[i - 1].kind == kind) return i - 1;
  return std::string::npos;
}

void RulesDocument::InsertRuleLine(Kind kind, Kind header, std::string_view headerText,
                                   std::string text) {
  // Taken before anything is inserted, so the new line follows the line ends the file already had.
  const std::string_view cr = NewLineCr();
  text.append(cr);
  size_t at = LastLine(kind);
  if (at == std::string::npos) at = LastLine(header);
  if (at == std::string::npos) {
    // With neither rule nor header of the kind, both go at the end. A former last line without a
    // break gets one in Text(), being no longer last.
    lines_.push_back({std::string(headerText) + std::string(cr), header});
    lines_.push_back({std::move(text), kind});
    lastLineEnded_ = true;
    return;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at + 1), Line{std::move(text), kind});
  // The new line stands at at + 1, so it is the last when at + 2 equals the new size: after index
  // 2 of three lines it lands at 3 of four.
  if (at + 2 == lines_.size()) lastLineEnded_ = true;
}

void RulesDocument::EraseLine(size_t index) {
  // This also catches the npos of a search that found nothing.
  if (index >= lines_.size()) return;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  // True only when the last line was erased. The line before it had a break, so "a\nb" without b
  // becomes "a\n".
  if (index == lines_.size()) lastLineEnded_ = true;
}

std::string_view RulesDocument::NewLineCr() const {
  // The first line that ends in a line feed tells the file's line ends.
  for (size_t i = 0; i < lines_.size(); ++i) {
    // A single line without a break says nothing about line ends, so LF is used. Otherwise the
    // first line decides, even in a file of mixed ends.
    if (i + 1 == lines_.size() && !lastLineEnded_) break;
    const std::string& text = lines_[i].text;
    return !text.empty() && text.back() == '\r' ? "\r" : "";
  }
  return "";
}

RulesText ParseRules(std::string_view text) {
  const RulesDocument document = RulesDocument::Parse(text);
  return {document.Rules(), document.DamagedLines()};
}

}  // namespace parivo
