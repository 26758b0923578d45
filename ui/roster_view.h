// The roster on screen: 16 rows of name, active box and three rating scroll
// bars under their column headings, and the three category radio buttons.
// Every control shows one roster item; an edit in a control writes the
// roster at once, and a rating the roster changes moves its scroll bar.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <vector>

#include "core/roster.h"

namespace parivo {

class RosterView : public QObject {
  Q_OBJECT

 public:
  // Builds the controls inside the panel at their places, showing the roster.
  // Nothing is reported for the positions set here.
  RosterView(Roster& roster, QWidget& panel);
  ~RosterView() override;

  // Shows every item of the roster again, e.g. after the settings load.
  void ShowRoster();

  QLineEdit& NameEdit(int slot) { return *names_[Index(slot)]; }
  QCheckBox& ActiveBox(int slot) { return *actives_[Index(slot)]; }
  QScrollBar& RatingBar(int ratingNumber) { return *ratings_[static_cast<size_t>(ratingNumber - 1)]; }
  QRadioButton& CategoryButton(RatingCategory category) {
    return *categories_[static_cast<size_t>(category)];
  }

  // The controls in keyboard order: name, active box and Other rating row by
  // row, then the Shooter ratings, the Strategy ratings, the radio buttons.
  std::vector<QWidget*> GridTabOrder();
  std::vector<QWidget*> CategoryTabOrder();

 signals:
  // A rating of the roster changed, from a control or from a load.
  void RatingChanged(int ratingNumber, int position);

 private:
  static size_t Index(int slot) { return static_cast<size_t>(slot - 1); }
  void BuildHeadings(QWidget& panel);
  void BuildRow(QWidget& panel, int slot);
  void BuildCategories(QWidget& panel);
  void ShowCategory();
  void OnRosterRatingChanged(int ratingNumber, int32_t value);

  Roster& roster_;
  std::array<QLineEdit*, kSlotCount> names_{};
  std::array<QCheckBox*, kSlotCount> actives_{};
  std::array<QScrollBar*, kRatingCount> ratings_{};
  std::array<QRadioButton*, kCategoryCount> categories_{};
  QButtonGroup categoryGroup_;
};

}  // namespace parivo
