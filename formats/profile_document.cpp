#include "formats/profile_document.h"

#include <algorithm>

#include "formats/fresh_buffer.h"

namespace parivo {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The number of LF bytes. memchr's wide compares find the next one faster
// than a byte-by-byte count over lines tens of bytes long.
size_t CountLineFeeds(std::string_view text) {
  size_t count = 0;
  for (size_t pos = text.find('\n'); pos != std::string_view::npos; pos = text.find('\n', pos + 1))
    ++count;
  return count;
}

std::string LowerCase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

}  // namespace

std::string OneLineValue(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  return ParseOwned(std::string(bytes));
}

ProfileDocument ProfileDocument::ParseOwned(std::string&& bytes) {
  ProfileDocument document;
  document.bytes_ = std::move(bytes);
  document.ParseLines();
  return document;
}

void ProfileDocument::ParseLines() {
  const std::string_view all(bytes_);
  size_t pos = 0;
  if (all.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    byteOrderMark_ = true;
    pos = kUtf8ByteOrderMark.size();
  }
  lines_.reserve(CountLineFeeds(all.substr(pos)) + 1);
  ReadyFreshBuffer(lines_.data(), lines_.capacity() * sizeof(Line));
  while (pos < all.size()) {
    const size_t newline = all.find('\n', pos);
    Line line;
    line.start = pos;
    if (newline == std::string_view::npos) {
      line.length = all.size() - pos;
      // A CR at the very end is the start of a CR LF cut short: it ends the
      // line, so that the line means the same once a line end is added.
      if (line.length > 0 && all.back() == '\r') {
        --line.length;
        line.ending = Ending::Cr;
      }
      pos = all.size();
    } else {
      line.length = newline - pos;
      line.ending = Ending::Lf;
      if (line.length > 0 && all[newline - 1] == '\r') {
        --line.length;
        line.ending = Ending::CrLf;
      }
      pos = newline + 1;
    }
    ClassifyLine(line);
    lines_.push_back(line);
    if (line.kind == Kind::Section) IndexSection(lines_.size() - 1);
  }
}

std::string_view ProfileDocument::EndingText(Ending ending) {
  switch (ending) {
    case Ending::None:
      break;
    case Ending::Lf:
      return "\n";
    case Ending::CrLf:
      return "\r\n";
    case Ending::Cr:
      return "\r";
  }
  return {};
}

std::string_view ProfileDocument::Text(const Line& line) const {
  if (line.added) return added_[line.start];
  return std::string_view(bytes_).substr(line.start, line.length);
}

std::string_view ProfileDocument::Name(const Line& line) const {
  const std::string_view text = Text(line);
  if (line.kind == Kind::Key) return Trim(text.substr(0, line.valueStart - 1));
  if (line.kind != Kind::Section) return {};
  const std::string_view content = Trim(text);
  const size_t close = content.find(']');
  return Trim(content.substr(1, close == std::string_view::npos ? close : close - 1));
}

void ProfileDocument::ClassifyLine(Line& line) const {
  const std::string_view text = Text(line);
  const std::string_view content = Trim(text);
  if (content.empty() || content.front() == ';' || content.front() == '#') return;
  if (content.front() == '[') {
    line.kind = Kind::Section;
    return;
  }
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  line.kind = Kind::Key;
  line.valueStart = equals + 1;
}

void ProfileDocument::IndexSection(size_t lineIndex) {
  sections_.try_emplace(LowerCase(Name(lines_[lineIndex])), lineIndex);
}

size_t ProfileDocument::FindSection(std::string_view section) const {
  const auto found = sections_.find(LowerCase(Trim(section)));
  return found == sections_.end() ? std::string::npos : found->second;
}

size_t ProfileDocument::FindKey(size_t sectionIndex, std::string_view key) const {
  for (size_t i = sectionIndex + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
    if (lines_[i].kind == Kind::Key && SameName(Name(lines_[i]), key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> ProfileDocument::Find(std::string_view section,
                                                 std::string_view key) const {
  const size_t sectionIndex = FindSection(section);
  if (sectionIndex == std::string::npos) return std::nullopt;
  const size_t keyIndex = FindKey(sectionIndex, key);
  if (keyIndex == std::string::npos) return std::nullopt;
  const Line& line = lines_[keyIndex];
  return std::string(Text(line).substr(line.valueStart));
}

// New lines follow the file's own line ends; a last line cut short after
// its CR counts as CR LF.
ProfileDocument::Ending ProfileDocument::NewLineEnding() const {
  for (const Line& line : lines_) {
    if (line.ending == Ending::Lf) return Ending::Lf;
    if (line.ending != Ending::None) return Ending::CrLf;
  }
  return kNewFileLineEnding == "\n" ? Ending::Lf : Ending::CrLf;
}

// Before a line goes after the last one, that one needs a full line end; a
// bare CR there becomes CR LF.
void ProfileDocument::EndLastLine() {
  if (lines_.empty()) return;
  Ending& ending = lines_.back().ending;
  if (ending == Ending::None) {
    ending = NewLineEnding();
  } else if (ending == Ending::Cr) {
    ending = Ending::CrLf;
  }
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text(key);
  text.push_back('=');
  const size_t valueStart = text.size();
  text.append(OneLineValue(value));

  const Ending ending = NewLineEnding();
  size_t sectionIndex = FindSection(section);
  if (sectionIndex == std::string::npos) {
    EndLastLine();
    Line header;
    header.added = true;
    header.start = added_.size();
    header.ending = ending;
    std::string headerText = "[";
    headerText.append(section);
    headerText.push_back(']');
    added_.push_back(std::move(headerText));
    ClassifyLine(header);
    lines_.push_back(header);
    sectionIndex = lines_.size() - 1;
    IndexSection(sectionIndex);
  }
  Line keyLine;
  keyLine.added = true;
  keyLine.kind = Kind::Key;  // even when the key's name looks like a comment
  keyLine.valueStart = valueStart;
  keyLine.ending = ending;

  const size_t keyIndex = FindKey(sectionIndex, key);
  if (keyIndex != std::string::npos) {
    Line& line = lines_[keyIndex];
    keyLine.ending = line.ending;
    if (line.added) {
      keyLine.start = line.start;
      added_[line.start] = std::move(text);
    } else {
      keyLine.start = added_.size();
      added_.push_back(std::move(text));
    }
    line = keyLine;
    return;
  }
  size_t insertAt = sectionIndex + 1;
  for (size_t i = sectionIndex + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
    if (lines_[i].kind == Kind::Key) insertAt = i + 1;
  }
  if (insertAt == lines_.size()) EndLastLine();
  keyLine.start = added_.size();
  added_.push_back(std::move(text));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine);
  // The headers after it moved down by one line.
  for (auto& [name, index] : sections_) {
    if (index >= insertAt) ++index;
  }
}

std::string ProfileDocument::Serialize() const {
  std::string bytes;
  bytes.reserve(bytes_.size() + 64 * added_.size());
  if (byteOrderMark_) bytes.append(kUtf8ByteOrderMark);
  for (const Line& line : lines_) {
    bytes.append(Text(line));
    bytes.append(EndingText(line.ending));
  }
  return bytes;
}

}  // namespace parivo
