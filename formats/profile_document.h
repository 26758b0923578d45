// A profile (INI) file held as its lines, so that single keys can be read
// and replaced while every other byte of the file stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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
  // right at the end counts as the last line's end).
  static ProfileDocument Parse(std::string_view bytes);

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
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\n", "\r\n"; on the last line also "\r" or empty
    Kind kind = Kind::Other;
    std::string name;       // section or key name, trimmed
    size_t valueStart = 0;  // Key only: where the value begins in text
  };
  static Line Classify(std::string text, std::string ending);
  // Index of the first section header with this name, or npos.
  size_t FindSection(std::string_view section) const;
  size_t FindKey(size_t sectionIndex, std::string_view key) const;
  std::string NewLineEnding() const;
  void EndLastLine();

  std::string byteOrderMark_;
  std::vector<Line> lines_;
};

// A value made safe to store on one line: CR and LF become blanks.
std::string OneLineValue(std::string_view value);

}  // namespace parivo
