#include "formats/profile_document.h"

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

}  // namespace

std::string OneLineValue(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

ProfileDocument::Line ProfileDocument::Classify(std::string text, std::string ending) {
  Line line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string_view content = Trim(line.text);
  if (content.empty() || content.front() == ';' || content.front() == '#') return line;
  if (content.front() == '[') {
    const size_t close = content.find(']');
    line.kind = Kind::Section;
    line.name = Trim(content.substr(1, close == std::string_view::npos ? close : close - 1));
    return line;
  }
  const size_t equals = line.text.find('=');
  if (equals == std::string::npos) return line;
  line.kind = Kind::Key;
  line.name = Trim(std::string_view(line.text).substr(0, equals));
  line.valueStart = equals + 1;
  return line;
}

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument document;
  if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    document.byteOrderMark_ = kUtf8ByteOrderMark;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  while (!bytes.empty()) {
    const size_t newline = bytes.find('\n');
    std::string_view text = bytes.substr(0, newline);
    std::string ending;
    if (newline == std::string_view::npos) {
      // A CR at the very end is the start of a CR LF cut short: it ends the
      // line, so that the line means the same once a line end is added.
      if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        ending = "\r";
      }
      bytes = {};
    } else {
      ending = "\n";
      if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        ending = "\r\n";
      }
      bytes.remove_prefix(newline + 1);
    }
    document.lines_.push_back(Classify(std::string(text), std::move(ending)));
  }
  return document;
}

size_t ProfileDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

size_t ProfileDocument::FindKey(size_t sectionIndex, std::string_view key) const {
  for (size_t i = sectionIndex + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
    if (lines_[i].kind == Kind::Key && SameName(lines_[i].name, key)) return i;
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
  return line.text.substr(line.valueStart);
}

// New lines follow the file's own line ends; a last line cut short after
// its CR counts as CR LF.
std::string ProfileDocument::NewLineEnding() const {
  for (const Line& line : lines_) {
    if (line.ending == "\n") return "\n";
    if (!line.ending.empty()) return "\r\n";
  }
  return std::string(kNewFileLineEnding);
}

// Before a line goes after the last one, that one needs a full line end; a
// bare CR there becomes CR LF.
void ProfileDocument::EndLastLine() {
  if (lines_.empty()) return;
  std::string& ending = lines_.back().ending;
  if (ending.empty()) {
    ending = NewLineEnding();
  } else if (ending == "\r") {
    ending = "\r\n";
  }
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string text(key);
  text.push_back('=');
  const size_t valueStart = text.size();
  text.append(OneLineValue(value));

  const std::string ending = NewLineEnding();
  size_t sectionIndex = FindSection(section);
  if (sectionIndex == std::string::npos) {
    EndLastLine();
    lines_.push_back(Classify("[" + std::string(section) + "]", ending));
    sectionIndex = lines_.size() - 1;
  }
  Line keyLine = Classify(std::move(text), ending);
  keyLine.kind = Kind::Key;  // even when the key's name looks like a comment
  keyLine.name = Trim(key);
  keyLine.valueStart = valueStart;

  const size_t keyIndex = FindKey(sectionIndex, key);
  if (keyIndex != std::string::npos) {
    keyLine.ending = lines_[keyIndex].ending;
    lines_[keyIndex] = std::move(keyLine);
    return;
  }
  size_t insertAt = sectionIndex + 1;
  for (size_t i = sectionIndex + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
    if (lines_[i].kind == Kind::Key) insertAt = i + 1;
  }
  if (insertAt == lines_.size()) EndLastLine();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(keyLine));
}

std::string ProfileDocument::Serialize() const {
  std::string bytes = byteOrderMark_;
  for (const Line& line : lines_) {
    bytes.append(line.text);
    bytes.append(line.ending);
  }
  return bytes;
}

}  // namespace parivo
