/*
 * Turns kept team splits into single lines of text and back, compares splits, and cuts a long
 * history down to its newest games. HistoryLine writes a settled form, with players sorted within
 * a side and the sides ordered by their names, while ParseHistoryLine checks a line strictly and
 * undoes that side order so that Team Alpha is sides[0] again. Writer and reader must change
 * together, as the reader refuses a line whose counts do not match. ParseHistory and CapHistory
 * use the same reader, so they agree on which lines are games.
 */
#include "pick/pick_history.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "formats/game_id.h"
#include "formats/iso_time.h"
#include "formats/line_digits.h"
#include "formats/quoted_names.h"

namespace parivo {
namespace {

// Gives the names in a form that ignores player order and side order, so that two splits compare
// with ==: {Zed, Kim} against {Juno} becomes {Juno}, {Kim, Zed}. It sorts a copy, because ratings
// and slotNumbers are matched to split.sides by position.
std::array<std::vector<std::string>, 2> SortedSides(const KeptSplit& split) {
  auto sides = split.sides;
  for (auto& side : sides) std::sort(side.begin(), side.end());
  if (sides[1] < sides[0]) std::swap(sides[0], sides[1]);
  return sides;
}

using Ratings = std::array<int32_t, kCategoryCount>;

// One written player: name, ratings (none for an older split) and slot (0
// where none was recorded).
struct WrittenPlayer {
  std::string name;
  Ratings ratings{};
  int slot = 0;
  bool operator<(const WrittenPlayer& other) const {
    return std::tie(name, ratings, slot) < std::tie(other.name, other.ratings, other.slot);
  }
};

// One side's players sorted by name, then by ratings and slot, so that the
// line is the same however the players were listed.
std::vector<WrittenPlayer> SortedPlayers(const KeptSplit& split, size_t side) {
  std::vector<WrittenPlayer> players;
  // A side whose ratings do not match its names in number gets zeros, so a line with a category
  // still has one triple per name, the count ReadResultWords insists on. Slots are taken for both
  // sides or for neither.
  const bool rated = split.ratings[side].size() == split.sides[side].size();
  const bool placed = HasSlotNumbers(split);
  for (size_t i = 0; i < split.sides[side].size(); ++i)
    players.push_back({split.sides[side][i], rated ? split.ratings[side][i] : Ratings{},
                       placed ? split.slotNumbers[side][i] : 0});
  std::sort(players.begin(), players.end());
  return players;
}

// "3,7,12" in a slot= list: every player's slot, each in 1..kSlotCount and
// none twice.
std::optional<std::vector<int>> SlotNumbersIn(std::string_view text) {
  std::vector<int> numbers;
  size_t pos = 0;
  for (;;) {
    const size_t comma = text.find(',', pos);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    // An empty piece, as in "3,,7" or after a last comma, is refused here. One bad piece refuses
    // the whole list, because slots are matched to names by position alone.
    if (end == pos || end - pos > 2) return std::nullopt;
    const auto number = NumberAt(text, pos, end - pos);
    if (!number || *number < 1 || *number > kSlotCount) return std::nullopt;
    if (std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string_view::npos) return numbers;
    pos = comma + 1;
  }
}

// "0:14:14" in a ratings= list.
std::optional<Ratings> RatingsIn(std::string_view text) {
  Ratings ratings{};
  size_t pos = 0;
  for (size_t c = 0; c < ratings.size(); ++c) {
    // The last rating runs to the end of the text, so in "0:14:14:3" the third piece is "14:3",
    // which is too long and refused. In "0:14" the second colon is missing, and npos refuses it.
    const size_t end = c + 1 < ratings.size() ? text.find(':', pos) : text.size();
    if (end == std::string_view::npos || end == pos || end - pos > 2) return std::nullopt;
    const auto value = NumberAt(text, pos, end - pos);
    if (!value || *value > kMaxRating) return std::nullopt;
    ratings[c] = *value;
    pos = end + 1;
  }
  return ratings;
}

// Reads the words after the names of a split kept since results are
// recorded: category=..., alpha=1|2 and ratings=..., one rating triple per
// name in the order written, and where recorded slot=..., one roster slot
// per name. Words of other names are left for later versions. False when a
// word is unreadable or one of the first three is missing.
bool ReadResultWords(const std::vector<std::string_view>& words, KeptSplit& split) {
  // The lists are gathered in locals because the words may come in any order and the counts can be
  // compared only after the last one. A repeated word replaces the earlier value.
  std::optional<RatingCategory> category;
  int alpha = 0;
  std::optional<std::vector<Ratings>> ratings;
  std::optional<std::vector<int>> slotNumbers;
  for (const std::string_view word : words) {
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "category") {
      category = CategoryFromWord(value);
      if (!category) return false;
    } else if (key == "alpha") {
      if (value != "1" && value != "2") return false;
      alpha = value[0] - '0';
    } else if (key == "keep") {
      // A mark of digits and lowercase letters cannot hold a space, a quote or "=", which would
      // upset the splitting of the line into words. KeepMarkOf's marks keep to these characters.
      if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
          }))
        return false;
      split.keepMark = std::string(value);
    } else if (key == "slot") {
      slotNumbers = SlotNumbersIn(value);
      if (!slotNumbers) return false;
    } else if (key == "ratings") {
      ratings.emplace();
      size_t pos = 0;
      for (;;) {
        const size_t comma = value.find(',', pos);
        const auto one =
            RatingsIn(value.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
        if (!one) return false;
        ratings->push_back(*one);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
      }
    }
  }
  if (!category || alpha == 0 || !ratings) return false;
  const size_t first = split.sides[0].size();
  // Nothing in the lists shows where the first side ends, so its number of names is the cut: 3
  // names against 2 need five triples, and the first three go to side 0.
  if (ratings->size() != first + split.sides[1].size()) return false;
  if (slotNumbers && slotNumbers->size() != ratings->size()) return false;
  split.category = category;
  const auto firstEnd = static_cast<std::ptrdiff_t>(first);
  split.ratings[0].assign(ratings->begin(), ratings->begin() + firstEnd);
  split.ratings[1].assign(ratings->begin() + firstEnd, ratings->end());
  if (slotNumbers) {
    split.slotNumbers[0].assign(slotNumbers->begin(), slotNumbers->begin() + firstEnd);
    split.slotNumbers[1].assign(slotNumbers->begin() + firstEnd, slotNumbers->end());
  }
  // Up to here index 0 is the side written first. The three arrays swap together to stay parallel;
  // without recorded slots the last swap exchanges two empty lists.
  if (alpha == 2) {
    std::swap(split.sides[0], split.sides[1]);
    std::swap(split.ratings[0], split.ratings[1]);
    std::swap(split.slotNumbers[0], split.slotNumbers[1]);
  }
  return true;
}

