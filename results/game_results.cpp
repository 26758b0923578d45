/*
 * Reads and writes the lines of the results file and decides which of them still matter.
 * ParseResultLine is the one reader of a line, so ParseResults and CompactedResults agree on which
 * lines are damaged. The order of the lines carries meaning: a later line supersedes or takes back
 * an earlier one of its game, even when its time is earlier. LiveResultLines therefore works with
 * indexes into the parsed list, which must stay in the file's order. The code works on text and
 * values in memory and opens no file.
 */
#include "results/game_results.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "formats/game_id.h"
#include "formats/iso_time.h"
#include "formats/line_digits.h"
#include "formats/quoted_names.h"

namespace parivo {
namespace {

// Takes three or four unquoted words and gives nothing as soon as one does not fit. The score must
// also agree with the outcome, so a line ending in "alpha 1:3" or "none 0:0" counts as unreadable.
std::optional<GameResult> ParseResultLine(std::string_view line) {
  const auto tokens = SplitLineTokens(line);
  if (!tokens || (tokens->size() != 3 && tokens->size() != 4)) return std::nullopt;
  for (const LineToken& token : *tokens)
    if (token.quoted) return std::nullopt;
  GameResult result;
  const auto when = ParseIsoTime((*tokens)[0].text);
  const auto outcome = OutcomeFromWord((*tokens)[2].text);
  if (!when || !IsGameId((*tokens)[1].text) || !outcome) return std::nullopt;
  result.recorded = *when;
  result.gameId = (*tokens)[1].text;
  result.outcome = *outcome;
  if (tokens->size() == 4) {
    result.score = ScoreFromText((*tokens)[3].text);
    if (!result.score || !ScoreProblem(*outcome, *result.score).empty()) return std::nullopt;
  }
  return result;
}

}  // namespace

bool Played(GameOutcome outcome) {
  return outcome == GameOutcome::AlphaWon || outcome == GameOutcome::BetaWon ||
         outcome == GameOutcome::Draw;
}

std::string_view OutcomeWord(GameOutcome outcome) {
  switch (outcome) {
    case GameOutcome::AlphaWon:
      return "alpha";
    case GameOutcome::BetaWon:
      return "beta";
    case GameOutcome::Draw:
      return "draw";
    case GameOutcome::TakenBack:
      return "none";
    case GameOutcome::NotPlayed:
      return "void";
  }
  return {};
}

// Goes through OutcomeWord, so each word is spelled in one place. A new outcome must join this
// list too, or lines with its word are read as damaged.
std::optional<GameOutcome> OutcomeFromWord(std::string_view word) {
  for (GameOutcome outcome : {GameOutcome::AlphaWon, GameOutcome::BetaWon, GameOutcome::Draw,
                              GameOutcome::TakenBack, GameOutcome::NotPlayed})
    if (word == OutcomeWord(outcome)) return outcome;
  return std::nullopt;
}

// Splits at the first colon, so "3:2:1" leaves "2:1" as the second number, which is not all
// digits. The limit of six digits keeps std::stoi within the range of int.
std::optional<GameScore> ScoreFromText(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view alpha = text.substr(0, colon), beta = text.substr(colon + 1);
  if (!AllDigits(alpha) || !AllDigits(beta) || alpha.size() > 6 || beta.size() > 6)
    return std::nullopt;
  return GameScore{std::stoi(std::string(alpha)), std::stoi(std::string(beta))};
}

std::string OutcomeText(GameOutcome outcome, const std::optional<GameScore>& score) {
  std::string text;
  switch (outcome) {
    case GameOutcome::AlphaWon:
      text = "Team Alpha won";
      break;
    case GameOutcome::BetaWon:
      text = "Team Beta won";
      break;
    case GameOutcome::Draw:
      text = "draw";
      break;
    case GameOutcome::TakenBack:
      text = "no result";
      break;
    case GameOutcome::NotPlayed:
      text = "not played";
      break;
  }
  if (score) text += " " + ScoreText(*score);
  return text;
}

std::string_view ResultWord(const GameResult& result) { return OutcomeWord(result.outcome); }

std::string ResultText(const GameResult& result) {
  return OutcomeText(result.outcome, result.score);
}

std::string ScoreText(const GameScore& score) {
  return std::to_string(score.alpha) + ":" + std::to_string(score.beta);
}

std::string ScoreProblem(GameOutcome outcome, const GameScore& score) {
  const std::string shown = ScoreText(score);
  // A win with the winner's score second was most likely typed the wrong
  // way round: when the turned score fits, it is offered.
  const std::string turned = score.alpha != score.beta
                                 ? "; did you mean " + ScoreText({score.beta, score.alpha}) + "?"
                                 : std::string();
  switch (outcome) {
    case GameOutcome::AlphaWon:
      if (score.alpha <= score.beta) return "Team Alpha cannot have won " + shown + turned;
      break;
    case GameOutcome::BetaWon:
      if (score.beta <= score.alpha) return "Team Beta cannot have won " + shown + turned;
      break;
    case GameOutcome::Draw:
      if (score.alpha != score.beta) return "a draw cannot end " + shown;
      break;
    case GameOutcome::TakenBack:
    case GameOutcome::NotPlayed:
      return "a score needs a result";
  }
  return {};
}

// Writes the words in the order ParseResultLine expects. The score is not checked here: it must
// already agree with the outcome, or the line will not be read back.
std::string ResultLine(const GameResult& result) {
  std::string out = IsoTimeText(result.recorded);
  out += ' ';
  out += result.gameId;
  out += ' ';
  out += ResultWord(result);
  if (result.score) out += " " + ScoreText(*result.score);
  out += '\n';
  return out;
}

ResultsText ParseResults(std::string_view text) {
  ResultsText read;
  ForEachLine(text, [&](std::string_view rawLine) {
    const std::string_view line = TrimLine(rawLine);
    // Blank lines leave before the parse, which would count them as damaged.
    if (line.empty()) return;
    if (auto result = ParseResultLine(line)) {
      read.results.push_back(std::move(*result));
    } else {
      ++read.damagedLines;
    }
  });
  return read;
}

// Passes over the text twice: first to read each line, then, once the lines to keep are settled,
// to copy those out. Without `readAt`, every superseded line goes.
std::optional<std::string> CompactedResults(std::string_view text,
                                            const std::set<std::string, std::less<>>* games,
                                            std::vector<std::chrono::sys_seconds> readAt) {
  // Per line: the game it is a result of and when it was recorded, or
  // nothing for a line that cannot be read. The ids are views into `text`.
  struct Line {
    std::string_view id;
    std::chrono::sys_seconds recorded;
  };
  std::vector<std::optional<Line>> lines;
  ForEachLine(text, [&](std::string_view rawLine) {
    const std::string_view line = TrimLine(rawLine);
    std::optional<Line> read;
    if (const auto result = ParseResultLine(line)) {
      // The id is the line's second word, as read.
      const size_t at = line.find(result->gameId);
      // The id is taken from `text` and not from `result`, which is gone after this block while
      // the view lives on as a key of the map below.
      read = Line{line.substr(at, result->gameId.size()), result->recorded};
    }
    // Pushed for blank and damaged lines too: the second pass finds a line's entry by counting, so
    // the two must stay in step.
    lines.push_back(read);
  });
  // A line is the game's result from its time until the earliest time of
  // the game's later lines (a later line of an earlier time, as a take-back
  // writes, supersedes it at once): kept when one of `readAt` falls there.
  std::sort(readAt.begin(), readAt.end());
  std::vector<bool> keep(lines.size(), true);
  std::unordered_map<std::string_view, std::chrono::sys_seconds> earliestLater;
  // From the last line back, so that `earliestLater` holds just the lines further down the file.
  // The test comes before the decrement, which lets the unsigned index end at 0 and an empty list
  // pass.
  for (size_t i = lines.size(); i-- > 0;) {
    if (!lines[i]) continue;
    const Line& line = *lines[i];
    const auto later = earliestLater.find(line.id);
    if (games && !games->contains(line.id)) {
      keep[i] = false;
    } else if (later != earliestLater.end()) {
      // Finds the first read time not before the line's own. A line of 20:00 superseded at 22:00
      // stays for a read at 21:00 but not for one at 22:00, when the later line already counts. If
      // the later time is 20:00 or before, no read can fall between and the line goes.
      const auto read = std::lower_bound(readAt.begin(), readAt.end(), line.recorded);
      keep[i] = read != readAt.end() && *read < later->second;
    }
    if (later == earliestLater.end())
      earliestLater.emplace(line.id, line.recorded);
    else
      later->second = std::min(later->second, line.recorded);
  }
  std::string out;
  size_t index = 0;
  bool dropped = false;
  ForEachLine(text, [&](std::string_view rawLine) {
    if (keep[index]) {
      // Copies the untrimmed line, so a kept line keeps its spacing.
      out += rawLine;
      out += '\n';
    } else {
      dropped = true;
    }
    ++index;
  });
  if (!dropped) return std::nullopt;
  return out;
}

bool RepeatsLine(const GameResult& later, const GameResult& earlier) {
  return later.recorded == earlier.recorded && later.gameId == earlier.gameId &&
         later.outcome == earlier.outcome && later.score == earlier.score;
}

std::map<std::string, std::vector<size_t>, std::less<>> LiveResultLines(
    const std::vector<GameResult>& results) {
  std::map<std::string, std::vector<size_t>, std::less<>> live;
  for (size_t i = 0; i < results.size(); ++i) {
    const GameResult& result = results[i];
    std::vector<size_t>& lines = live[result.gameId];
    if (result.outcome == GameOutcome::TakenBack) {
      lines.clear();
      continue;
    }
    // A repeat of a line that still counts takes back the lines after it;
    // the newest such line, should two be alike.
    const auto repeated = std::find_if(lines.rbegin(), lines.rend(), [&](size_t earlier) {
      return RepeatsLine(result, results[earlier]);
    });
    if (repeated != lines.rend()) {
      // base() of a reverse iterator points one past the line found, so that line stays and the
      // ones after it go.
      lines.erase(repeated.base(), lines.end());
    } else {
      lines.push_back(i);
    }
  }
  return live;
}

std::string DamagedResultsNote(int damagedLines) {
  if (damagedLines <= 0) return {};
  return "The results file has " + std::to_string(damagedLines) +
         (damagedLines == 1 ? " line" : " lines") + " that could not be read; skipped";
}

}  // namespace parivo
