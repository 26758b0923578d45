#include "ui/main_window/roster_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>

#include <limits>

#include "ui/accessibility/announcement.h"
#include "ui/accessibility/control_group.h"
#include "ui/accessibility/grade_in_words.h"
#include "ui/main_window/rating_scroll_bar.h"

namespace parivo {
namespace {

constexpr int kRowHeight = 24;  // slot i sits at y = 24 * i
constexpr int kActiveX = 8;
constexpr int kNameX = 24;
constexpr int kHeadingY = 8;
constexpr int kHeadingHeight = 13;

// Left edge of a category's rating column; its radio button stands under it.
int ColumnX(RatingCategory category) { return 152 + 80 * static_cast<int>(category); }

QString Number(const char* kind, int number) {
  return QString::fromLatin1(kind) + QString::number(number);
}

// The places were drawn for a narrow 8-point font; where the font in use
// needs more room, a caption grows around its centre rather than be cut.
void WidenAroundCentre(QWidget& widget) {
  const int missing = widget.sizeHint().width() - widget.width();
  if (missing <= 0) return;
  widget.setGeometry(widget.geometry().adjusted(-(missing + 1) / 2, 0, missing / 2, 0));
}

// A radio button's caption stands right of its circle, so it grows to the right.
void WidenToTheRight(QWidget& widget) {
  const int missing = widget.sizeHint().width() - widget.width();
  if (missing > 0) widget.resize(widget.width() + missing, widget.height());
}

// The category buttons stand 16 apart and are 17 high, so a button that
// grew under the next column would share a pixel row with the button
// there; it gives up its lowest rows instead, keeping one row between.
void KeepClearOf(QWidget& upper, const QWidget& lower) {
  if (!upper.geometry().adjusted(0, 0, 1, 1).intersects(lower.geometry())) return;
  upper.resize(upper.width(), lower.y() - upper.y() - 1);
}

// A name is one line: every line break that comes in, typed or pasted, is
// turned into a blank at once, so the box shows what the settings file
// keeps.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override {
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
        input.remove(i + 1, 1);  // CR LF is one break
        if (position > i + 1) --position;
      }
      if (c == u'\r' || c == u'\n' || c == QChar(0x85) || c == QChar::LineSeparator ||
          c == QChar::ParagraphSeparator)
        input[i] = u' ';
    }
    return Acceptable;
  }
};

// The player a rating belongs to, as the tooltip names it.
QString PlayerCalled(const QString& name, int slot) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Player %1").arg(slot) : trimmed;
}

}  // namespace

RosterPanel::RosterPanel(Roster& roster, QWidget* parent)
    : QFrame(parent),
      roster_(roster),
      categoryGroup_(new QButtonGroup(this)),
      announcement_(new Announcement(this)) {
  setObjectName(QStringLiteral("Panel2"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setFixedWidth(kWidth);
  BuildHeadings();
  for (int slot = 1; slot <= kSlotCount; ++slot) BuildRow(slot);
  BuildCategories();
  ShowRoster();

  // Attached only now, so the start positions report nothing.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    connect(&NameEdit(slot), &QLineEdit::textChanged, this,
            [this, slot](const QString& text) { roster_.SetName(slot, text.toStdString()); });
    connect(&ActiveBox(slot), &QCheckBox::toggled, this,
            [this, slot](bool checked) { roster_.SetActive(slot, checked); });
  }
  for (int number = 1; number <= kRatingCount; ++number) {
    connect(&RatingBar(number), &QScrollBar::valueChanged, this, [this, number](int position) {
      roster_.SetRating(number, position);
      ShowRatingTip(number);
      // The user is changing it: the new grade is said at once.
      if (RatingBar(number).hasFocus())
        announcement_->Say(GradeInWords(QString::fromUtf8(GradeText(position))));
    });
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    connect(&NameEdit(slot), &QLineEdit::textChanged, this, [this, slot] {
      for (RatingCategory category : kAllCategories) ShowRatingTip(RatingNumber(slot, category));
    });
  }
  for (int number = 1; number <= kRatingCount; ++number) ShowRatingTip(number);
  connect(categoryGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) roster_.SelectCategory(static_cast<RatingCategory>(id));
  });
  roster_.SetRatingListener(
      [this](int ratingNumber, int32_t value) { OnRosterRatingChanged(ratingNumber, value); });
}

RosterPanel::~RosterPanel() { roster_.SetRatingListener(nullptr); }

