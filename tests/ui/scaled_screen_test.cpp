// The window's start place on screens of other sizes, at 150 %: a program
// of its own, since the scale and the screens are fixed when the
// application starts.
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/main_window/main_window.h"
#include "ui/main_window/start_position.h"
#include "ui/parivo_application.h"

namespace parivo {

// Three screens side by side, in pixels of the device: one where the
// window fits at its start place even at 150 %, one too small for that
// place (1280 x 1024), one smaller than the window itself.
constexpr char kScreens[] = R"({"screens": [
  {"name": "Small", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "Large", "x": 1280, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "Tiny", "x": 3840, "y": 0, "width": 900, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

namespace {

QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String(name)) return screen;
  ADD_FAILURE() << "no screen " << name;
  return QGuiApplication::primaryScreen();
}

class ScaledScreenTest : public ::testing::Test {
 protected:
  // Shows a window whose wanted top-left corner is at the given offset from
  // the screen's corner, and gives back where its frame ended up.
  QRect ShownFrame(QScreen& screen, QPoint offset) {
    window_ = std::make_unique<MainWindow>();
    window_->move(screen.geometry().topLeft() + offset);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return window_->frameGeometry();
  }

  void TearDown() override {
    if (window_) window_->close();
  }

 private:
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ScaledScreenTest, TheScaleIsInEffect) {
  EXPECT_DOUBLE_EQ(ScreenNamed("Small")->devicePixelRatio(), 1.5);
  EXPECT_EQ(ScreenNamed("Small")->availableGeometry().size(), QSize(853, 683));
}

TEST_F(ScaledScreenTest, WhereTheWindowFitsItStartsAtItsPlace) {
  QScreen& screen = *ScreenNamed("Large");
  const QRect frame = ShownFrame(screen, {222, 142});
  EXPECT_EQ(frame.topLeft(), screen.geometry().topLeft() + QPoint(222, 142));
}

TEST_F(ScaledScreenTest, OnASmallScreenTheWindowMovesJustEnoughToBeWhollyOnIt) {
  QScreen& screen = *ScreenNamed("Small");
  const QRect available = screen.availableGeometry();
  const QRect frame = ShownFrame(screen, {222, 142});
  EXPECT_TRUE(available.contains(frame))
      << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  // Moved up and left as far as needed, no farther: at 150 % one pixel
  // more, as the frame Qt reports is rounded from the screen's pixels.
  EXPECT_GE(frame.right(), available.right() - 1);
  EXPECT_GE(frame.bottom(), available.bottom() - 1);
}

TEST_F(ScaledScreenTest, OnAScreenSmallerThanTheWindowItsTopLeftCornerStaysOnTheScreen) {
  QScreen& screen = *ScreenNamed("Tiny");
  const QRect frame = ShownFrame(screen, {222, 142});
  EXPECT_EQ(frame.topLeft(), screen.availableGeometry().topLeft());
  EXPECT_EQ(frame.size().boundedTo(screen.availableGeometry().size()),
            screen.availableGeometry().size())
      << "the window keeps its size";
}

}  // namespace
}  // namespace parivo

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
  // The platform's arguments are parted by colons, so the screens file is
  // named without a drive letter: relative, in a folder below this one.
  QTemporaryDir folder(QDir::currentPath() + "/scaled-screens-XXXXXX");
  const auto platformPath = [](const QString& path) {
    return QDir::current().relativeFilePath(path);
  };
#else
  QTemporaryDir folder;
  const auto platformPath = [](const QString& path) { return path; };
#endif
  if (!folder.isValid()) return 1;
  QFile screens(folder.filePath("screens.json"));
  if (!screens.open(QIODevice::WriteOnly) || screens.write(parivo::kScreens) < 0) return 1;
  screens.close();
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" + QFile::encodeName(platformPath(screens.fileName())));
  qputenv("QT_SCALE_FACTOR", "1.5");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("config")));
  qputenv("LOCALAPPDATA", QFile::encodeName(folder.filePath("config")));  // Windows's name for it
  ::testing::InitGoogleTest(&argc, argv);
  parivo::ParivoApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
