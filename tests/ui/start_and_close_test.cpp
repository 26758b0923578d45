// The settings are loaded at the first show and saved at every close.
#include <QDialog>
#include <QFileInfo>

#include "scratch_mount.h"
#include "storage/in_place_save.h"
#include "storage/settings_file.h"
#include "window_fixture.h"

namespace parivo::testing {
namespace {

class StartAndCloseTest : public WindowTest {
 protected:
  // The key=value lines of the settings file, in file order.
  std::vector<std::string> SavedKeys() {
    QFile file(SettingsPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> keys;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (line.contains('=')) keys.push_back(line.trimmed().toStdString());
    return keys;
  }
  // The error box after a save that failed for that reason.
  QString WriteError(const char* reason) const {
    return "nach pvsetup.ini kann nicht geschrieben werden (" +
           QDir::toNativeSeparators(SettingsPath()) + ": " + reason + ")";
  }
  static QString Changed(const char* grade) {
    return QString::fromUtf8("Geänderte Bewertung: ") + QString::fromLatin1(grade);
  }
};

TEST_F(StartAndCloseTest, WithoutASettingsFileTheDefaultsStayAndTheFirstCloseWritesAll83Keys) {
  Open();
  EXPECT_EQ(StatusText(0), "");
  EXPECT_EQ(StatusText(1), "");
  EXPECT_FALSE(QFileInfo::exists(SettingsPath()));  // loading creates nothing
  EXPECT_EQ(Edit(10).text(), "PLAYER 10");
  EXPECT_TRUE(CheckBox(9).isChecked());
  EXPECT_FALSE(CheckBox(10).isChecked());
  EXPECT_EQ(ScrollBar(17).value(), 14);
  EXPECT_TRUE(Radio(1).isChecked());
  EXPECT_EQ(Memo(1).toPlainText(), "EQUAL Teams\n");
  EXPECT_EQ(Memo(2).toPlainText(), "SEMI-EQUAL Teams\n");

  EXPECT_TRUE(Window().close());
  const std::vector<std::string> keys = SavedKeys();
  ASSERT_EQ(keys.size(), 83u);
  EXPECT_EQ(keys[16], "17=14");
  EXPECT_EQ(keys[48 + 9], "10=0");  // slot 10 inactive
  EXPECT_EQ(keys[64 + 9], "10=PLAYER 10");
  EXPECT_EQ(keys[81], "Shooter=1");
}

TEST_F(StartAndCloseTest, LoadedSettingsFillTheControlsAndTheLastChangedRatingIsEchoed) {
  WriteSettings(
      "[Playerstats]\n3=9\n20=0x0C\n48=20\n"
      "[Playeractives]\n1=0\n10=1\n"
      "[Playernames]\n1=Ann\n2=\n"
      "[Type]\nStrategy=1\n");
  Open();
  EXPECT_EQ(ScrollBar(3).value(), 9);
  EXPECT_EQ(ScrollBar(20).value(), 12);
  EXPECT_EQ(ScrollBar(48).value(), 15);
  EXPECT_EQ(StatusText(0), Changed("1+"));  // rating 48 was the last to change
  EXPECT_FALSE(CheckBox(1).isChecked());
  EXPECT_TRUE(CheckBox(10).isChecked());
  EXPECT_EQ(Edit(1).text(), "Ann");
  EXPECT_EQ(Edit(2).text(), "");
  EXPECT_EQ(Edit(3).text(), "Juno");  // absent key: the default stays
  EXPECT_TRUE(Radio(2).isChecked());
  EXPECT_FALSE(Radio(1).isChecked());
}

TEST_F(StartAndCloseTest, ARatingLoadedAsItWasReportsNothing) {
  WriteSettings("[Playerstats]\n17=14\n48=0\n");  // both are the defaults
  Open();
  EXPECT_EQ(StatusText(0), "");
}

TEST_F(StartAndCloseTest, AFileThatClearsAllThreeCategoriesLeavesNoRadioButtonChecked) {
  WriteSettings("[Type]\nOther=0\nShooter=0\nStrategy=0\n");
  Open();
  for (int index = 0; index < 3; ++index) EXPECT_FALSE(Radio(index).isChecked()) << index;

  EXPECT_TRUE(Window().close());
  const std::vector<std::string> keys = SavedKeys();
  ASSERT_EQ(keys.size(), 83u);
  // The file had the section "Type" already, so it stays first.
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
            (std::vector<std::string>{"Other=0", "Shooter=0", "Strategy=0"}));
}

TEST_F(StartAndCloseTest, ShowingTheWindowAgainLoadsNothing) {
  Open();
  Window().hide();
  WriteSettings("[Playernames]\n1=Late\n");
  Window().show();
  EXPECT_EQ(Edit(1).text(), "Kim");
}

TEST_F(StartAndCloseTest, EditsInTheControlsAreWhatTheCloseSaves) {
  Open();
  Edit(2).clear();
  QTest::keyClicks(&Edit(2), "Bea");
  QTest::mouseClick(&CheckBox(12), Qt::LeftButton);
  ScrollBar(35).setValue(3);
  QTest::mouseClick(&Radio(0), Qt::LeftButton);
  EXPECT_TRUE(Window().close());
  const std::vector<std::string> keys = SavedKeys();
  ASSERT_EQ(keys.size(), 83u);
  EXPECT_EQ(keys[34], "35=3");
  EXPECT_EQ(keys[48 + 11], "12=1");
  EXPECT_EQ(keys[64 + 1], "2=Bea");
  EXPECT_EQ(keys[80], "Other=1");
  EXPECT_EQ(keys[81], "Shooter=0");
}

TEST_F(StartAndCloseTest, AFailedSaveShowsTheErrorAndKeepsTheWindowOpenUntilASaveSucceeds) {
  WriteSettings("[Playernames]\n1=Ann\n");
  Open();
  ASSERT_TRUE(QFile::setPermissions(SettingsPath(),
                                    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  EXPECT_EQ(errors[0].text, WriteError("the file is read-only"));
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"1=Ann"});  // the file as it was

  ASSERT_TRUE(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_TRUE(Window().close());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(SavedKeys().size(), 83u);
  EXPECT_EQ(errors.size(), 1u);
}

// On a full disk the close must not replace the file with a cut one and end
// as if all went well: the save fails, the box says so, the window stays
// open and the file keeps every byte.
TEST_F(StartAndCloseTest, OnAFullDiskTheCloseKeepsTheFileAndTheWindow) {
  const QString folder = QFileInfo(SettingsPath()).path();
  ASSERT_TRUE(QDir().mkpath(folder));
  ScratchMount disk;
  if (!disk.MountTmpfs(folder, 64 * 1024)) {
    GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << disk.Problem() << "); needs root";
  }
  WriteSettings("[Playernames]\n1=Ann\n");
  ASSERT_EQ(ScratchMount::FillLeaving(folder, 0), 0);
  Open();
  Edit(1).clear();
  QTest::keyClicks(&Edit(1), "Bea");

  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, WriteError("No space left on device"));
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"1=Ann"});

