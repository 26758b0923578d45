/*
 * Carries out the three result modes: recording the result of a kept game, listing the kept games,
 * and suggesting or applying new ratings. RunResults sends a recording off before any game is
 * loaded, while listing and suggesting share one LoadedGames. Each mode builds text or JSON, hands
 * it to the output writer and ends in Finish, which turns the flush into the exit code. Notes and
 * problems go to err, apart from the output proper. Changes to files come before the text that
 * reports them.
 */
#include "cli/results_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/terminal_text.h"
#include "core/roster.h"
#include "formats/iso_time.h"
#include "pick/pick_rules.h"
#include "play/game_night_files.h"
#include "play/game_texts.h"
#include "play/qt_text.h"
#include "play/rating_changes.h"
#include "play/result_recording.h"
#include "play/roster_file.h"
#include "results/kept_games.h"
#include "results/rating_review.h"

namespace parivo {
namespace {

std::string GameText(const KeptGame& game) {
  std::string text = game.split.gameId + "  " + KeptTimeText(game.split.when) + "  ";
  // A game that takes no result leaves here, because the lines below dereference its category.
  if (!game.TakesResult()) {
    return text + "kept before results were recorded\n  " + SideNames(game.split, 0) + " against " +
           SideNames(game.split, 1) + "\n";
  }
  text += std::string(CategoryCaption(*game.split.category)) + "  " +
          (game.result ? ResultText(*game.result) : "no result yet") + "\n";
  text += "  Team Alpha: " + SideNames(game.split, 0) + "\n";
  text += "  Team Beta: " + SideNames(game.split, 1) + "\n";
  return text;
}

QJsonObject GameJson(const KeptGame& game) {
  // The index is used only for the ratings, which are written just for games that take a result.
  // The 0 keeps the expression valid for a game without a category and selects nothing in the
  // output.
  const size_t index = game.split.category ? static_cast<size_t>(*game.split.category) : 0;
  QJsonArray sides[2];
  for (size_t side = 0; side < 2; ++side) {
    for (size_t i = 0; i < game.split.sides[side].size(); ++i) {
      QJsonObject player{{"name", Text(game.split.sides[side][i])}};
      // The ratings run parallel to the names: ratings[side][i] belongs to the player
      // sides[side][i], and index picks the category of the game out of that player's ratings. For
      // a game that takes no result the key is left out, not set to null.
      if (game.TakesResult()) player.insert("rating", game.split.ratings[side][i][index]);
      sides[side].append(player);
    }
  }
  // The keys of the object are the same for each game. A missing category, result or score is
  // written as null, which is what a default QJsonValue holds, so a reading program can tell
  // "none" from a misspelled key.
  QJsonObject object{
      {"id", Text(game.split.gameId)},
      {"kept", Text(IsoTimeText(game.split.when))},
      {"takesResult", game.TakesResult()},
      {"category",
       game.split.category ? QJsonValue(Text(CategoryWord(*game.split.category))) : QJsonValue()},
      {"alpha", sides[0]},
      {"beta", sides[1]},
      {"result", game.result ? QJsonValue(Text(ResultWord(*game.result))) : QJsonValue()},
      {"score", game.result && game.result->score ? QJsonValue(Text(ScoreText(*game.result->score)))
                                                  : QJsonValue()},
  };
  return object;
}

std::string Fixed(double value, int decimals) {
  char buffer[32];
  // The size limit makes snprintf cut a text longer than 31 characters instead of writing past the
  // buffer. With one decimal, 2.37 becomes "2.4".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// "Team Shooter  Kim (#1): 3 (8) -> 2+ (10), 12 games: 8 won, 3 lost, 1 drawn, 91 % sure"
std::string SuggestionText(const RatingReview& r) {
  const RatingEstimate& e = r.estimate;
  return std::string(CategoryCaption(r.category)) + "  " + ShownName(r.name) + " (#" +
         std::to_string(r.slot) + "): " + std::string(GradeText(r.grade)) + " (" +
         std::to_string(r.grade) + ") -> " + std::string(GradeText(r.suggested)) + " (" +
         std::to_string(r.suggested) + "), " + std::to_string(e.games) +
         (e.games == 1 ? " game: " : " games: ") + std::to_string(e.won) + " won, " +
         std::to_string(e.lost) + " lost, " + std::to_string(e.drawn) + " drawn, estimate " +
         Fixed(e.mean, 1) + " +/- " + Fixed(e.sd, 1) + ", " + PercentText(r.sure) + " sure\n";
}

// The estimate and its uncertainty are rounded to two decimals and the certainty to three, by
// scaling, rounding and scaling back: 2.3456 becomes 234.56, then 235, then 2.35. The text form
// rounds on its own through Fixed and PercentText, so the two forms can show different digits for
// one suggestion.
QJsonObject SuggestionJson(const RatingReview& r) {
  const RatingEstimate& e = r.estimate;
  return {{"slot", r.slot},
          {"name", Text(r.name)},
          {"category", Text(CategoryWord(r.category))},
          {"rating", r.grade},
          {"grade", Text(GradeText(r.grade))},
          {"suggestedRating", r.suggested},
          {"suggestedGrade", Text(GradeText(r.suggested))},
          {"estimate", std::round(e.mean * 100) / 100},
          {"uncertainty", std::round(e.sd * 100) / 100},
          {"sure", std::round(r.sure * 1000) / 1000},
          {"games", e.games},
          {"won", e.won},
          {"lost", e.lost},
          {"drawn", e.drawn}};
}

// The common ending of the modes. They discard what Write returns, so this flush alone decides
// whether the output counts as failed.
int Finish(OutputWriter& out, std::ostream& err) {
  if (out.Flush()) return kExitSuccess;
  err << ToolMessage("Cannot write the output") << '\n';
  return kExitFailure;
}

void Notes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& note : notes) err << ToolMessage(note) << '\n';
}

// Records first and words the outcome afterwards. By the time the switch runs, RecordResultNow has
// done its work, and each status other than Recorded ends with a message on err and nothing on
// out. The result must be set in the options; the parser does so whenever it chooses this mode.
int Record(const ResultsOptions& options, OutputWriter& out, std::ostream& err) {
  const CheckedResult& asked = *options.result;
  const ResultRecording recording = RecordResultNow(DefaultGameNightFiles(), options.game, asked);
  Notes(recording.notes, err);
  if (!recording.lockNote.empty()) Notes({recording.lockNote}, err);
  switch (recording.status) {
    // This message and the next one dereference options.game, so both statuses must be reported
    // only when a game was named. The later ones take the id from recording.game or name no game.
    case ResultRecording::Status::NoSuchGame:
      err << UsageErrorLine("No kept game " + *options.game + " (--games lists them)") << '\n';
      return kExitUsage;
    case ResultRecording::Status::TakesNoResult:
      err << ToolMessage("The game " + *options.game +
                         " was kept before results were recorded and takes none")
          << '\n';
      return kExitFailure;
    case ResultRecording::Status::NoGameWaiting:
      // With no game named, the two requests look for different games: taking back needs one that
      // has a result, recording needs one that has none. Hence the two messages.
      err << ToolMessage(asked.Outcome() == GameOutcome::TakenBack
                             ? "No kept game has a result to take back"
                             : "No kept game is waiting for a result; name one with --game")
          << '\n';
      return kExitFailure;
    // The result of recording.game is dereferenced here, so this status must come with a game that
    // has one.
    case ResultRecording::Status::NewestHasOne:
      err << ToolMessage("The newest kept game " + recording.game.split.gameId +
                         " already has a result (" + ResultText(*recording.game.result) +
                         "); name a game with --game")
          << '\n';
      return kExitFailure;
    case ResultRecording::Status::NothingToTakeBack:
      err << UsageErrorLine("The game " + recording.game.split.gameId +
                            " has no result to take back")
          << '\n';
      return kExitUsage;
    case ResultRecording::Status::Recorded:
      break;
  }
  // The game as it stood before this recording: its result, when there is one, is the earlier
  // result. That is why it chooses between "Corrected" and "Recorded" and fills the "(was ...)"
  // part.
  const KeptGame& game = recording.game;
  const std::string which = " the game " + game.split.gameId + " kept " +
                            KeptTimeText(game.split.when) + ", " +
                            std::string(CategoryCaption(*game.split.category));
  std::string text;
  const bool tookBack = asked.Outcome() == GameOutcome::TakenBack;
  if (tookBack)
    text = "Took back the result of" + which;
  else
    text =
        (game.result ? "Corrected " : "Recorded ") + ResultText(recording.result) + " for" + which;
  if (game.result) text += " (was " + ResultText(*game.result) + ")";
  // Taking back a correction can bring an earlier result into force again, and the user is told
  // which one now counts.
  if (recording.restored) text += "; its result is " + ResultText(*recording.restored) + " again";
  if (!recording.scoreNote.empty()) Notes({recording.scoreNote}, err);
  // The teams below, one line each, as --games shows them.
  text += "\n  Team Alpha: " + SideNames(game.split, 0) +
          "\n  Team Beta: " + SideNames(game.split, 1) + "\n";
  (void)out.Write(text);
  // The result is already in the file at this point. An exit code for failed output therefore does
  // not mean that nothing was recorded, and a repeated call would meet a game that has changed.
  return Finish(out, err);
}

// Filters the games and prints them in the order in which they were loaded. The list holds
// pointers into loaded.games, so loaded must stay unchanged until the output is written.
int List(const TeamsOptions& options, const LoadedGames& loaded, OutputWriter& out,
         std::ostream& err) {
  std::vector<const KeptGame*> games;
  for (const KeptGame& game : loaded.games)
    if (!options.category || game.split.category == options.category) games.push_back(&game);
  if (options.format == OutputFormat::Json) {
    QJsonArray list;
    for (const KeptGame* game : games) list.append(GameJson(*game));
    const QByteArray json = QJsonDocument(QJsonObject{{"games", list}}).toJson();
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
  } else if (games.empty()) {
    (void)out.Write("No kept games.\n");
  } else {
    for (const KeptGame* game : games) (void)out.Write(GameText(*game));
  }
  return Finish(out, err);
}

int Suggest(const TeamsOptions& options, Roster& roster, const QString& settingsPath,
            const LoadedGames& loaded, OutputWriter& out, std::ostream& err) {
  // The list is made once, before the roster changes, and is used for saving as well as printing.
  // The old rating shown beside the new one therefore comes from the roster as it was loaded.
  const std::vector<RatingReview> suggestions = RatingSuggestions(roster, loaded, options.category);
  // A player the past games cannot tell apart gets no suggestion; say why.
  if (!loaded.results.empty())
    if (const std::string unclear = UnclearPlayersNote(roster, loaded.history); !unclear.empty())
      err << ToolMessage(unclear) << '\n';
  // Written before anything is printed: nothing is shown as changed that
  // was not.
  if (options.results.apply) ApplyAndSaveSuggestions(roster, suggestions, settingsPath);
  // With --apply and no suggestion, applied stays false. JSON then says "applied": false, and the
  // note about an open window is left out.
  const bool applied = options.results.apply && !suggestions.empty();
  // An open window saves its roster at its close over what the file holds
  // then, so these ratings stay; the user hears that they need not close it.
  if (applied && SettingsOpenInWindow(settingsPath))
    err << ToolMessage(
               "A Parivo window has this roster open; it keeps these changes when it closes")
        << '\n';
  if (options.format == OutputFormat::Json) {
    QJsonArray list;
    for (const RatingReview& r : suggestions) list.append(SuggestionJson(r));
    const QByteArray json =
        QJsonDocument(QJsonObject{{"suggestions", list}, {"applied", applied}}).toJson();
    (void)out.Write(std::string_view(json.constData(), static_cast<size_t>(json.size())));
  } else if (suggestions.empty()) {
    // An empty list has two causes, and the text tells them apart. The search covers all loaded
    // games, not just those of the chosen category, and counts a result only when Played accepts
    // its outcome. One such result in another category is enough for "No rating changes to
    // suggest."
    const bool anyResult = std::any_of(
        loaded.games.begin(), loaded.games.end(),
        [](const KeptGame& game) { return game.result && Played(game.result->outcome); });
    (void)out.Write(anyResult ? "No rating changes to suggest.\n" : "No results recorded yet\n");
  } else {
    for (const RatingReview& r : suggestions)
      (void)out.Write((applied ? "Changed " : "") + SuggestionText(r));
    if (applied)
      (void)out.Write("Saved to " + QDir::toNativeSeparators(settingsPath).toStdString() + "\n");
  }
  return Finish(out, err);
}

}  // namespace

int RunResults(const TeamsOptions& options, Roster& roster, const QString& settingsPath,
               OutputWriter& out, std::ostream& err) {
  // A result is recorded against the files as they are when it is added.
  if (options.results.mode == ResultsOptions::Mode::Record)
    return Record(options.results, out, err);
  // List keeps pointers into this object, so it must live until the mode has returned.
  const LoadedGames loaded = LoadKeptGames(DefaultGameNightFiles());
  Notes(loaded.notes, err);
  switch (options.results.mode) {
    case ResultsOptions::Mode::List:
      return List(options, loaded, out, err);
    case ResultsOptions::Mode::Suggest:
      return Suggest(options, roster, settingsPath, loaded, out, err);
    // Record has already returned above, and None has nothing to do; both are named so that the
    // switch covers the whole enum.
    case ResultsOptions::Mode::Record:
    case ResultsOptions::Mode::None:
      break;
  }
  return kExitSuccess;
}

}  // namespace parivo
