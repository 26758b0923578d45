// "Results" through its real widgets, opened from the window: a result set
// and corrected (appended, never rewritten), a suggestion applied that moves
// the roster's rating bar and is saved at the close, the keyboard, and the
// chance line "Pick Teams" shows once a category has results.
#include "ui/results/results_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "core/roster.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "results/kept_games.h"
#include "storage/pick_files.h"
#include "storage/result_files.h"
#include "storage/settings_passes.h"
#include "ui/accessibility/announcement.h"
#include "ui/accessibility/grade_in_words.h"
#include "ui/pick_teams/pick_teams_dialog.h"
#include "window_fixture.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;

std::string ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void WriteText(const QString& path, const std::string& text) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

QStringList Row(const QTreeWidget& list, int row) {
  QStringList texts;
  const QTreeWidgetItem* item = list.topLevelItem(row);
  for (int column = 0; item && column < list.columnCount(); ++column) texts << item->text(column);
  return texts;
}

constexpr auto kShooter = RatingCategory::Shooter;

class ResultsDialogTest : public testing::WindowTest {
 protected:
  // Ten Team Shooter games of slots 1 and 2 against slots 3 and 4, all at
  // grade 8; Team Alpha won the first nine, the newest has no result yet.
  // Ten games of Team Shooter, all but the newest with a result: Team
  // Alpha won, or with `drawEvery`, every so many of them drawn.
  // With `withSlots`, the games record each player's slot, as picks kept
  // now do.
  void KeepGames(size_t drawEvery = 0, bool withSlots = false) {
    for (int slot = 1; slot <= 4; ++slot) {
      CheckBox(slot).setChecked(true);
      ScrollBar(RatingNumber(slot, kShooter)).setValue(8);
    }
    std::string history;
    for (int night = 0; night < 10; ++night) {
      KeptSplit split;
      split.when = std::chrono::sys_seconds{1700000000s} + std::chrono::hours{24 * night};
      split.category = kShooter;
      for (size_t side = 0; side < 2; ++side) {
        for (int slot : {side == 0 ? 1 : 3, side == 0 ? 2 : 4}) {
          split.sides[side].push_back(Edit(slot).text().toStdString());
          if (withSlots) split.slotNumbers[side].push_back(slot);
          std::array<int32_t, kCategoryCount> ratings{};
          for (RatingCategory c : kAllCategories)
            ratings[static_cast<size_t>(c)] = ScrollBar(RatingNumber(slot, c)).value();
          split.ratings[side].push_back(ratings);
        }
      }
      history += HistoryLine(split);
    }
    WriteText(PickHistoryPath(), history);
    games_ = ParseHistory(history).entries;
    ASSERT_EQ(games_.size(), 10u);
    std::string results;
    for (size_t i = 0; i + 1 < games_.size(); ++i)
      results +=
          ResultLine({games_[i].when + 2h,
                      games_[i].gameId,
                      drawEvery && i % drawEvery == 0 ? GameOutcome::Draw : GameOutcome::AlphaWon,
                      {}});
    WriteText(GameResultsPath(), results);
  }

  ResultsDialog* PressCtrlR() {
    Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    Edit(1).setFocus();
    QTest::keyClick(&Edit(1), Qt::Key_R, Qt::ControlModifier);
    ResultsDialog* dialog = nullptr;
    EXPECT_TRUE(parivo::testing::Eventually([&] {
      dialog = Window().findChild<ResultsDialog*>();
      return dialog && dialog->isVisible();
    }));
    return dialog;
  }

  template <class Widget>
  static Widget& Control(QWidget* dialog, const char* name) {
    Widget* widget = dialog->findChild<Widget*>(name);
    if (!widget) ADD_FAILURE() << "no control named " << name;
    return *widget;
  }

  std::vector<KeptSplit> games_;
};

