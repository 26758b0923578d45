#include "results/game_results.h"

#include <gtest/gtest.h>

#include "results/kept_games.h"
#include "results/rating_model.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

constexpr std::string_view kGame = "20250314T193000Z-5e0c1a";

TEST(GameResults, LinesReadBack) {
  const GameResult result{sys_days{2025y / 3 / 14} + 22h + 5min, std::string(kGame),
                          GameOutcome::AlphaWon, GameScore{3, 2}};
  const std::string line = ResultLine(result);
  EXPECT_EQ(line, "2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 3:2\n");
  GameResult draw = result;
  draw.outcome = GameOutcome::Draw;
  draw.score.reset();
  const ResultsText read = ParseResults(line + ResultLine(draw));
  EXPECT_EQ(read.damagedLines, 0);
  ASSERT_EQ(read.results.size(), 2u);
  EXPECT_EQ(read.results[0].recorded, result.recorded);
  EXPECT_EQ(read.results[0].gameId, kGame);
  EXPECT_EQ(read.results[0].outcome, GameOutcome::AlphaWon);
  EXPECT_EQ(read.results[0].score, (GameScore{3, 2}));
  EXPECT_EQ(read.results[1].outcome, GameOutcome::Draw);
  EXPECT_FALSE(read.results[1].score);
}

TEST(GameResults, SkipsAndCountsDamagedLines) {
  const std::string good = "2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a beta\n";
  const struct {
    const char* line;
    bool read;
  } cases[] = {
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a draw 2:2", true},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a none\r", true},      // Windows line end
      {"   ", true},                                                      // blank: not counted
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a win", false},        // unknown outcome
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 1:3", false},  // contradicts
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a draw 2:1", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a none 1:0", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 3-2", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 3:2 x", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5E0C1A alpha", false},  // not the id's form
      {"2025-03-14T22:05:00Z 20250314-5e0c1a alpha", false},
      {"2025-03-14 20250314T193000Z-5e0c1a alpha", false},  // bad time
      {"2025-03-14T22:05:00Z \"20250314T193000Z-5e0c1a\" alpha", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a", false},
      {"2025-03-14T22:05:00Z 20250314T193000Z-5e0c1a alpha 9999999:1", false},
  };
  std::string text = good;
  int damaged = 0, read = 1;
  for (const auto& c : cases) {
    text += std::string(c.line) + "\n";
    const ResultsText one = ParseResults(c.line);
    EXPECT_EQ(one.damagedLines, c.read ? 0 : 1) << c.line;
    damaged += c.read ? 0 : 1;
    read += c.read && !std::string_view(c.line).starts_with(" ") ? 1 : 0;
  }
  text += good.substr(0, 30);  // cut off mid-line
  const ResultsText all = ParseResults(text);
  EXPECT_EQ(all.damagedLines, damaged + 1);
  EXPECT_EQ(static_cast<int>(all.results.size()), read);
  EXPECT_EQ(DamagedResultsNote(2), "The results file has 2 lines that could not be read; skipped");
  EXPECT_EQ(DamagedResultsNote(1), "The results file has 1 line that could not be read; skipped");
}

// A history as the files hold it: lines written by HistoryLine, read back.
std::vector<KeptSplit> History(const std::vector<KeptSplit>& kept, std::string before = "") {
  std::string text = before;
  for (const KeptSplit& k : kept) text += HistoryLine(k);
  return ParseHistory(text).entries;
}

KeptSplit Kept(int day, std::vector<std::pair<std::string, int32_t>> alpha,
               std::vector<std::pair<std::string, int32_t>> beta) {
  KeptSplit split;
  split.when = sys_days{2025y / 3 / day} + 19h;
  split.category = RatingCategory::Shooter;
  for (size_t side = 0; side < 2; ++side)
    for (const auto& [name, rating] : side == 0 ? alpha : beta) {
      split.sides[side].push_back(name);
      split.ratings[side].push_back({0, rating, 0});
    }
  return split;
}

