#include "core/result_pane.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace parivo {
namespace {

// Lines of many sizes, some far larger than a chunk, across two fills of the
// same pane: every line reads back exactly, however the memory is reused.
TEST(LineListPane, KeepsEveryLineExactlyAcrossClears) {
  LineListPane pane;
  for (int fill = 0; fill < 2; ++fill) {
    SCOPED_TRACE(fill);
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
      const size_t size =
          i % 500 == 7 ? (size_t{5} << 20) + i : static_cast<size_t>((i * 37 + fill) % 300);
      expected.emplace_back(size, static_cast<char>('a' + (i + fill) % 26));
      ASSERT_TRUE(pane.Add(expected.back()));
    }
    ASSERT_EQ(pane.Count(), 3000);
    for (int32_t i = 0; i < pane.Count(); ++i) ASSERT_EQ(pane.Line(i), expected[i]) << i;
    pane.Clear();
    EXPECT_EQ(pane.Count(), 0);
  }
}

TEST(LineListPane, TextJoinsLinesWithNewlines) {
  LineListPane pane;
  for (const char* line : {"one", "", "three"}) ASSERT_TRUE(pane.Add(line));
  EXPECT_EQ(pane.Text(), "one\n\nthree\n");
}

}  // namespace
}  // namespace parivo
