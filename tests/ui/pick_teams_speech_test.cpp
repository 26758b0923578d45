// What a screen reader hears of "Pick Teams": the lists in words with a
// current item from the start, and one short announcement of each new
// split, or of why there is none, as an error.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "ui/accessibility/spoken_lists.h"
#include "ui/pick_teams/pick_teams_dialog.h"
#include "window_fixture.h"

namespace parivo {
namespace {

using testing::Eventually;

TEST(SpokenItemText, DropsTheIsolationAndSaysTheGradeInWords) {
  struct Case {
    QString shown;
    QString said;
  };
  const Case cases[] = {
      {QString::fromUtf8("\u2068Kira\u2069 [2-]"), "Kira, 2 minus"},
      {"Zed [1+]", "Zed, 1 plus"},
      {"Tiko [6]", "Tiko, 6"},
      {QString::fromUtf8("\u2068Kim\u2069 and \u2068Rex\u2069 together"), "Kim and Rex together"},
      {QString::fromUtf8("\u2068A [b]\u2069 [3]"), "A [b], 3"},  // only a grade is a grade
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenItemText(c.shown), c.said) << c.shown.toStdString();
}

// Counts the times a widget starts showing: each is one announcement.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
  int shown = 0;
};

class PickTeamsSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    dialog_ = std::make_unique<PickTeamsDialog>(roster_, nullptr, files_, 5);
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
  }

  template <class Widget>
  Widget& Control(const char* name) {
    Widget* widget = dialog_->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) ADD_FAILURE() << "no control named " << name;
    return *widget;
  }
  QWidget& Announcement() { return Control<QWidget>("Announcement"); }
  QString Said() { return Announcement().accessibleName(); }

  QTemporaryDir dir_;
  GameNightFiles files_{dir_.filePath("pickrules.ini"), dir_.filePath("pickhistory.txt"), {}};
  Roster roster_;
  std::unique_ptr<PickTeamsDialog> dialog_;
};

// "Team Alpha: Kim, Rex; Team Beta: Zed, Juno; even in Team Shooter"
const QRegularExpression kSplit(
    "^Team Alpha: [^;\\[\\]]+; Team Beta: [^;\\[\\]]+; (even|\\d+ apart) in Team Shooter$");

TEST_F(PickTeamsSpeechTest, TheTeamListsHaveACurrentPlayerSaidInWords) {
  for (const char* name : {"PickAlpha", "PickBeta"}) {
    SCOPED_TRACE(name);
    auto& list = Control<QListWidget>(name);
    ASSERT_GT(list.count(), 0);
    list.setFocus();
    ASSERT_TRUE(Eventually([&] { return list.hasFocus(); }));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_TRUE(list.item(0)->isSelected());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(view, nullptr);
    const QRegularExpression player("^[^\\[\\]\u2068\u2069]+, [1-6]( plus| minus)?$");
    for (int row = 0; row < list.count(); ++row) {
      QAccessibleInterface* item = view->child(row);
      ASSERT_NE(item, nullptr);
      const QString said = item->text(QAccessible::Name);
      EXPECT_TRUE(player.match(said).hasMatch()) << said.toStdString();
      EXPECT_TRUE(list.item(row)->text().contains(QChar(0x2068))) << "the screen keeps it";
    }
    // Down goes to the second player: the first was not skipped.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
  }
}

TEST_F(PickTeamsSpeechTest, EachNewSplitIsSaidOnceWithBothTeams) {
  ASSERT_TRUE(Eventually([&] { return kSplit.match(Said()).hasMatch(); })) << Said().toStdString();
  ShowCounter counter(Announcement());
  auto& another = Control<QPushButton>("PickAnother");
  another.setFocus();
  const QString before = Said();
  QTest::keyClick(&another, Qt::Key_Space);
  EXPECT_EQ(counter.shown, 1);
  EXPECT_TRUE(kSplit.match(Said()).hasMatch()) << Said().toStdString();
  EXPECT_NE(Said(), before);
  EXPECT_TRUE(another.hasFocus()) << "the focus stays on Another";

  // A change of category says the new value first, then the split.
  auto& category = Control<QComboBox>("PickCategory");
  category.setFocus();
  counter.shown = 0;
  QTest::keyClick(&category, Qt::Key_Down);
  EXPECT_EQ(counter.shown, 1);
  EXPECT_TRUE(Said().startsWith("Strategy; Team Alpha: ")) << Said().toStdString();
  EXPECT_TRUE(Said().endsWith(" in Strategy")) << Said().toStdString();
  // The closed box's list holds its value selected, where a reader looks.
  EXPECT_EQ(category.view()->selectionModel()->selectedIndexes().value(0).row(),
            category.currentIndex());
}

TEST_F(PickTeamsSpeechTest, ARuleNoSplitCanMeetIsSaidAsAnErrorOnTheNewRule) {
  QWidget* group = dialog_->findChild<QWidget*>("PickPlayerGroup");
  ASSERT_NE(group, nullptr);
  for (QCheckBox* box : group->findChildren<QCheckBox*>()) box->setChecked(true);
  auto& together = Control<QPushButton>("PickTogether");
  together.setFocus();
  QTest::keyClick(&together, Qt::Key_Space);
  auto& rules = Control<QListWidget>("PickRules");
  ASSERT_EQ(rules.count(), 1);
  EXPECT_TRUE(rules.hasFocus()) << "the focus goes to the new rule";
  EXPECT_EQ(rules.currentRow(), 0);
  EXPECT_TRUE(rules.item(0)->isSelected());
  ASSERT_TRUE(Eventually([&] { return Said().startsWith("Error: "); })) << Said().toStdString();
  EXPECT_FALSE(Control<QPushButton>("PickUse").isEnabled());
  // Delete takes it back; the split is said again and the focus stays.
  QTest::keyClick(&rules, Qt::Key_Delete);
  EXPECT_EQ(rules.count(), 0);
  ASSERT_TRUE(Eventually([&] { return kSplit.match(Said()).hasMatch(); })) << Said().toStdString();
}

}  // namespace
}  // namespace parivo
