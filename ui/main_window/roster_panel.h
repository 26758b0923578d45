// The roster on screen, the left-hand panel: 16 rows of name, active box
// and three rating scroll bars under their column headings, and the three
// category radio buttons. Every control shows one roster item; an edit in a
// control writes the roster at once, and a rating the roster changes moves
// its scroll bar.
#pragma once

#include <QButtonGroup>
#include <QFrame>

#include <array>
#include <vector>

#include "core/roster.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace parivo {

class Announcement;

class RosterPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWidth = 393;

  // Builds the controls at their places, showing the roster. Nothing is
  // reported for the positions set here. The roster must outlive the panel.
  RosterPanel(Roster& roster, QWidget* parent);
  ~RosterPanel() override;

  // Shows every item of the roster again, e.g. after the settings load.
  void ShowRoster();

  // The controls in keyboard order: name, active box and Other rating row by
  // row, then the Shooter ratings, then the Strategy ratings.
  std::vector<QWidget*> GridTabOrder() const;
  // The radio buttons, in category order.
  std::vector<QWidget*> CategoryTabOrder() const;

 signals:
  // A rating of the roster changed, from a control or from a load.
  void RatingChanged(int ratingNumber, int position);

 private:
  static size_t Index(int slot) { return static_cast<size_t>(slot - 1); }
  QLineEdit& NameEdit(int slot) const { return *names_[Index(slot)]; }
  QCheckBox& ActiveBox(int slot) const { return *actives_[Index(slot)]; }
  QScrollBar& RatingBar(int ratingNumber) const {
    return *ratings_[static_cast<size_t>(ratingNumber - 1)];
  }
  QRadioButton& CategoryButton(RatingCategory category) const {
    return *categories_[static_cast<size_t>(category)];
  }

  void BuildHeadings();
  void BuildRow(int slot);
  void BuildCategories();
  void ShowCategory();
  void ShowCategoryTabStop();
  void ShowRatingTip(int ratingNumber);
  void OnRosterRatingChanged(int ratingNumber, int32_t value);

  Roster& roster_;
  std::array<QLineEdit*, kSlotCount> names_{};
  std::array<QCheckBox*, kSlotCount> actives_{};
  std::array<QScrollBar*, kRatingCount> ratings_{};
  std::array<QRadioButton*, kCategoryCount> categories_{};
  QButtonGroup* categoryGroup_ = nullptr;
  Announcement* announcement_ = nullptr;
};

}  // namespace parivo
