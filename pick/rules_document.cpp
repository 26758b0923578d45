#include "pick/rules_document.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "formats/quoted_names.h"

namespace parivo {
namespace {

bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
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

}  // namespace

RulesDocument::RulesDocument() : RulesDocument(Parse(RulesFileText(NamedRules{}))) {}

RulesDocument RulesDocument::Parse(std::string_view text) {
  // A file saved with classic Mac line ends (CR alone) has no line feed at
  // all: its lines are read, and written back, with the CR as their end.
  if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    RulesDocument doc = Parse(lines);
    doc.lineBreak_ = '\r';
    return doc;
  }
  enum class Section { None, Unknown, Together, Apart, Sizes, FairIn };
  RulesDocument doc{Blank{}};
  doc.lastLineEnded_ = text.empty() || text.back() == '\n';
  Section section = Section::None;
  ForEachLine(text, [&](std::string_view rawLine) {
    Line& kept = doc.lines_.emplace_back(Line{std::string(rawLine), Kind::Other});
    const std::string_view line = TrimLine(rawLine);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    if (line.front() == '[') {
      if (line.back() != ']') {
        ++doc.damagedLines_;
        section = Section::Unknown;  // its lines cannot be placed either
        return;
      }
      const std::string_view name = TrimLine(line.substr(1, line.size() - 2));
      if (SameWordIgnoringCase(name, "together")) {
        section = Section::Together;
        kept.kind = Kind::TogetherHeader;
      } else if (SameWordIgnoringCase(name, "apart")) {
        section = Section::Apart;
        kept.kind = Kind::ApartHeader;
      } else if (SameWordIgnoringCase(name, "sizes")) {
        section = Section::Sizes;
        kept.kind = Kind::SizesHeader;
      } else if (SameWordIgnoringCase(name, "fair in")) {
        section = Section::FairIn;
        kept.kind = Kind::FairInHeader;
      } else {
        section = Section::Unknown;
        ++doc.damagedLines_;
      }
      return;
    }
    switch (section) {
      case Section::None:
      case Section::Unknown:
        ++doc.damagedLines_;
        return;
      case Section::Sizes: {
        const auto sizes = TeamSizesFromKey(line);
        if (sizes) {
          doc.rules_.sizes = *sizes;
          kept.kind = Kind::Sizes;
        } else {
          ++doc.damagedLines_;
        }
        return;
      }
      case Section::FairIn: {
        const auto fairIn = FairInFromKey(line);
        if (fairIn) {
          doc.rules_.fairIn = *fairIn;
          kept.kind = Kind::FairIn;
        } else {
          ++doc.damagedLines_;
        }
        return;
      }
      case Section::Together: {
        auto names = LineNames(line);
        if (names) {
          // A name written twice in a group adds nothing.
          std::vector<std::string> group;
          for (std::string& name : *names)
            if (std::find(group.begin(), group.end(), name) == group.end())
              group.push_back(std::move(name));
          if (group.size() >= 2) {
            doc.rules_.together.push_back(std::move(group));
            kept.kind = Kind::Together;
            return;
          }
        }
        ++doc.damagedLines_;
        return;
      }
      case Section::Apart: {
        auto names = LineNames(line);
        if (names && names->size() == 2 && (*names)[0] != (*names)[1]) {
          doc.rules_.apart.push_back({std::move((*names)[0]), std::move((*names)[1])});
          kept.kind = Kind::Apart;
        } else {
          ++doc.damagedLines_;
        }
        return;
      }
    }
  });
  return doc;
}

RulesDocument RulesDocument::NotReadWhole(std::string problem) {
  RulesDocument doc{Blank{}};
  doc.problem_ = problem.empty() ? std::string("it could not be read") : std::move(problem);
  return doc;
}

bool RulesDocument::HasTogether(const std::vector<std::string>& names) const {
  std::vector<std::string> wanted = names;
  std::sort(wanted.begin(), wanted.end());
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
  if (group.size() < 2 || HasTogether(group)) return false;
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
  for (size_t i = lines_.size(); i > 0; --i)
    if (lines_[i - 1].kind == kind) return i - 1;
  return std::string::npos;
}

void RulesDocument::InsertRuleLine(Kind kind, Kind header, std::string_view headerText,
                                   std::string text) {
  const std::string_view cr = NewLineCr();
  text.append(cr);
  size_t at = LastLine(kind);
  if (at == std::string::npos) at = LastLine(header);
  if (at == std::string::npos) {
    lines_.push_back({std::string(headerText) + std::string(cr), header});
    lines_.push_back({std::move(text), kind});
    lastLineEnded_ = true;
    return;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at + 1), Line{std::move(text), kind});
  if (at + 2 == lines_.size()) lastLineEnded_ = true;
}

void RulesDocument::EraseLine(size_t index) {
  if (index >= lines_.size()) return;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  if (index == lines_.size()) lastLineEnded_ = true;
}

std::string_view RulesDocument::NewLineCr() const {
  // The first line that ends in a line feed tells the file's line ends.
  for (size_t i = 0; i < lines_.size(); ++i) {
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
