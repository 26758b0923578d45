/*
 * Clamps a window's corner into the available area one axis at a time, and pads frame margins at
 * fractional scales.
 */
#include "ui/main_window/start_position.h"

#include <algorithm>
#include <cmath>

namespace parivo {
namespace {

int FitAlong(int wanted, int length, int first, int end) {
  // The max comes last so the near edge wins: length 1200 in 0 to 1000 gives -200, then 0.
  return std::max(first, std::min(wanted, end - length));
}

}  // namespace

QPoint FitOnScreen(QPoint wanted, QSize outer, const QRect& available) {
  return {
      FitAlong(wanted.x(), outer.width(), available.left(), available.left() + available.width()),
      FitAlong(wanted.y(), outer.height(), available.top(), available.top() + available.height())};
}

QMargins FrameToFit(QMargins frame, qreal devicePixelRatio) {
  if (devicePixelRatio == std::floor(devicePixelRatio)) return frame;
  return frame + QMargins(0, 0, 1, 1);
}

}  // namespace parivo
