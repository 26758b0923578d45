// A keep is stamped once it has its turn: its time, and a keep mark that
// gives it a game id no other game of the history has.
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "storage/pick_files.h"
#include "storage_test_support.h"

namespace parivo {
namespace {

using namespace std::chrono_literals;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

KeptSplit Teams() {
  KeptSplit split;
  split.category = RatingCategory::Shooter;
  split.sides[0] = {"Kim", "Rex"};
  split.sides[1] = {"Ann", "Bo"};
  split.ratings[0] = {{0, 8, 0}, {0, 7, 0}};
  split.ratings[1] = {{0, 8, 0}, {0, 7, 0}};
  return split;
}

// Two keep marks that give the same teams kept in the same second the same
// game id: the ids are 24 bits, so a few thousand marks hold a pair.
std::pair<std::string, std::string> CollidingMarks(std::chrono::sys_seconds when) {
  std::map<std::string, std::string> markOf;  // id -> mark
  for (uint64_t n = 0;; ++n) {
    KeptSplit split = Teams();
    split.when = when;
    split.keepMark = KeepMarkOf(n * 2654435761u);
    SetLineAndGameId(split);
    const auto [at, added] = markOf.try_emplace(split.gameId, split.keepMark);
    if (!added) return {at->second, split.keepMark};
  }
}

TEST(HistoryKeeping, TwoKeepsOfOneSecondNeverShareAGameId) {
  QTemporaryDir folder;
  const QString path = folder.filePath("pickhistory.txt");
  const std::chrono::sys_seconds when{1800000000s};
  const auto [first, second] = CollidingMarks(when);

  KeptSplit earlier = Teams();
  earlier.when = when;
  earlier.keepMark = first;
  WriteFileBytes(path, HistoryLine(earlier));

  // The next keep's first mark would give the earlier game's id.
  std::vector<std::string> marks = {second, "0badcafe"};
  size_t drawn = 0;
  const KeepStamps stamps{[&] { return when; }, [&] { return marks[drawn++]; }};
  KeptSplit kept = Teams();
  EXPECT_EQ(KeepInPickHistory(path, kept, stamps), "");
  EXPECT_EQ(drawn, 2u);
  EXPECT_EQ(kept.keepMark, "0badcafe");
  EXPECT_EQ(kept.when, when);

  const HistoryText read = ParseHistory(ReadFileBytes(path));
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_NE(read.entries[0].gameId, read.entries[1].gameId);
  EXPECT_EQ(read.entries[1].gameId, kept.gameId) << "the id kept is the id read back";
}

// A mark source that never gives a new id is refused, not looped on.
TEST(HistoryKeeping, NoNewIdIsAnError) {
  QTemporaryDir folder;
  const QString path = folder.filePath("pickhistory.txt");
  const std::chrono::sys_seconds when{1800000000s};
  KeptSplit earlier = Teams();
  earlier.when = when;
  earlier.keepMark = "1234abcd";
  WriteFileBytes(path, HistoryLine(earlier));
  KeptSplit kept = Teams();
  EXPECT_THROW(KeepInPickHistory(path, kept, {[&] { return when; }, [] { return "1234abcd"; }}),
               Error);
  EXPECT_EQ(ParseHistory(ReadFileBytes(path)).entries.size(), 1u) << "nothing kept";
}

}  // namespace
}  // namespace parivo