// Reads one trimmed line: the time, quoted names, a bare "|", more names, then key=value words.
// Any departure from that order gives nothing rather than a partly filled split.
std::optional<KeptSplit> ParseHistoryLine(std::string_view line) {
  const auto tokens = SplitLineTokens(line);
  if (!tokens || tokens->empty() || (*tokens)[0].quoted) return std::nullopt;
  const auto when = ParseIsoTime((*tokens)[0].text);
  if (!when) return std::nullopt;
  KeptSplit split;
  split.when = *when;
  size_t side = 0;
  // These are views into the text held by `tokens`, which must therefore live until
  // ReadResultWords returns.
  std::vector<std::string_view> words;  // the words after the names
  for (size_t i = 1; i < tokens->size(); ++i) {
    const LineToken& token = (*tokens)[i];
    if (!token.quoted) {
      // A bare word with "=" counts only after the bar; before it, the word fails the test for "|"
      // below. Quoted tokens skip this branch, so a name may itself hold "=" or "|".
      if (side == 1 && token.text.find('=') != std::string::npos) {
        words.push_back(token.text);
        continue;
      }
      if (token.text != "|" || side == 1) return std::nullopt;
      side = 1;
      continue;
    }
    if (!words.empty()) return std::nullopt;  // a name after the words
    split.sides[side].push_back(token.text);
  }
  if (side != 1 || split.sides[0].empty() || split.sides[1].empty()) return std::nullopt;
  if (!words.empty() && !ReadResultWords(words, split)) return std::nullopt;
  // Without a category there are no ratings or slots beside the names, so sorting breaks no
  // pairing. With one, the written order must stay.
  if (!split.category) {
    for (auto& names : split.sides) std::sort(names.begin(), names.end());
  }
  // The id is made from the line as read, not from one written anew, so words that ReadResultWords
  // passes over still count towards it.
  split.gameId = GameIdOf(split.when, line);
  return split;
}

}  // namespace

