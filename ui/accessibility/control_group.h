// A container of controls that belong together, such as radio buttons of
// one choice, without a frame or a caption on screen: a screen reader reads
// its accessible name as the name of the controls' group.
#pragma once

#include <QString>
#include <QWidget>

namespace parivo {

class ControlGroup : public QWidget {
  Q_OBJECT

 public:
  ControlGroup(const QString& accessibleName, QWidget* parent);
};

}  // namespace parivo