  // Room again: the next close saves and ends.
  ASSERT_TRUE(QFile::remove(folder + "/filler"));
  EXPECT_TRUE(Window().close());
  Roster saved;
  LoadSettings(saved, SettingsPath());
  EXPECT_EQ(saved.Name(1), "Bea");
  EXPECT_EQ(errors.size(), 1u);
}

// A settings file the start cannot read: the window says so once, and a
// close ends the program without writing over the file, which the window
// never read. Otherwise every close would fail and only a kill could end it.
TEST_F(StartAndCloseTest, AnUnreadableSettingsFileIsNamedAndTheCloseLeavesIt) {
  std::string large = "[Playernames]\n1=Never read\n[Notes]\nnote=";
  large.resize(static_cast<size_t>(kMaxSettingsFileBytes) + 1, 'n');
  WriteSettings(large);
  Open();
  EXPECT_EQ(Edit(1).text(), "Kim");  // the built-in roster
  ASSERT_TRUE(Eventually([&] { return !errors.empty(); }));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  EXPECT_EQ(errors[0].text.toStdString(),
            QDir::toNativeSeparators(SettingsPath()).toStdString() +
                ": settings file not read (larger than 16 MB); the roster starts from its "
                "defaults. Closing the window leaves that file as it is and does not save the "
                "roster.");
  EXPECT_EQ(StatusText(0), "");  // the status bar is as it always is at the start
  EXPECT_EQ(StatusText(1), "");

  QTest::keyClicks(&Edit(1), "x");
  EXPECT_TRUE(Window().close());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(errors.size(), 1u);
  QFile file(SettingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().toStdString() == large) << "the close wrote over the file";
}