// The first test matters for a split without names, whose empty lists would otherwise match in
// size and count as recorded slots.
bool HasSlotNumbers(const KeptSplit& split) {
  return !split.sides[0].empty() && split.slotNumbers[0].size() == split.sides[0].size() &&
         split.slotNumbers[1].size() == split.sides[1].size();
}

// If Team Alpha is {Zed} and the other team {Juno}, Juno's side is written first and the line says
// alpha=2; ReadResultWords then swaps the sides back. Equal name lists are not swapped.
std::string HistoryLine(const KeptSplit& split) {
  std::array<std::vector<WrittenPlayer>, 2> sides = {SortedPlayers(split, 0),
                                                     SortedPlayers(split, 1)};
  // Only the names decide which side is written first, as in older lines.
  const auto names = [](const std::vector<WrittenPlayer>& side) {
    std::vector<std::string> out;
    for (const auto& player : side) out.push_back(player.name);
    return out;
  };
  const bool swapped = names(sides[1]) < names(sides[0]);
  if (swapped) std::swap(sides[0], sides[1]);
  std::string out = IsoTimeText(split.when);
  for (size_t side = 0; side < 2; ++side) {
    if (side == 1) out.append(" |");
    for (const auto& player : sides[side]) {
      out.push_back(' ');
      AppendQuotedName(out, player.name);
    }
  }
  // Slots and the keep mark are written only along with a category, because the reader refuses any
  // result words that lack category, alpha or ratings.
  if (split.category) {
    out.append(" category=");
    out.append(CategoryWord(*split.category));
    out.append(swapped ? " alpha=2" : " alpha=1");
    out.append(" ratings=");
    bool first = true;
    for (const auto& side : sides) {
      for (const auto& player : side) {
        if (!first) out.push_back(',');
        first = false;
        for (size_t c = 0; c < player.ratings.size(); ++c) {
          if (c > 0) out.push_back(':');
          out.append(std::to_string(player.ratings[c]));
        }
      }
    }
    if (HasSlotNumbers(split)) {
      out.append(" slot=");
      first = true;
      for (const auto& side : sides) {
        for (const auto& player : side) {
          if (!first) out.push_back(',');
          first = false;
          out.append(std::to_string(player.slot));
        }
      }
    }
    if (!split.keepMark.empty()) {
      out.append(" keep=");
      out.append(split.keepMark);
    }
  }
  out.push_back('\n');
  return out;
}

// Everything HistoryLine writes, keepMark included, must be set before this call, or line and
// gameId will describe a different split. The line break is left out of the id because
// ParseHistoryLine also works on a line without one.
void SetLineAndGameId(KeptSplit& split) {
  split.line = HistoryLine(split);
  const std::string_view written(split.line);
  split.gameId = GameIdOf(split.when, written.substr(0, written.size() - 1));  // no line break
}

// Takes the low 32 bits four at a time, highest first, and ignores the upper half of `random`.
// Leading zeros stay: 0x2F gives "0000002f".
std::string KeepMarkOf(uint64_t random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string mark;
  for (int shift = 28; shift >= 0; shift -= 4) mark.push_back(kHex[(random >> shift) & 0xF]);
  return mark;
}

