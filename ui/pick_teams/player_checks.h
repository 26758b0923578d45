// The Pick Teams dialog's active players: a check box each, in a group named
// "Active players" that scrolls. A screen reader hears each player as a
// check box named by the plain name, with the grade in words; the arrow
// keys, Home and End move between players and Space checks one.
#pragma once

#include <QScrollArea>
#include <QString>

#include <vector>

#include "pick/pick_session.h"

class QCheckBox;

namespace parivo {

class PlayerChecks : public QScrollArea {
  Q_OBJECT

 public:
  // A box for each player, made once: the players are those of the roster
  // the dialog began with.
  PlayerChecks(const std::vector<PlayerChoice>& players, QWidget* parent);

  // What a label's shortcut gives the focus to: the current player.
  QWidget* FocusTarget() const { return group_; }
  // The players' texts and grades, in the same order as at the start, for
  // the category named; the checks stay.
  void Show(const std::vector<PlayerChoice>& players, const QString& category);
  // The slots of the checked players, in slot order.
  std::vector<int> CheckedSlots() const;
  void UncheckAll();

  QSize sizeHint() const override;

 signals:
  void CheckedChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The arrow keys, Home and End move the focus within the group. True
  // when the key was taken.
  bool MoveFocus(QCheckBox* from, int key);
  // A player took the focus: it becomes the one the group's focus goes to,
  // is scrolled into view, and the group rings itself as focused.
  void Focused(QCheckBox* box);
  void ShowFocus();

  QWidget* group_ = nullptr;
  std::vector<QCheckBox*> boxes_;
};

}  // namespace parivo
