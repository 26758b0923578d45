// The window's start place under a real window manager, whose frame the
// window learns only after it is shown. Runs on X11 (xcb) with a window
// manager, inside tests/ui/x11/x11_session.py; skipped anywhere else.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/roster.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/start_position.h"
#include "ui/parivo_application.h"
#include "ui/pick_teams/pick_teams_dialog.h"
#include "ui/results/results_dialog.h"

namespace parivo {
namespace {

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs X11 with a window manager (x11_session.py --wm), not "
                   << QGuiApplication::platformName().toStdString();
  }

  void TearDown() override {
    if (window_) window_->close();
  }

  // Shows the window as the program does and waits until the window
  // manager has framed it and the frame has stopped moving.
  QRect ShownFrame() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window_->windowHandle()->frameMargins().isNull(); }, 5000))
        << "the window manager put no frame around the window";
    QRect frame = window_->frameGeometry();
    for (int calm = 0, polls = 0; calm < 5 && polls < 100; ++polls) {
      QTest::qWait(20);
      const QRect now = window_->frameGeometry();
      calm = now == frame ? calm + 1 : 0;
      frame = now;
    }
    return frame;
  }

  std::unique_ptr<MainWindow> window_;
};

// On a screen too small for the start place, the window moves just far
// enough for its whole frame, title bar included, to be on the screen; on a
// larger one the frame's corner stays at the start place.
TEST_F(WindowManagerTest, TheWholeFrameStartsOnTheScreenAsNearItsPlaceAsFits) {
  const QRect frame = ShownFrame();
  const QRect available = window_->screen()->availableGeometry();
  ASSERT_LE(frame.width(), available.width()) << "the screen is smaller than the window";
  ASSERT_LE(frame.height(), available.height()) << "the screen is smaller than the window";
  EXPECT_TRUE(available.contains(frame)) << "frame " << Text(frame) << " on " << Text(available);
  EXPECT_EQ(frame.topLeft(), FitOnScreen(QPoint(222, 142), frame.size(), available))
      << "frame " << Text(frame) << " on " << Text(available);
  EXPECT_EQ(window_->size(), QSize(700, 570));
}

// Framed by the window manager, the frame stopped moving.
QRect SettledFrame(QWidget& window) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }, 5000));
  QRect frame = window.frameGeometry();
  for (int calm = 0, polls = 0; calm < 5 && polls < 100; ++polls) {
    QTest::qWait(20);
    const QRect now = window.frameGeometry();
    calm = now == frame ? calm + 1 : 0;
    frame = now;
  }
  return frame;
}

// Both dialogs with all sixteen players stand wholly on the screen, their
// buttons inside them: the lists scroll instead.
TEST_F(WindowManagerTest, TheDialogsWithSixteenPlayersStandWhollyOnTheScreen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Roster roster;
  for (int slot = 1; slot <= kSlotCount; ++slot) roster.SetActive(slot, true);
  PickTeamsDialog pick(roster, nullptr,
                       {dir.filePath("rules.ini"), dir.filePath("history.txt"), {}}, 5);
  ResultsDialog results(roster, nullptr,
                        {{}, dir.filePath("history.txt"), dir.filePath("results.txt")});
  for (QDialog* dialog : {static_cast<QDialog*>(&pick), static_cast<QDialog*>(&results)}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    dialog->show();
    const QRect frame = SettledFrame(*dialog);
    const QRect available = dialog->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(frame)) << "frame " << Text(frame) << " on " << Text(available);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(dialog)) continue;
      const QRect place(button->mapTo(dialog, QPoint()), button->size());
      EXPECT_TRUE(dialog->rect().contains(place)) << button->text().toStdString() << " at "
                                                  << Text(place) << " in " << Text(dialog->rect());
    }
    dialog->close();
  }
}

}  // namespace
}  // namespace parivo

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  parivo::ParivoApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