TEST_F(ResultsDialogTest, SetCorrectApplyAndTheCloseSavesTheRating) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& outcome = Control<QComboBox>(dialog, "ResultsOutcome");
  auto& score = Control<QLineEdit>(dialog, "ResultsScore");
  auto& record = Control<QPushButton>(dialog, "ResultsRecord");
  auto& status = Control<QLabel>(dialog, "ResultsStatus");
  const QString alpha = Edit(1).text() + ", " + Edit(2).text();

  // Newest first; the one waiting for a result is selected.
  ASSERT_EQ(games.topLevelItemCount(), 10);
  EXPECT_EQ(Row(games, 0).mid(1),
            QStringList(
                {"Team Shooter", alpha, Edit(3).text() + ", " + Edit(4).text(), "no result yet"}));
  EXPECT_EQ(Row(games, 1).last(), "Team Alpha won");
  EXPECT_EQ(games.currentItem(), games.topLevelItem(0));

  const std::string before = ReadText(GameResultsPath());
  outcome.setCurrentIndex(0);
  score.setText("3:1");
  QTest::mouseClick(&record, Qt::LeftButton);
  EXPECT_EQ(Row(games, 0).last(), "Team Alpha won 3:1");
  EXPECT_EQ(status.text(), "Recorded: Team Alpha won 3:1");
  std::string after = ReadText(GameResultsPath());
  ASSERT_EQ(after.substr(0, before.size()), before) << "appended, nothing rewritten";
  EXPECT_NE(after.find(games_.back().gameId + " alpha 3:1\n", before.size()), std::string::npos);

  // A score that contradicts the result is refused and writes nothing.
  outcome.setCurrentIndex(2);  // Draw
  QTest::mouseClick(&record, Qt::LeftButton);
  EXPECT_EQ(status.text(), "a draw cannot end 3:1") << "a draw has no turned score to offer";
  EXPECT_EQ(ReadText(GameResultsPath()), after);
  score.setText("2:2");
  QTest::keyClick(&score, Qt::Key_Return);  // Return in the score records too
  EXPECT_EQ(Row(games, 0).last(), "draw 2:2");
  EXPECT_EQ(status.text(), "Corrected: draw 2:2 (was Team Alpha won 3:1)");
  const std::string corrected = ReadText(GameResultsPath());
  EXPECT_EQ(corrected.substr(0, after.size()), after);
  EXPECT_NE(corrected.find(games_.back().gameId + " draw 2:2\n", after.size()), std::string::npos);
  EXPECT_EQ(LoadGameResults(GameResultsPath()).results.size(), 11u);

  // Nine wins of slots 1 and 2 make the model sure their grades are low.
  auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
  ASSERT_GT(suggestions.topLevelItemCount(), 0);
  const int count = suggestions.topLevelItemCount();
  const QStringList first = Row(suggestions, 0);
  int slot = 0;
  for (int s = 1; s <= 4; ++s)
    if (Edit(s).text() == first[0]) slot = s;
  ASSERT_NE(slot, 0) << first.join(" | ").toStdString();
  ASSERT_EQ(first[1], "Team Shooter");
  EXPECT_EQ(first[2], QString::fromUtf8(GradeText(8)));
  QScrollBar& bar = ScrollBar(RatingNumber(slot, kShooter));
  suggestions.setCurrentItem(suggestions.topLevelItem(0));
  QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsApply"), Qt::LeftButton);
  EXPECT_EQ(QString::fromUtf8(GradeText(bar.value())), first[3]) << "the bar moved";
  EXPECT_NE(bar.value(), 8);
  EXPECT_EQ(StatusText(0), QString::fromUtf8("Geänderte Bewertung: ") + first[3]);
  EXPECT_EQ(suggestions.topLevelItemCount(), count - 1) << "an applied suggestion is no more";
  const int applied = bar.value();

  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(
      parivo::testing::Eventually([&] { return Window().findChild<ResultsDialog*>() == nullptr; }));
  Window().close();
  Roster saved;
  ASSERT_FALSE(LoadSettings(saved, SettingsPath()).has_value());
  EXPECT_EQ(saved.Rating(slot, kShooter), applied);
}

