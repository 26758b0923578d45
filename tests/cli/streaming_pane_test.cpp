// The streamed run against the run into whole panes, and the writer's
// failures.
#include "cli/streaming_pane.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/output_writer.h"
#include "core/fair_teams.h"

namespace parivo {
namespace {

class NoProgress : public ProgressSink {
 public:
  void ShowProgress(std::string_view) override {}
};

// A file that an OutputWriter writes to and the test reads back.
class OutputFile {
 public:
  OutputFile() {
    EXPECT_TRUE(file_.open());
    writer_ = std::make_unique<OutputWriter>(file_.handle());
  }
  OutputWriter& writer() { return *writer_; }
  std::string Bytes() {
    QFile reader(file_.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll().toStdString() : "<unreadable>";
  }

 private:
  QTemporaryFile file_;
  std::unique_ptr<OutputWriter> writer_;
};

struct Player {
  std::string name;
  int32_t rating;
};

Roster ShooterRoster(const std::vector<Player>& players) {
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, false);
  int slot = 1;
  for (const Player& p : players) {
    roster.SetName(slot, p.name);
    roster.SetActive(slot, true);
    roster.SetRating(slot, RatingCategory::Shooter, p.rating);
    ++slot;
  }
  roster.SelectCategory(RatingCategory::Shooter);
  return roster;
}

// Both panes streamed, each to its own file, give the very text of the run
// into whole panes. The streamed panes keep only two lines, so this also
// holds the repeat rule's read-back to the full run: a run with no active
// player (whose first report reads like the empty list of players) and one
// with two players of the same name and grade (whose different assignments
// read alike) drop exactly the blocks the full run drops.
TEST(StreamingPaneTest, StreamedRunPrintsWhatTheWholePanesHold) {
  const std::string longName(100'000, 'x');  // one line larger than the writer's buffer
  const struct {
    const char* label;
    Roster roster;
  } cases[] = {
      {"defaults", Roster()},
      {"no active player", ShooterRoster({})},
      {"same name and grade", ShooterRoster({{"Twin", 5}, {"Twin", 5}})},
      {"three of a name", ShooterRoster({{"X", 3}, {"X", 3}, {"Y", 6}, {"X", 3}})},
      {"empty names", ShooterRoster({{"", 2}, {"", 2}, {"", 1}, {"", 3}, {"", 0}})},
      {"name longer than the buffer", ShooterRoster({{longName, 4}, {"Bo", 2}, {"Cy", 2}})},
      {"twelve players, many blocks", ShooterRoster({{"Ann", 9},
                                                     {"Bo", 8},
                                                     {"Cy", 8},
                                                     {"Dee", 7},
                                                     {"Eve", 6},
                                                     {"Fay", 6},
                                                     {"Gus", 5},
                                                     {"Hal", 4},
                                                     {"Ivy", 3},
                                                     {"Jo", 3},
                                                     {"Kai", 2},
                                                     {"Lu", 1}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NoProgress progress;
    BalancingState whole;
    LineListPane equal, semiEqual;
    CreateFairTeams(c.roster, whole, equal, semiEqual, progress);

    OutputFile equalFile, semiEqualFile;
    BalancingState streamed;
    StreamingPane equalStream(&equalFile.writer());
    StreamingPane semiEqualStream(&semiEqualFile.writer());
    CreateFairTeams(c.roster, streamed, equalStream, semiEqualStream, progress);
    ASSERT_TRUE(equalFile.writer().Flush());
    ASSERT_TRUE(semiEqualFile.writer().Flush());

    EXPECT_EQ(equalStream.Count(), equal.Count());
    EXPECT_EQ(semiEqualStream.Count(), semiEqual.Count());
    EXPECT_TRUE(equalFile.Bytes() == equal.Text()) << "EQUAL pane differs";
    EXPECT_TRUE(semiEqualFile.Bytes() == semiEqual.Text()) << "SEMI-EQUAL pane differs";
  }
}

TEST(StreamingPaneTest, CountsWithoutAnOutput) {
  StreamingPane pane;
  for (std::string_view line : {"one", "", "three"}) ASSERT_TRUE(pane.Add(line));
  EXPECT_EQ(pane.Count(), 3);
  pane.Clear();
  EXPECT_EQ(pane.Count(), 0);
  ASSERT_TRUE(pane.Add("again"));
  EXPECT_EQ(pane.Count(), 1);
}

// Lines around the writer's buffer size: one that fills most of it, one
// that no longer fits beside it, one larger than the whole buffer. The
// output holds every line, in order.
TEST(StreamingPaneTest, LinesAroundTheBufferSizeAllReachTheOutput) {
  OutputFile file;
  StreamingPane pane(&file.writer());
  std::string expected;
  const std::string lines[] = {std::string(60'000, 'a'), std::string(20'000, 'b'),
                               std::string(50'000, 'c'), std::string(200'000, 'd'),
                               std::string(30'000, 'e'), "f"};
  for (const std::string& line : lines) {
    ASSERT_TRUE(pane.Add(line));
    expected += line + "\n";
  }
  ASSERT_TRUE(file.writer().Flush());
  EXPECT_TRUE(file.Bytes() == expected) << "the output differs";
}

// /dev/full takes nothing: the first write out of the buffer fails, and from
// then on the pane refuses every line without trying again.
TEST(StreamingPaneTest, RefusesEveryLineOnceTheOutputFailed) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "no /dev/full on Windows";
#else
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  OutputWriter writer(full);
  StreamingPane pane(&writer);
  const std::string line(1000, 'a');
  int32_t added = 0;
  while (pane.Add(line)) ++added;
  EXPECT_GT(added, 0) << "lines that fit into the buffer are taken";
  EXPECT_TRUE(writer.Failed());
  EXPECT_FALSE(pane.Add("x"));
  EXPECT_EQ(pane.Count(), added);
  EXPECT_FALSE(writer.Flush());

  OutputWriter small(full);
  EXPECT_TRUE(small.WriteLine("fits into the buffer"));
  EXPECT_FALSE(small.Flush()) << "the failure shows at the latest when the buffer is written out";
  ::close(full);
#endif
}

}  // namespace
}  // namespace parivo