GameResult On(const KeptSplit& game, GameOutcome outcome, int hoursAfter = 3) {
  return {game.when + std::chrono::hours{hoursAfter}, game.gameId, outcome, std::nullopt};
}

TEST(KeptGames, JoinsTheHistoryWithTheResults) {
  // Day 1 an older line without a category; days 2-4 kept since results.
  const std::vector<KeptSplit> history =
      History({Kept(2, {{"Kim", 9}, {"Ann", 4}}, {{"Rex", 8}, {"Bo", 5}}),
               Kept(3, {{"Kim", 9}, {"Bo", 5}}, {{"Rex", 8}, {"Ann", 4}}),
               // The roster changed since: Ann is now called Anna, Rex 10.
               Kept(4, {{"Kim", 9}, {"Anna", 4}}, {{"Rex", 10}, {"Bo", 5}})},
              "2025-03-01T19:00:00Z \"Ann\" \"Kim\" | \"Bo\" \"Rex\"\n");
  ASSERT_EQ(history.size(), 4u);
  const struct {
    const char* what;
    std::vector<GameResult> results;
    std::vector<std::optional<GameOutcome>> newestFirst;  // days 4, 3, 2, 1
    int newestWithout;                                    // day, or 0 for none
  } cases[] = {
      {"no results", {}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, 4},
      {"one result",
       {On(history[1], GameOutcome::AlphaWon)},
       {std::nullopt, std::nullopt, GameOutcome::AlphaWon, std::nullopt},
       4},
      {"a correction supersedes",
       {On(history[3], GameOutcome::AlphaWon), On(history[3], GameOutcome::BetaWon, 5)},
       {GameOutcome::BetaWon, std::nullopt, std::nullopt, std::nullopt},
       3},
      {"a result taken back",
       {On(history[3], GameOutcome::Draw), On(history[3], GameOutcome::TakenBack, 5)},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       4},
      {"every game that takes one has one",
       {On(history[1], GameOutcome::Draw),
        On(history[2], GameOutcome::BetaWon),
        On(history[3], GameOutcome::AlphaWon),
        // For the older line, and for a game no longer in the history: ignored.
        On(history[0], GameOutcome::AlphaWon),
        {history[3].when, "20250101T000000Z-000000", GameOutcome::AlphaWon, std::nullopt}},
       {GameOutcome::AlphaWon, GameOutcome::BetaWon, GameOutcome::Draw, std::nullopt},
       0},
  };
  for (const auto& c : cases) {
    const std::vector<KeptGame> games = ListGames(history, c.results);
    ASSERT_EQ(games.size(), 4u) << c.what;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(games[i].result ? std::optional(games[i].result->outcome) : std::nullopt,
                c.newestFirst[i])
          << c.what << " game " << i;
    }
    EXPECT_FALSE(games[3].TakesResult());
    const KeptGame* without = NewestWithoutResult(games);
    EXPECT_EQ(without ? 4 - static_cast<int>(without - games.data()) : 0, c.newestWithout)
        << c.what;
    EXPECT_EQ(FindGame(games, history[2].gameId), &games[1]) << c.what;
  }
  // Team Alpha is the side it was, whatever order the line wrote it in.
  const std::vector<KeptGame> games = ListGames(history, {});
  EXPECT_EQ(games[0].split.sides[0], (std::vector<std::string>{"Anna", "Kim"}));
  EXPECT_EQ(games[0].split.ratings[1][1][1], 10) << "Rex's rating as kept";

  // The model takes each game as it was kept: Rex played days 2 and 3 at 8
  // and day 4 at 10 (a change by hand: a fresh estimate); the renamed Anna
  // is a new player, while Ann's two games still count for the others.
  const std::vector<GameResult> results = {On(history[1], GameOutcome::AlphaWon),
                                           On(history[2], GameOutcome::AlphaWon),
                                           On(history[3], GameOutcome::AlphaWon)};
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  EXPECT_EQ(model.GamesWithResults(), 3);
  EXPECT_EQ(model.Estimate("Kim", 9).games, 3);
  EXPECT_EQ(model.Estimate("Kim", 9).won, 3);
  EXPECT_EQ(model.Estimate("Rex", 10).games, 1);
  EXPECT_EQ(model.Estimate("Anna", 4).games, 1);
  EXPECT_EQ(model.Estimate("Ann", 4).games, 2);
  EXPECT_EQ(model.Estimate("Bo", 5).games, 3);
  EXPECT_EQ(model.Estimate("Bo", 5).won, 1);
}