// A pick kept and never played: "Not played", chosen by keyboard in the
// result box, marks it so in the list and the file.
TEST_F(ResultsDialogTest, NotPlayedMarksTheGame) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& outcome = Control<QComboBox>(dialog, "ResultsOutcome");
  auto& status = Control<QLabel>(dialog, "ResultsStatus");
  ASSERT_EQ(outcome.itemText(3), "Not played");
  outcome.setFocus();
  QTest::keyClick(&outcome, Qt::Key_End);
  EXPECT_EQ(outcome.currentText(), "Not played");
  auto& record = Control<QPushButton>(dialog, "ResultsRecord");
  record.setFocus();
  QTest::keyClick(&record, Qt::Key_Return);
  EXPECT_EQ(status.text(), "Recorded: not played");
  EXPECT_EQ(Row(games, 0).last(), "not played");
  EXPECT_EQ(outcome.currentText(), "Not played") << "the list shows the mark again";
  const ResultsText results = ParseResults(ReadText(GameResultsPath()));
  ASSERT_FALSE(results.results.empty());
  EXPECT_EQ(results.results.back().outcome, GameOutcome::NotPlayed);
  EXPECT_EQ(results.results.back().gameId, games_.back().gameId);
  dialog->reject();
}

#ifdef Q_OS_UNIX
// A lock file that cannot be used does not stop "Set result", and the
// dialog says what is wrong with it and how to mend it.
TEST_F(ResultsDialogTest, ABrokenLockFileIsSaidWhenAResultIsSet) {
  Open();
  KeepGames();
  const QString lock = PickHistoryLockPath(PickHistoryPath());
  ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& record = Control<QPushButton>(dialog, "ResultsRecord");
  record.setFocus();
  QTest::keyClick(&record, Qt::Key_Return);
  EXPECT_EQ(Control<QLabel>(dialog, "ResultsStatus").text(), "Recorded: Team Alpha won");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].text.startsWith("The lock file " + lock +
                                        " cannot be used (not a regular file); remove it."))
      << errors[0].text.toStdString();
  EXPECT_EQ(ParseResults(ReadText(GameResultsPath())).results.back().gameId, games_.back().gameId);
  dialog->reject();
}
#endif

// A result recorded elsewhere (the text tool) while the dialog is open: the
// dialog's list does not show it, but "Set result" corrects it and says so,
// naming the result it replaced.
TEST_F(ResultsDialogTest, SettingOverAResultRecordedMeanwhileIsACorrection) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& outcome = Control<QComboBox>(dialog, "ResultsOutcome");
  auto& status = Control<QLabel>(dialog, "ResultsStatus");
  ASSERT_EQ(Row(games, 0).last(), "no result yet");

  const KeptSplit& newest = games_.back();
  WriteText(GameResultsPath(),
            ReadText(GameResultsPath()) + ResultLine({newest.when + 3h, newest.gameId,
                                                      GameOutcome::BetaWon, GameScore{0, 2}}));
  outcome.setCurrentIndex(0);
  QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsRecord"), Qt::LeftButton);

  EXPECT_EQ(
      status.text(),
      "Corrected: Team Alpha won (was Team Beta won 0:2, recorded after this list was shown)");
  EXPECT_EQ(Row(games, 0).last(), "Team Alpha won");
  const ResultsText results = ParseResults(ReadText(GameResultsPath()));
  ASSERT_EQ(results.results.size(), 11u);
  EXPECT_EQ(results.results.back().gameId, newest.gameId);
  EXPECT_EQ(results.results.back().outcome, GameOutcome::AlphaWon);
  dialog->reject();
}

TEST_F(ResultsDialogTest, ApplyAllMovesEveryListedRating) {
  Open();
  KeepGames();
  {
    // Every game decided: the newest gets its result too.
    ResultsDialog* dialog = PressCtrlR();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsRecord"), Qt::LeftButton);
    auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
    std::vector<std::pair<QString, QString>> expected;  // name, suggested grade
    for (int row = 0; row < suggestions.topLevelItemCount(); ++row)
      expected.emplace_back(Row(suggestions, row)[0], Row(suggestions, row)[3]);
    ASSERT_FALSE(expected.empty());
    QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsApplyAll"), Qt::LeftButton);
    EXPECT_EQ(suggestions.topLevelItemCount(), 0);
    EXPECT_FALSE(Control<QPushButton>(dialog, "ResultsApplyAll").isEnabled());
    for (const auto& [name, grade] : expected) {
      for (int slot = 1; slot <= 4; ++slot) {
        if (Edit(slot).text() != name) continue;
        EXPECT_EQ(QString::fromUtf8(GradeText(ScrollBar(RatingNumber(slot, kShooter)).value())),
                  grade)
            << name.toStdString();
      }
    }
    dialog->close();
  }
}

