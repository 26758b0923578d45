#include "ui/pick_teams/player_checks.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "play/qt_text.h"
#include "ui/accessibility/control_group.h"
#include "ui/accessibility/grade_in_words.h"

namespace parivo {
PlayerChecks::PlayerChecks(const std::vector<PlayerChoice>& players, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName("PickPlayers");
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  group_ = new ControlGroup("Active players", this);
  group_->setObjectName("PickPlayerGroup");
  group_->setAccessibleDescription("Check players, then keep them together or apart");
  // The group takes no focus of its own: its focus goes to the current
  // player, which is what Alt+P on its label relies on.
  group_->setFocusPolicy(Qt::TabFocus);
  auto* column = new QVBoxLayout(group_);
  column->setContentsMargins(4, 0, 4, 0);
  column->setSpacing(0);
  for (const PlayerChoice& player : players) {
    auto* box = new QCheckBox(group_);
    box->setObjectName(QString("PickPlayer%1").arg(player.slot));
    box->setProperty("slot", player.slot);
    box->installEventFilter(this);
    connect(box, &QCheckBox::toggled, this, &PlayerChecks::CheckedChanged);
    column->addWidget(box);
    boxes_.push_back(box);
  }
  column->addStretch(1);
  setWidget(group_);
  if (boxes_.empty())
    group_->setFocusPolicy(Qt::NoFocus);
  else
    group_->setFocusProxy(boxes_.front());
}

// Asks for the room of ten players, or of fewer when there are fewer, and at
// least as much as a list would: more players scroll, and a long name
// scrolls sideways instead of widening the dialog beyond about twenty lines
// of text.
QSize PlayerChecks::sizeHint() const {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the list-like hint, on purpose
  const QSize list = QAbstractScrollArea::sizeHint();
  QSize hint = QScrollArea::sizeHint();
  const int row = boxes_.empty() ? fontMetrics().height() : boxes_.front()->sizeHint().height();
  const int frame = hint.height() - group_->sizeHint().height();
  const QSize most(20 * fontMetrics().height(), 10 * row + frame);
  if (hint.height() > most.height()) hint.rwidth() += verticalScrollBar()->sizeHint().width();
  if (hint.width() > most.width()) hint.rheight() += horizontalScrollBar()->sizeHint().height();
  return hint.boundedTo(most).expandedTo(list);
}

void PlayerChecks::Show(const std::vector<PlayerChoice>& players, const QString& category) {
  // On screen the name is isolated from the grade beside it; a screen
  // reader hears the plain name, then the grade in words, and would
  // stumble over the marks.
  for (size_t i = 0; i < players.size() && i < boxes_.size(); ++i) {
    const PlayerChoice& player = players[i];
    QCheckBox* box = boxes_[i];
    // An ampersand in a name is shown, not taken for a shortcut.
    box->setText(Text(player.text).replace('&', "&&"));
    // Set only when changed: each setting tells a screen reader of a change.
    const QString name = Text(player.name).trimmed().isEmpty()
                             ? QString("Player %1").arg(player.slot)
                             : Text(player.name);
    if (box->accessibleName() != name) box->setAccessibleName(name);
    const QString grade = category + ": " + GradeInWords(Text(player.grade));
    if (box->accessibleDescription() != grade) box->setAccessibleDescription(grade);
  }
}

std::vector<int> PlayerChecks::CheckedSlots() const {
  std::vector<int> checked;
  for (const QCheckBox* box : boxes_)
    if (box->isChecked()) checked.push_back(box->property("slot").toInt());
  return checked;
}

void PlayerChecks::UncheckAll() {
  for (QCheckBox* box : boxes_) {
    const QSignalBlocker blocker(box);
    box->setChecked(false);
  }
}

bool PlayerChecks::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QCheckBox*>(watched);
  if (box && box->parent() == group_) {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (MoveFocus(box, static_cast<QKeyEvent*>(event)->key())) return true;
        break;
      case QEvent::FocusIn:
        Focused(box);
        break;
      case QEvent::FocusOut:
        ShowFocus();
        break;
      default:
        break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

bool PlayerChecks::MoveFocus(QCheckBox* from, int key) {
  const auto at = std::find(boxes_.begin(), boxes_.end(), from);
  if (at == boxes_.end()) return false;
  const auto index = static_cast<size_t>(at - boxes_.begin());
  const size_t previous = index > 0 ? index - 1 : index;
  const size_t next = std::min(index + 1, boxes_.size() - 1);
  const bool mirrored = group_->layoutDirection() == Qt::RightToLeft;
  size_t target = index;
  switch (key) {
    case Qt::Key_Up:
      target = previous;
      break;
    case Qt::Key_Down:
      target = next;
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      target = (key == Qt::Key_Left) != mirrored ? previous : next;
      break;
    case Qt::Key_Home:
      target = 0;
      break;
    case Qt::Key_End:
      target = boxes_.size() - 1;
      break;
    default:
      return false;
  }
  // Moved by the keyboard, so the focus frame shows.
  boxes_[target]->setFocus(Qt::TabFocusReason);
  return true;
}

void PlayerChecks::Focused(QCheckBox* box) {
  group_->setFocusProxy(box);
  ensureWidgetVisible(box);
  ShowFocus();
}

void PlayerChecks::ShowFocus() {
  const bool within = std::any_of(boxes_.begin(), boxes_.end(),
                                  [](const QCheckBox* box) { return box->hasFocus(); });
  if (property("focusWithin").toBool() == within) return;
  setProperty("focusWithin", within);
  // A style sheet reads a property only when the widget is polished again.
  style()->unpolish(this);
  style()->polish(this);
  update();
}

}  // namespace parivo