// A kept pick marked never played ("void") is listed as such and is no
// result to the model, even over an earlier result of the same game.
TEST(KeptGames, NotPlayedIsListedButNeverCounted) {
  const std::vector<KeptSplit> history =
      History({Kept(2, {{"Kim", 9}, {"Ann", 4}}, {{"Rex", 8}, {"Bo", 5}}),
               Kept(3, {{"Kim", 9}, {"Bo", 5}}, {{"Rex", 8}, {"Ann", 4}})});
  const GameResult voided = On(history[1], GameOutcome::NotPlayed, 5);
  EXPECT_EQ(ResultLine(voided).substr(20), " " + history[1].gameId + " void\n");
  const ResultsText read =
      ParseResults(ResultLine(voided) + ResultLine(voided).substr(0, 44) + " void 1:1\n");
  EXPECT_EQ(read.damagedLines, 1) << "a score for a game not played";
  ASSERT_EQ(read.results.size(), 1u);
  EXPECT_EQ(read.results[0].outcome, GameOutcome::NotPlayed);

  const std::vector<GameResult> results = {On(history[0], GameOutcome::AlphaWon),
                                           On(history[1], GameOutcome::AlphaWon), read.results[0]};
  const std::vector<KeptGame> games = ListGames(history, results);
  ASSERT_TRUE(games[0].result);
  EXPECT_EQ(games[0].result->outcome, GameOutcome::NotPlayed);
  EXPECT_EQ(ResultText(*games[0].result), "not played");
  EXPECT_EQ(ResultWord(*games[0].result), "void");
  EXPECT_EQ(NewestWithoutResult(games), nullptr) << "a game marked not played waits for nothing";
  const CategoryRatings model(RatingCategory::Shooter, history, results);
  EXPECT_EQ(model.GamesWithResults(), 1);
  EXPECT_EQ(model.Estimate("Kim", 9).games, 1);
}

