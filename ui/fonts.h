// The window's two fonts, 8 points each: "MS Sans Serif" for the controls
// and the fixed-pitch "Fixedsys" for the result panes where Windows has
// them, stand-ins where it does not and on other systems.
#pragma once

#include <QFont>
#include <QString>

namespace parivo {

QFont ControlFont();
QFont PaneFont();

// The family at the stand-in's size where the system has it, else the
// stand-in.
QFont FamilyOrStandIn(const QString& family, const QFont& standIn);

}  // namespace parivo