HistoryText ParseHistory(std::string_view text) {
  HistoryText history;
  ForEachLine(text, [&](std::string_view rawLine) {
    const std::string_view line = TrimLine(rawLine);
    if (line.empty()) return;
    if (auto split = ParseHistoryLine(line)) {
      history.entries.push_back(std::move(*split));
    } else {
      ++history.damagedLines;
    }
  });
  return history;
}

std::string DamagedHistoryNote(int damagedLines) {
  if (damagedLines <= 0) return {};
  return "The pick history has " + std::to_string(damagedLines) +
         (damagedLines == 1 ? " line" : " lines") + " that could not be read; skipped";
}

std::vector<KeptSplit> RecentSplits(const std::vector<KeptSplit>& entries) {
  // With 12 entries and a limit of 10, first is 2 and entries 2 to 11 are returned, still oldest
  // first. The rankings rely on that order, as they give later entries higher marks. Comparing
  // before subtracting keeps the unsigned size from wrapping.
  const size_t first = entries.size() > kRecentSplitCount ? entries.size() - kRecentSplitCount : 0;
  return {entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end()};
}

bool SameSplit(const KeptSplit& a, const KeptSplit& b) {
  // One split without slots is enough to fall back to names, as the other's slots then have
  // nothing to be compared with.
  if (!HasSlotNumbers(a) || !HasSlotNumbers(b)) return SortedSides(a) == SortedSides(b);
  // A slot is one person whatever the name, so two players of one name who
  // changed sides make other teams.
  const auto sortedSlots = [](const KeptSplit& split) {
    auto sides = split.slotNumbers;
    for (auto& side : sides) std::sort(side.begin(), side.end());
    if (sides[1] < sides[0]) std::swap(sides[0], sides[1]);
    return sides;
  };
  return sortedSlots(a) == sortedSlots(b);
}

std::optional<std::string> CapHistory(std::string_view text, size_t maxLines, size_t maxBytes) {
  struct Line {
    std::string_view text;
    bool game;  // read as a kept split
  };
  std::vector<Line> lines;
  size_t games = 0;
  ForEachLine(text, [&](std::string_view line) {
    const std::string_view trimmed = TrimLine(line);
    if (trimmed.empty()) return;
    const bool game = ParseHistoryLine(trimmed).has_value();
    // The untrimmed line is stored, since it is written back whole. Blank lines were skipped above
    // and so vanish from a rewritten text.
    lines.push_back({line, game});
    games += game ? 1 : 0;
  });
  const bool tooLarge = text.size() > maxBytes;
  if (games <= maxLines && !tooLarge) return std::nullopt;
  // From the newest line back: the games that fit, and every line among
  // them that could not be read. Only games count, and only their bytes: a
  // line that cannot be read, however long, never pushes a game out.
  const size_t room = tooLarge ? maxBytes / 2 : text.size();
  size_t first = lines.size(), kept = 0, bytes = 0;
  for (; first > 0; --first) {
    const Line& line = lines[first - 1];
    if (line.game) {
      const bool fits = kept < maxLines && bytes + line.text.size() + 1 <= room;
      // The newest game stays even if it alone exceeds the room, as kept is still 0. With maxLines
      // 2 and the lines game, unreadable, game, game, the loop stops at the oldest game, and the
      // unreadable line after it is kept.
      if (!fits && kept > 0) break;
      ++kept;
      bytes += line.text.size() + 1;
    }
  }
  // The loop can run to the start without dropping a line, as when unreadable lines make up most
  // of a text past maxBytes.
  if (first == 0) return std::nullopt;
  std::string out;
  for (size_t i = first; i < lines.size(); ++i) {
    out.append(lines[i].text);
    out.push_back('\n');
  }
  return out;
}

}  // namespace parivo