// "Take back" undoes the selected game's newest result, one at a time:
// the result before it comes back, and with none left the game waits again.
TEST_F(ResultsDialogTest, TakeBackBringsTheEarlierResultBack) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& outcome = Control<QComboBox>(dialog, "ResultsOutcome");
  auto& status = Control<QLabel>(dialog, "ResultsStatus");
  auto& takeBack = Control<QPushButton>(dialog, "ResultsTakeBack");
  EXPECT_FALSE(takeBack.isEnabled()) << "the newest game has no result to take back";
  games.setCurrentItem(games.topLevelItem(1));
  ASSERT_TRUE(takeBack.isEnabled());
  outcome.setCurrentIndex(1);  // Team Beta won
  QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsRecord"), Qt::LeftButton);
  ASSERT_EQ(Row(games, 1).last(), "Team Beta won");

  takeBack.setFocus();
  QTest::keyClick(&takeBack, Qt::Key_Return);
  EXPECT_EQ(status.text(), "Took back: Team Beta won; Team Alpha won again");
  EXPECT_EQ(Row(games, 1).last(), "Team Alpha won");
  EXPECT_EQ(games.currentItem(), games.topLevelItem(1)) << "the same game stays selected";
  QTest::keyClick(&takeBack, Qt::Key_Return);
  EXPECT_EQ(status.text(), "Took back: Team Alpha won; no result now");
  EXPECT_EQ(Row(games, 1).last(), "no result yet");
  EXPECT_FALSE(takeBack.isEnabled());
  // Older Parivo reads each game's last line: the file says the same.
  const std::vector<KeptGame> listed =
      ListGames(games_, ParseResults(ReadText(GameResultsPath())).results);
  EXPECT_FALSE(FindGame(listed, games_[8].gameId)->result);
  dialog->reject();
}

// Two players named Ann, in slots 1 and 3: the games list and the
// suggestions tell them apart by slot, as the text tool does.
TEST_F(ResultsDialogTest, TwoPlayersOfOneNameAreToldApartBySlot) {
  Open();
  Edit(1).setText("Ann");
  Edit(3).setText("Ann");
  KeepGames(0, true);
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  EXPECT_EQ(Row(games, 1)[2], "Ann (#1), " + Edit(2).text());
  EXPECT_EQ(Row(games, 1)[3], "Ann (#3), " + Edit(4).text());
  auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
  QStringList names;
  for (int row = 0; row < suggestions.topLevelItemCount(); ++row) names << Row(suggestions, row)[0];
  EXPECT_TRUE(names.contains("Ann (#1)")) << names.join(" | ").toStdString();
  EXPECT_TRUE(names.contains("Ann (#3)")) << names.join(" | ").toStdString();
  EXPECT_FALSE(names.contains("Ann"));
  EXPECT_TRUE(names.contains(Edit(2).text())) << "a name of its own stays as it is";
  dialog->reject();
}

// The games name slot 1's player only (kept before slots were recorded);
// with the same name typed into slot 5 the dialog cannot tell which of the
// two played them: neither gets a suggestion, and the note line says so.
TEST_F(ResultsDialogTest, APlayerTheRosterCannotTellIsNamedNotMerged) {
  Open();
  KeepGames();
  const QString name = Edit(1).text();
  Edit(5).setText(name);
  CheckBox(5).setChecked(true);
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& notes = Control<QLabel>(dialog, "ResultsNotes");
  EXPECT_TRUE(notes.isVisible());
  EXPECT_EQ(notes.text(), "Past games cannot tell who " + name + " (slot 1) and " + name +
                              " (slot 5) are; left out of the suggestions");
  auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
  ASSERT_GT(suggestions.topLevelItemCount(), 0) << "the other players still have theirs";
  for (int row = 0; row < suggestions.topLevelItemCount(); ++row)
    EXPECT_NE(Row(suggestions, row)[0], name);
  dialog->close();
}