// A file just under the read limit that a longer name would take past it:
// the save is refused as a failed write, so the next start can still read
// the file; with the name shorter again the close saves.
TEST_F(StartAndCloseTest, ASaveThatWouldMakeTheFileTooLargeToReadIsRefused) {
  std::string nearLimit = "[Notes]\nnote=";
  nearLimit.resize(static_cast<size_t>(kMaxSettingsFileBytes) - 2000, 'n');
  nearLimit += "\n";
  WriteSettings(nearLimit);
  Open();
  Edit(1).setText(QString(1000, u'x'));
  Edit(2).setText(QString(1000, u'y'));
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, WriteError("it would be larger than 16 MB, more than is read back"));
  EXPECT_EQ(QFileInfo(SettingsPath()).size(), static_cast<qint64>(nearLimit.size()));

  Edit(2).setText("Bea");
  EXPECT_TRUE(Window().close());
  EXPECT_LE(QFileInfo(SettingsPath()).size(), kMaxSettingsFileBytes);
  Roster saved;
  EXPECT_EQ(LoadSettings(saved, SettingsPath()), std::nullopt);
  EXPECT_EQ(saved.Name(2), "Bea");
}

// The window starts after an in-place save was killed midway, the new
// text cut off at the old one's length: the old text comes back whole.
TEST_F(StartAndCloseTest, AnInPlaceSaveKilledMidwayIsUndoneAtTheStart) {
  WriteSettings("[Playernames]\n1=Ann\n");
  const std::string oldText = "[Playernames]\n1=Ann\n";
  const std::string newText = "[Playernames]\n1=Bea-Longer-Name\n2=Cid\n";
  ASSERT_TRUE(StoreInPlaceSaveRecord(SettingsPath(), oldText, newText));
  WriteSettings(newText.substr(0, oldText.size()));  // "[Playernames]\n1=Bea-Lon"
  Open();
  EXPECT_EQ(Edit(1).text(), "Ann");
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"1=Ann"});
  EXPECT_FALSE(QFileInfo::exists(InPlaceSaveRecordPath(SettingsPath())));
  EXPECT_EQ(StatusText(0), QDir::toNativeSeparators(SettingsPath()) +
                               ": a save was cut off midway; the text from before it was put back");
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(SavedKeys().size(), 83u);
  EXPECT_TRUE(errors.empty());
}

// A close that comes before the window was ever shown finds the settings
// not loaded yet; saving the built-in roster would replace the user's.
TEST_F(StartAndCloseTest, ACloseBeforeTheFirstShowLoadsTheSettingsFirstThenSavesAndCloses) {
  WriteSettings("[Playernames]\n1=Ann\n[Playerstats]\n17=3\n");
  EXPECT_TRUE(Create().close());
  const std::vector<std::string> keys = SavedKeys();
  ASSERT_EQ(keys.size(), 83u);
  // The file's own keys stay first, where they were.
  EXPECT_EQ(keys[0], "1=Ann");
  EXPECT_EQ(keys[16], "17=3");
  EXPECT_TRUE(errors.empty());
}

TEST_F(StartAndCloseTest, ACloseWhileADialogWaitsForAnAnswerBringsTheDialogForwardAndSavesNothing) {
  Open();
  QDialog dialog(&Window());
  dialog.setModal(true);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  Edit(1).setText("Changed");

  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(QFileInfo::exists(SettingsPath()));
  EXPECT_TRUE(errors.empty());

  dialog.accept();
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(SavedKeys()[64], "1=Changed");
}

class RecordedSessionEnd : public SessionEndRequest {
 public:
  explicit RecordedSessionEnd(bool interaction) : interaction_(interaction) {}
  bool AllowsInteraction() override { return interaction_; }
  void Release() override { released = true; }
  void Cancel() override { cancelled = true; }
  bool released = false;
  bool cancelled = false;

 private:
  bool interaction_;
};

TEST_F(StartAndCloseTest, LoggingOffSavesAndRefusesToEndWhenTheSaveFails) {
  WriteSettings("[Playernames]\n1=Ann\n");
  Open();
  ASSERT_TRUE(QFile::setPermissions(SettingsPath(),
                                    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

  RecordedSessionEnd quiet(false);
  Window().SessionEnding(quiet);
  EXPECT_TRUE(quiet.cancelled);
  EXPECT_TRUE(errors.empty()) << "no box when the session allows no interaction";

  RecordedSessionEnd interactive(true);
  Window().SessionEnding(interactive);
  EXPECT_TRUE(interactive.cancelled);
  EXPECT_TRUE(interactive.released);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, WriteError("the file is read-only"));
  EXPECT_EQ(SavedKeys(), std::vector<std::string>{"1=Ann"});

  ASSERT_TRUE(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner));
  RecordedSessionEnd allowed(true);
  Window().SessionEnding(allowed);
  EXPECT_FALSE(allowed.cancelled);
  EXPECT_EQ(SavedKeys().size(), 83u);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace parivo::testing
