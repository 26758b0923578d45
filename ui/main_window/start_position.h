// Where the main window starts on the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace parivo {

// The wanted top-left corner when a window of the given outer size fits
// into the available area there; otherwise the corner moved by as little as
// needed for it to fit. A window larger than the area keeps its top-left
// corner on the area.
QPoint FitOnScreen(QPoint wanted, QSize outer, const QRect& available);

// The frame margins to fit the window with. At a scale that is no whole
// number, the margins Qt reports and the window's place are both rounded
// from the screen's pixels, and the frame can end a pixel further out than
// they add up to: one more pixel across and down keeps it on the screen.
QMargins FrameToFit(QMargins frame, qreal devicePixelRatio);

}  // namespace parivo