// Pick Teams counts a player past games cannot tell at the typed rating
// and says so under the teams, where a screen reader reads it too.
TEST_F(ResultsDialogTest, PickTeamsNamesAPlayerThePastGamesCannotTell) {
  Open();
  KeepGames();
  const QString name = Edit(1).text();
  Edit(5).setText(name);
  CheckBox(5).setChecked(true);
  Radio(1).click();  // Team Shooter
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Edit(1).setFocus();
  QTest::keyClick(&Edit(1), Qt::Key_P, Qt::ControlModifier);
  PickTeamsDialog* dialog = nullptr;
  ASSERT_TRUE(parivo::testing::Eventually([&] {
    dialog = Window().findChild<PickTeamsDialog*>();
    return dialog && dialog->isVisible();
  }));
  auto& notes = Control<QLabel>(dialog, "PickNotesText");
  EXPECT_TRUE(notes.isVisible());
  EXPECT_EQ(notes.text(), "Past games cannot tell who " + name + " (slot 1) and " + name +
                              " (slot 5) are; the chance to win uses the typed ratings");
  EXPECT_TRUE(Control<QLabel>(dialog, "PickChance").isVisible());
  dialog->close();
}

// A screen reader hears each action's outcome and the focus stays on the
// button pressed; the rows are said with their headings, grades in words.
TEST_F(ResultsDialogTest, WhatEachActionDidIsSaidAndTheFocusStaysOnTheButton) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& record = Control<QPushButton>(dialog, "ResultsRecord");
  auto& score = Control<QLineEdit>(dialog, "ResultsScore");
  auto& status = Control<QLabel>(dialog, "ResultsStatus");
  auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
  QWidget& announcement = Control<QWidget>(dialog, "Announcement");
  const auto said = [&] { return announcement.accessibleName(); };

  // The selected game has the focus at the opening, said with its headings.
  EXPECT_TRUE(parivo::testing::Eventually([&] { return games.hasFocus(); }));
  ASSERT_EQ(games.currentItem(), games.topLevelItem(0));
  EXPECT_TRUE(games.currentItem()->isSelected());
  EXPECT_EQ(games.currentItem()->data(2, Qt::AccessibleTextRole).toString(),
            "Team Alpha: " + Edit(1).text() + ", " + Edit(2).text());
  EXPECT_EQ(games.currentItem()->data(4, Qt::AccessibleTextRole).toString(),
            "Result: no result yet");

  record.setFocus();
  QTest::keyClick(&record, Qt::Key_Space);
  EXPECT_EQ(said(), "Recorded: Team Alpha won");
  EXPECT_TRUE(record.hasFocus());
  EXPECT_EQ(games.currentItem(), games.topLevelItem(0));

  // An error is said as one; the focus goes to the score to be mended.
  score.setText("1:3");
  record.setFocus();
  QTest::keyClick(&record, Qt::Key_Space);
  EXPECT_EQ(status.text(), "Team Alpha cannot have won 1:3; did you mean 3:1?");
  EXPECT_EQ(said(), "Error: " + status.text());
  EXPECT_TRUE(score.hasFocus());

  ASSERT_GT(suggestions.topLevelItemCount(), 1);
  const QTreeWidgetItem* first = suggestions.topLevelItem(0);
  EXPECT_EQ(first->data(2, Qt::AccessibleTextRole).toString(),
            "Grade now: " + GradeInWords(first->text(2)));
  const QString name = first->text(0);
  const QString suggested = GradeInWords(first->text(3));
  auto& apply = Control<QPushButton>(dialog, "ResultsApply");
  suggestions.setCurrentItem(suggestions.topLevelItem(0));
  apply.setFocus();
  QTest::keyClick(&apply, Qt::Key_Space);
  EXPECT_TRUE(apply.hasFocus());
  EXPECT_TRUE(said().startsWith("Changed " + name + ", Team Shooter: ")) << said().toStdString();
  EXPECT_TRUE(said().endsWith(" to " + suggested)) << said().toStdString();
  EXPECT_TRUE(status.text().contains(" -> ")) << "the screen keeps its arrow";

  auto& applyAll = Control<QPushButton>(dialog, "ResultsApplyAll");
  applyAll.setFocus();
  QTest::keyClick(&applyAll, Qt::Key_Space);
  EXPECT_TRUE(said().startsWith("Changed ")) << said().toStdString();
  EXPECT_FALSE(said().contains("->"));
  EXPECT_NE(QApplication::focusWidget(), &suggestions) << "not into the empty list";
  EXPECT_NE(QApplication::focusWidget(), nullptr);
  dialog->close();
}

