// A profile (INI) file held as its lines, so that single keys can be read
// and replaced while every other byte of the file stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parivo {

// The line end of a file written from scratch: the platform's own. A file
// that exists keeps the line ends it has.
#ifdef _WIN32
inline constexpr std::string_view kNewFileLineEnding = "\r\n";
#else
inline constexpr std::string_view kNewFileLineEnding = "\n";
#endif

class ProfileDocument {
 public:
  ProfileDocument() = default;
  // Any bytes parse; lines end in LF, CR LF or the end of the text (a CR
  // right at the end counts as the last line's end). The document keeps one
  // copy of the bytes and refers to its lines by where they are in it.
  static ProfileDocument Parse(std::string_view bytes);
  // As Parse, keeping the string itself instead of a copy: a large file is
  // then held once.
  static ProfileDocument ParseOwned(std::string&& bytes);

  // The raw value of the first such key in the first such section:
  // everything after the first "=" up to the line end. Section and key
  // names match without regard to ASCII letter case or surrounding blanks.
  // Nothing when the section or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Replaces the key's value in place, or adds the key after the last key of
  // its section, or adds the section at the end of the document. A CR or LF
  // in the value becomes a blank so that it stays one line.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Serialize() const;

 private:
  enum class Kind : unsigned char { Other, Section, Key };
  enum class Ending : unsigned char { None, Lf, CrLf, Cr };
  // One line, without its line end: a piece of bytes_, or for a line that
  // Set wrote, one of added_.
  struct Line {
    size_t start = 0;       // into bytes_, or the index in added_
    size_t length = 0;      // in bytes_; unused for an added line
    size_t valueStart = 0;  // Key only: where the value begins in the text
    Kind kind = Kind::Other;
    Ending ending = Ending::None;  // only the last line may have None or Cr
    bool added = false;
  };

  static std::string_view EndingText(Ending ending);
  void ParseLines();
  std::string_view Text(const Line& line) const;
  // The section's or key's name as the line gives it, trimmed.
  std::string_view Name(const Line& line) const;
  void ClassifyLine(Line& line) const;
  void IndexSection(size_t lineIndex);
  // Index of the first section header with this name, or npos.
  size_t FindSection(std::string_view section) const;
  size_t FindKey(size_t sectionIndex, std::string_view key) const;
  Ending NewLineEnding() const;
  void EndLastLine();

  bool byteOrderMark_ = false;
  std::string bytes_;  // as parsed, the byte order mark included
  std::vector<std::string> added_;
  std::vector<Line> lines_;
  // The first header of each section name (trimmed, ASCII lower case): a
  // file of many lines is looked up key by key without a scan of them all.
  std::unordered_map<std::string, size_t> sections_;
};

// A value made safe to store on one line: CR and LF become blanks.
std::string OneLineValue(std::string_view value);

}  // namespace parivo
