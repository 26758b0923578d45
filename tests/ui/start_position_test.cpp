// Where the window starts, for available areas of every kind.
#include "ui/main_window/start_position.h"

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(FitOnScreen, KeepsThePlaceWhereTheWindowFitsAndMovesItAsLittleAsNeeded) {
  const QPoint wanted(222, 142);
  const QSize window(708, 597);
  struct Case {
    const char* what;
    QRect available;
    QPoint placed;
  };
  // The window's far edges land at 222 + 708 = 930 and 142 + 597 = 739, so an area of 930 x 739
  // just holds it. A height of 690 moves the top to 690 - 597 = 93. On an axis where the window is
  // too large, the area's left or top edge wins.
  const Case cases[] = {
      {"fits", {0, 0, 1280, 1024}, {222, 142}},
      {"fits exactly", {0, 0, 930, 739}, {222, 142}},
      {"too short: moves up", {0, 0, 1280, 690}, {222, 93}},
      {"too narrow: moves left", {0, 0, 853, 1024}, {145, 142}},
      {"panel on the left and at the top", {300, 160, 1620, 880}, {300, 160}},
      {"both, at 150 % of 1920 x 1080 less a panel", {0, 0, 1280, 690}, {222, 93}},
      {"narrower than the window", {0, 0, 600, 1024}, {0, 142}},
      {"smaller than the window", {10, 20, 600, 400}, {10, 20}},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, so the label must tell which row
  // failed.
  for (const Case& c : cases)
    EXPECT_EQ(FitOnScreen(wanted, window, c.available), c.placed) << c.what;
}

}  // namespace
}  // namespace parivo