// Every opening selects the newest game still waiting for its result,
// whatever was selected when the dialog last closed.
TEST_F(ResultsDialogTest, EveryOpeningSelectsTheNewestGameWithoutAResult) {
  Open();
  KeepGames();
  for (int opening = 0; opening < 2; ++opening) {
    ResultsDialog* dialog = PressCtrlR();
    ASSERT_NE(dialog, nullptr);
    auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
    EXPECT_EQ(games.currentItem(), games.topLevelItem(0)) << "opening " << opening;
    games.setCurrentItem(games.topLevelItem(3));
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(parivo::testing::Eventually(
        [&] { return Window().findChild<ResultsDialog*>() == nullptr; }));
  }
}

// Every text of both lists fits its column, at the opening, in a larger
// font and after the lists were filled anew; the last column takes the rest
// of the width.
TEST_F(ResultsDialogTest, EveryTextFitsItsColumn) {
  Open();
  Edit(1).setText("Bartholomew Wolfgang");
  Edit(3).setText("Wilhelmina");
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  auto& games = Control<QTreeWidget>(dialog, "ResultsGames");
  auto& suggestions = Control<QTreeWidget>(dialog, "ResultsSuggestions");
  const auto expectFits = [](const QTreeWidget& list, const char* when) {
    ASSERT_GT(list.topLevelItemCount(), 0) << when;
    for (int column = 0; column + 1 < list.columnCount(); ++column) {
      const int width = list.columnWidth(column);
      EXPECT_GE(width, list.header()->sectionSizeHint(column))
          << when << ": heading " << column << " of " << list.objectName().toStdString();
      for (int row = 0; row < list.topLevelItemCount(); ++row)
        EXPECT_GE(width, list.sizeHintForIndex(list.model()->index(row, column)).width())
            << when << ": " << list.topLevelItem(row)->text(column).toStdString();
    }
  };
  expectFits(games, "opened");
  expectFits(suggestions, "opened");
  // The score box says whose score comes first, and shows all of it.
  auto& score = Control<QLineEdit>(dialog, "ResultsScore");
  EXPECT_EQ(score.placeholderText(), "Team Alpha's score first, e.g. 3:2");
  EXPECT_GT(score.width(), score.fontMetrics().horizontalAdvance(score.placeholderText()));
  // The widest name sets the team's column, the others do not.
  EXPECT_GT(games.columnWidth(2), games.columnWidth(3));

  // A larger font: the texts are measured again.
  for (QTreeWidget* list : {&games, &suggestions}) {
    QFont larger = list->font();
    if (larger.pointSizeF() > 0)
      larger.setPointSizeF(larger.pointSizeF() * 1.5);
    else
      larger.setPixelSize(larger.pixelSize() * 3 / 2);
    const int firstWidth = list->columnWidth(0);
    list->setFont(larger);
    EXPECT_GT(list->columnWidth(0), firstWidth) << list->objectName().toStdString();
    expectFits(*list, "larger font");
  }

  // A result set and a suggestion applied: both lists are filled anew.
  QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsRecord"), Qt::LeftButton);
  ASSERT_EQ(Row(games, 0).last(), "Team Alpha won");
  QTest::mouseClick(&Control<QPushButton>(dialog, "ResultsApply"), Qt::LeftButton);
  expectFits(games, "applied");
  expectFits(suggestions, "applied");
}

