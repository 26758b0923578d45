// Where the main window starts on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace parivo {

// The wanted top-left corner when a window of the given outer size fits
// into the available area there; otherwise the corner moved by as little as
// needed for it to fit. A window larger than the area keeps its top-left
// corner on the area.
QPoint FitOnScreen(QPoint wanted, QSize outer, const QRect& available);

}  // namespace parivo