// A take-back reaches the newest line that still counts, whichever game it
// is of, and appends the result it brings back: the line before it, word
// for word, or "none" at the time of the line taken back. A "none" line
// (as older Parivo wrote it) takes back every line of its game.
TEST(KeptGames, TakeBackReachesTheNewestLineThatCounts) {
  const std::vector<KeptSplit> history =
      History({Kept(2, {{"Kim", 9}, {"Ann", 4}}, {{"Rex", 8}, {"Bo", 5}}),
               Kept(3, {{"Kim", 9}, {"Bo", 5}}, {{"Rex", 8}, {"Ann", 4}})});
  const GameResult a2 = On(history[0], GameOutcome::AlphaWon, 3);
  GameResult b2 = On(history[0], GameOutcome::BetaWon, 30);
  b2.score = GameScore{1, 4};
  const GameResult d2 = On(history[0], GameOutcome::Draw, 40);
  const GameResult a3 = On(history[1], GameOutcome::AlphaWon, 3);
  const GameResult none2 = On(history[0], GameOutcome::TakenBack, 50);
  const struct {
    const char* what;
    std::vector<GameResult> results;
    std::optional<std::string> game;  // asked for
    int takenFrom;                    // day of the game reached, 0 for none
    std::optional<GameResult> line;   // appended
  } cases[] = {
      {"nothing recorded", {}, std::nullopt, 0, std::nullopt},
      {"the newest line, not the newest game", {a3, a2, b2}, std::nullopt, 2, a2},
      {"a game's only line", {a2, a3}, std::nullopt, 3, On(history[1], GameOutcome::TakenBack, 3)},
      {"the game named", {a2, b2, a3}, history[0].gameId, 2, a2},
      {"a repeat took the draw back: the next goes to the line before",
       {a2, b2, d2, a3, b2},
       history[0].gameId,
       2,
       a2},
      {"taken back twice: the other game's line is next",
       {a3, a2, b2, a2, On(history[0], GameOutcome::TakenBack, 3)},
       std::nullopt,
       3,
       On(history[1], GameOutcome::TakenBack, 3)},
      {"a none line takes back all of its game",
       {a2, b2, a3, none2},
       std::nullopt,
       3,
       On(history[1], GameOutcome::TakenBack, 3)},
      {"a game whose lines were all taken back", {a2, none2}, history[0].gameId, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<KeptGame> games = ListGames(history, c.results);
    std::vector<GameResult> results = c.results;
    const std::optional<TakeBack> plan = PlanTakeBack(games, results, c.game);
    if (c.takenFrom == 0) {
      EXPECT_FALSE(plan);
      continue;
    }
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->game->split.gameId, history[static_cast<size_t>(c.takenFrom - 2)].gameId);
    if (c.line) {
      EXPECT_EQ(ResultLine(plan->line), ResultLine(*c.line));
    }
    // Whatever is appended, the game's last line is its result, as an
    // older Parivo reads it, and the same as the plan says came back.
    results.push_back(plan->line);
    const std::vector<KeptGame> listed = ListGames(history, results);
    const KeptGame* after = FindGame(listed, plan->game->split.gameId);
    EXPECT_EQ(after->result ? ResultLine(*after->result) : "",
              plan->restored ? ResultLine(*plan->restored) : "");
  }
}

// A score far beyond what the category's games have seen is questioned:
// past three times the most rounds a side won (12 when fewer are known).
// The game's own earlier score and other categories' scores do not count.
TEST(KeptGames, AScoreFarBeyondTheCategorysIsQuestioned) {
  std::vector<KeptSplit> history =
      History({Kept(2, {{"Kim", 9}}, {{"Rex", 8}}), Kept(3, {{"Kim", 9}}, {{"Rex", 8}}),
               Kept(4, {{"Kim", 9}}, {{"Rex", 8}})});
  history[0].category = RatingCategory::Strategy;
  const auto scored = [&](size_t game, GameScore score) {
    GameResult result = On(history[game], GameOutcome::AlphaWon);
    result.score = score;
    return result;
  };
  const struct {
    const char* what;
    std::vector<GameResult> results;
    GameScore score;  // of the newest game
    bool questioned;
  } cases[] = {
      {"nothing seen: up to 36 is fine", {}, {36, 0}, false},
      {"nothing seen: 37 is not", {}, {37, 0}, true},
      {"a typed 100:0", {}, {100, 0}, true},
      {"either side", {}, {0, 100}, true},
      {"the category plays to 21", {scored(1, {21, 15})}, {63, 0}, false},
      {"and 64 is far", {scored(1, {21, 15})}, {64, 2}, true},
      {"another category's long games do not count", {scored(0, {200, 100})}, {100, 0}, true},
      {"nor the game's own earlier score", {scored(2, {100, 0})}, {100, 0}, true},
  };
  for (const auto& c : cases) {
    const std::vector<KeptGame> games = ListGames(history, c.results);
    const std::string note = FarScoreNote(games, history[2].gameId, c.score);
    EXPECT_EQ(note, c.questioned ? ScoreText(c.score) +
                                       " is far beyond this category's scores; "
                                       "check it"
                                 : "")
        << c.what;
  }
}

}  // namespace
}  // namespace parivo