// Every control is reached by Tab, has a name for a screen reader, and no
// button is a default that Return would press from elsewhere.
TEST_F(ResultsDialogTest, KeyboardAndScreenReader) {
  Open();
  KeepGames();
  ResultsDialog* dialog = PressCtrlR();
  ASSERT_NE(dialog, nullptr);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QWidget* start = &Control<QTreeWidget>(dialog, "ResultsGames");
  start->setFocus();
  ASSERT_TRUE(parivo::testing::Eventually([&] { return start->hasFocus(); }))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("none"));
  QSet<QWidget*> reached;
  for (int i = 0; i < 30; ++i) {
    reached.insert(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (QWidget* widget : dialog->findChildren<QWidget*>()) {
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
        widget->parentWidget() != dialog)
      continue;
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_TRUE(reached.contains(widget));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
  }
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  // The result box carries its value where a reader looks for it, also
  // after it is changed by keyboard.
  auto& outcome = Control<QComboBox>(dialog, "ResultsOutcome");
  EXPECT_EQ(outcome.accessibleDescription(), "Chosen: " + outcome.currentText());
  outcome.setFocus();
  QTest::keyClick(&outcome, Qt::Key_Down);
  EXPECT_EQ(outcome.currentText(), "Team Beta won");
  EXPECT_EQ(outcome.accessibleDescription(), "Chosen: Team Beta won");
  // The Alt shortcuts reach the lists.
  QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &Control<QTreeWidget>(dialog, "ResultsSuggestions"));
  QTest::keyClick(dialog, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &Control<QTreeWidget>(dialog, "ResultsGames"));
  dialog->close();
}

// Once Team Shooter has results, "Pick Teams" shows each team's chance by
// the model; a category without results shows none.
TEST_F(ResultsDialogTest, PickTeamsShowsTheChanceOnceTheCategoryHasResults) {
  Open();
  KeepGames();
  Radio(1).click();  // Team Shooter
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Edit(1).setFocus();
  QTest::keyClick(&Edit(1), Qt::Key_P, Qt::ControlModifier);
  PickTeamsDialog* dialog = nullptr;
  ASSERT_TRUE(parivo::testing::Eventually([&] {
    dialog = Window().findChild<PickTeamsDialog*>();
    return dialog && dialog->isVisible();
  }));
  auto& category = Control<QComboBox>(dialog, "PickCategory");
  auto& chance = Control<QLabel>(dialog, "PickChance");
  ASSERT_EQ(category.currentIndex(), static_cast<int>(kShooter));
  const QRegularExpression line("^Chance to win: Team Alpha (\\d+) %, Team Beta (\\d+) %$");
  const QRegularExpressionMatch match = line.match(chance.text());
  ASSERT_TRUE(match.hasMatch()) << chance.text().toStdString();
  EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt(), 100);
  EXPECT_TRUE(chance.isVisible());

  category.setCurrentIndex(static_cast<int>(RatingCategory::Strategy));
  EXPECT_FALSE(chance.isVisible());
  EXPECT_TRUE(chance.text().isEmpty());
  category.setCurrentIndex(static_cast<int>(kShooter));
  EXPECT_TRUE(chance.isVisible());
  dialog->close();
}

// Where games of the category were drawn, the line names the draw's
// chance between the two teams', and the three add up to 100.
TEST_F(ResultsDialogTest, PickTeamsShowsTheDrawsChanceWhereGamesWereDrawn) {
  Open();
  KeepGames(3);
  Radio(1).click();  // Team Shooter
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Edit(1).setFocus();
  QTest::keyClick(&Edit(1), Qt::Key_P, Qt::ControlModifier);
  PickTeamsDialog* dialog = nullptr;
  ASSERT_TRUE(parivo::testing::Eventually([&] {
    dialog = Window().findChild<PickTeamsDialog*>();
    return dialog && dialog->isVisible();
  }));
  auto& chance = Control<QLabel>(dialog, "PickChance");
  const QRegularExpression line(
      "^Chance to win: Team Alpha (\\d+) %, draw (\\d+) %, Team Beta (\\d+) %$");
  const QRegularExpressionMatch match = line.match(chance.text());
  ASSERT_TRUE(match.hasMatch()) << chance.text().toStdString();
  EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt() + match.captured(3).toInt(), 100);
  EXPECT_GT(match.captured(2).toInt(), 10) << "three of nine games were drawn";
  EXPECT_TRUE(chance.isVisible());
  dialog->close();
}

}  // namespace
}  // namespace parivo
