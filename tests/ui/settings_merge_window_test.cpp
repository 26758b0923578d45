// The window and the text tool on one roster: ratings that
// `parivo-teams --suggest --apply` writes while the window is open stay
// when the window closes, and the tool says that they will.
#include <QProcess>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_id.h"
#include "pick/pick_history.h"
#include "results/game_results.h"
#include "storage/pick_files.h"
#include "storage/result_files.h"
#include "storage/settings_passes.h"
#include "window_fixture.h"

namespace parivo::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kShooter = RatingCategory::Shooter;
constexpr auto kStrategy = RatingCategory::Strategy;

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class WindowAndToolTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Kim, Rex, Ann and Bo at 8 in Team Shooter (Bo at 7), as they were
    // kept in 30 games that Kim's team always won.
    WriteSettings(
        "[Playerstats]\n17=8\n18=8\n19=8\n20=7\n"
        "[Playernames]\n1=Kim\n2=Rex\n3=Ann\n4=Bo\n");
    const std::vector<std::string> names = {"Kim", "Rex", "Ann", "Bo"};
    std::string history, results;
    for (int night = 0; night < 30; ++night) {
      KeptSplit split;
      split.when = std::chrono::sys_seconds{1700000000s} + std::chrono::hours{24 * night};
      split.category = kShooter;
      const int mate = 1 + night % 3;
      for (int p = 0; p < 4; ++p) {
        const size_t side = p == 0 || p == mate ? 0 : 1;
        split.sides[side].push_back(names[static_cast<size_t>(p)]);
        split.ratings[side].push_back({0, p == 3 ? 7 : 8, 0});
      }
      std::string line = HistoryLine(split);
      history += line;
      line.pop_back();
      results +=
          ResultLine({split.when + 2h, GameIdOf(split.when, line), GameOutcome::AlphaWon, {}});
    }
    WriteFile(PickHistoryPath(), history);
    WriteFile(GameResultsPath(), results);
  }

  static void WriteFile(const QString& path, const std::string& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // The real tool, with this test's folders (the environment it inherits).
  static ToolRun RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(PARIVO_TEAMS_BINARY), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
    // On Windows the tool's streams are text streams: lines end in CR LF.
    const auto lf = [](QByteArray text) { return text.replace("\r\n", "\n").toStdString(); };
    return {tool.exitCode(), lf(tool.readAllStandardOutput()), lf(tool.readAllStandardError())};
  }

  Roster Saved() {
    Roster roster;
    LoadSettings(roster, SettingsPath());
    return roster;
  }

  static constexpr const char* kWindowNote =
      "parivo-teams: A Parivo window has this roster open; it keeps these changes when it "
      "closes\n";
};

TEST_F(WindowAndToolTest, RatingsAppliedWhileTheWindowIsOpenStayWhenItCloses) {
  Open();
  ScrollBar(RatingNumber(2, kStrategy)).setValue(5);  // Rex, by hand

  const ToolRun run = RunTool({"--suggest", "--apply"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Changed Team Shooter  Kim (#1): 3 (8) -> ")) << run.out;
  EXPECT_EQ(run.err, kWindowNote);
  const Roster applied = Saved();
  ASSERT_GT(applied.Rating(1, kShooter), 8);

  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(errors.empty()) << errors.front().text.toStdString();
  const Roster saved = Saved();
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(saved.Rating(slot, kShooter), applied.Rating(slot, kShooter)) << slot;
  EXPECT_EQ(saved.Rating(2, kStrategy), 5);

  // Closed, the window no longer holds the roster: the tool says nothing
  // of it (nothing is left to apply, so it writes nothing either).
  const ToolRun after = RunTool({"--suggest", "--apply"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.err.find("window"), std::string::npos) << after.err;
}

// Both moved Kim's Team Shooter rating: the window's wins, and it says so
// before it closes; the tool's other ratings stay.
TEST_F(WindowAndToolTest, WhereBothChangedARatingTheWindowsWinsAndItSaysSo) {
  Open();
  ScrollBar(RatingNumber(1, kShooter)).setValue(4);
  const ToolRun run = RunTool({"--suggest", "--apply"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, kWindowNote);
  const Roster applied = Saved();
  ASSERT_NE(applied.Rating(1, kShooter), 4);

  EXPECT_TRUE(Window().close());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text,
            QDir::toNativeSeparators(SettingsPath()) +
                " was changed elsewhere while the window was open. Those changes are kept, except "
                "where the window changed the same item: the window's value was saved for Kim, "
                "Team Shooter: 4-");
  const Roster saved = Saved();
  EXPECT_EQ(saved.Rating(1, kShooter), 4);
  for (int slot = 2; slot <= 4; ++slot)
    EXPECT_EQ(saved.Rating(slot, kShooter), applied.Rating(slot, kShooter)) << slot;
}

}  // namespace
}  // namespace parivo::testing