void RosterPanel::BuildHeadings() {
  struct Heading {
    const char* name;
    QString caption;
    int x, width;
  };
  const Heading headings[] = {
      {"Label5", QStringLiteral("Active"), 8, 30},
      {"Label1", QStringLiteral("Player"), 64, 29},
      {"Label2", QString::fromUtf8(CategoryCaption(RatingCategory::Other)), 152, 53},
      {"Label3", QString::fromUtf8(CategoryCaption(RatingCategory::Shooter)), 232, 67},
      {"Label4", QString::fromUtf8(CategoryCaption(RatingCategory::Strategy)), 312, 39},
  };
  for (const Heading& heading : headings) {
    auto* label = new QLabel(heading.caption, this);
    label->setObjectName(QString::fromLatin1(heading.name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(heading.x, kHeadingY, heading.width, kHeadingHeight);
    WidenAroundCentre(*label);
  }
}

void RosterPanel::BuildRow(int slot) {
  const int y = kRowHeight * slot;

  auto* active = new QCheckBox(this);
  active->setObjectName(Number("CheckBox", slot));
  active->setTristate(false);
  active->setGeometry(kActiveX, y, 17, 17);
  actives_[Index(slot)] = active;

  auto* name = new QLineEdit(this);
  name->setObjectName(Number("Edit", slot));
  name->setAccessibleName(QStringLiteral("Name of player %1").arg(slot));
  name->setGeometry(kNameX, y, 121, 21);
  name->setMaxLength(std::numeric_limits<int>::max());  // names have no length limit
  name->setValidator(new OneLineValidator(name));
  names_[Index(slot)] = name;

  for (RatingCategory category : kAllCategories) {
    const int number = RatingNumber(slot, category);
    auto* rating = new RatingScrollBar(this);
    rating->setObjectName(Number("ScrollBar", number));
    rating->setGeometry(ColumnX(category), y, 75, 17);
    ratings_[static_cast<size_t>(number - 1)] = rating;
  }
}

void RosterPanel::BuildCategories() {
  struct Placement {
    int y, width;
  };
  const Placement placements[] = {{424, 73}, {440, 89}, {456, 57}};
  // The buttons stand in a group of their own, as large as the buttons
  // together and invisible, which gives them their name for a screen
  // reader: "Category". The places below are the panel's.
  constexpr QPoint kGroupAt(152, 424);
  auto* group = new ControlGroup(QStringLiteral("Category"), this);
  group->setObjectName(QStringLiteral("CategoryGroup"));
  group->move(kGroupAt);
  for (RatingCategory category : kAllCategories) {
    const int index = static_cast<int>(category);
    auto* button = new QRadioButton(QString::fromUtf8(CategoryCaption(category)), group);
    button->setObjectName(Number("RadioButton", index));
    const Placement& place = placements[index];
    button->setGeometry(
        QRect(QPoint(ColumnX(category), place.y) - kGroupAt, QSize(place.width, 17)));
    WidenToTheRight(*button);
    categoryGroup_->addButton(button, index);
    connect(button, &QRadioButton::toggled, this, &RosterPanel::ShowCategoryTabStop);
    categories_[static_cast<size_t>(index)] = button;
  }
  for (size_t i = 0; i + 1 < categories_.size(); ++i)
    KeepClearOf(*categories_[i], *categories_[i + 1]);
  QRect buttons;
  for (QRadioButton* button : categories_) buttons |= button->geometry();
  group->resize(buttons.size());
  categoryGroup_->setExclusive(true);
  ShowCategoryTabStop();
}

// The group is one stop for the tab key: the checked button, or the first
// one while none is checked (the settings file can clear all three).
void RosterPanel::ShowCategoryTabStop() {
  QRadioButton* stop = categories_.front();
  for (QRadioButton* button : categories_)
    if (button->isChecked()) stop = button;
  for (QRadioButton* button : categories_)
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// "Kim, Team Shooter: 2+": whose rating, in which category, and its grade.
// A screen reader gets the player and category as the bar's name, "Kim,
// Team Shooter", and the grade in words as its description, "2 plus":
// readers leave out a lone "+" or "-" at their usual punctuation levels.
// The player's active box is named by the player too, "Kim active".
void RosterPanel::ShowRatingTip(int ratingNumber) {
  const int slot = (ratingNumber - 1) % kSlotCount + 1;
  const auto category = static_cast<RatingCategory>((ratingNumber - 1) / kSlotCount);
  QScrollBar& bar = RatingBar(ratingNumber);
  const QString whose = QStringLiteral("%1, %2: ")
                            .arg(PlayerCalled(NameEdit(slot).text(), slot),
                                 QString::fromUtf8(CategoryCaption(category)));
  const QString grade = QString::fromUtf8(GradeText(bar.value()));
  bar.setToolTip(whose + grade);
  bar.setAccessibleName(whose.chopped(2));
  bar.setAccessibleDescription(GradeInWords(grade));
  ActiveBox(slot).setAccessibleName(PlayerCalled(NameEdit(slot).text(), slot) + " active");
}

void RosterPanel::ShowRoster() {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString name = QString::fromStdString(roster_.Name(slot));
    if (NameEdit(slot).text() != name) NameEdit(slot).setText(name);
    ActiveBox(slot).setChecked(roster_.Active(slot));
  }
  for (int number = 1; number <= kRatingCount; ++number)
    RatingBar(number).setValue(roster_.Rating(number));
  ShowCategory();
}

// An exclusive group refuses to uncheck its checked button, yet the roster
// may have no category selected; the group lets go for that moment only.
void RosterPanel::ShowCategory() {
  const QSignalBlocker quiet(*categoryGroup_);
  categoryGroup_->setExclusive(false);
  for (RatingCategory category : kAllCategories)
    CategoryButton(category).setChecked(roster_.IsSelected(category));
  categoryGroup_->setExclusive(true);
  ShowCategoryTabStop();
}

void RosterPanel::OnRosterRatingChanged(int ratingNumber, int32_t value) {
  RatingBar(ratingNumber).setValue(value);  // already there when the bar was moved
  emit RatingChanged(ratingNumber, value);
}

std::vector<QWidget*> RosterPanel::GridTabOrder() const {
  std::vector<QWidget*> order;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    order.push_back(&NameEdit(slot));
    order.push_back(&ActiveBox(slot));
    order.push_back(&RatingBar(RatingNumber(slot, RatingCategory::Other)));
  }
  for (RatingCategory category : {RatingCategory::Shooter, RatingCategory::Strategy}) {
    for (int slot = 1; slot <= kSlotCount; ++slot)
      order.push_back(&RatingBar(RatingNumber(slot, category)));
  }
  return order;
}

std::vector<QWidget*> RosterPanel::CategoryTabOrder() const {
  return {categories_.begin(), categories_.end()};
}

}  // namespace parivo
