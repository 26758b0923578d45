// Saving a pane through the shared save dialog.
#include <QFileInfo>

#include "window_fixture.h"

namespace parivo::testing {
namespace {

// Saves panes to files with a scripted save dialog in place of a real one. A test queues its
// answers with Answer() or Cancel() before it clicks a save button, then checks the written bytes,
// the choices the dialog was offered, or the error boxes collected. Paths come from PathOf(),
// inside a temporary folder that belongs to the one test.
class SaveReportTest : public WindowTest {
 protected:
  // The base fixture is set up first. A failed assertion here keeps the test body from running
  // without a usable folder.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }
  QString PathOf(const QString& name) const { return folder_.filePath(name); }
  // A file that cannot be opened reads as empty, so a check that some text is absent needs one
  // beside it that other text is present.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The filter is an index into ReportFilters(): 0 is plain text, 1 is ASCII text and 2 is binary.
  void Answer(const QString& path, int filter) {
    saveDialog->answers.push_back({path, ReportFilters()[filter]});
  }
  void Cancel() { saveDialog->answers.push_back({}); }

 private:
  QTemporaryDir folder_;
};

TEST_F(SaveReportTest, EveryFileTypeGetsTheSameRtfBytesOfThePane) {
  Open();
  const QString txt = PathOf("equal.txt"), asc = PathOf("equal.asc"), bin = PathOf("equal.bin");
  Answer(txt, 0);
  Answer(asc, 1);
  Answer(bin, 2);
  // The clicks take the queued answers in order: txt, asc, bin.
  for (int i = 0; i < 3; ++i) Click("BitBtn2");

  const QByteArray saved = Read(txt);
  EXPECT_TRUE(saved.startsWith("{\\rtf1")) << saved.left(40).toStdString();
  EXPECT_TRUE(saved.contains("EQUAL Teams"));
  // "EQUAL Teams" is also part of "SEMI-EQUAL Teams", so only this line proves that the right pane
  // was saved.
  EXPECT_FALSE(saved.contains("SEMI-EQUAL"));
  EXPECT_EQ(Read(asc), saved);
  EXPECT_EQ(Read(bin), saved);
  EXPECT_TRUE(errors.empty());
}

// BitBtn1 saves the SEMI-EQUAL pane, while BitBtn2 saves the EQUAL one in the other tests.
TEST_F(SaveReportTest, TheButtonsSaveTheirPanesCrosswise) {
  Open();
  Answer(PathOf("semi.txt"), 0);
  Click("BitBtn1");
  const QByteArray saved = Read(PathOf("semi.txt"));
  EXPECT_TRUE(saved.contains("SEMI-EQUAL Teams"));
}

TEST_F(SaveReportTest, TheLastChoiceIsOfferedNextFromEitherButtonAndACancelKeepsIt) {
  Open();
  const QString path = PathOf("report.bin");
  Answer(path, 2);
  Cancel();
  Cancel();
  Click("BitBtn2");
  Click("BitBtn1");
  Click("BitBtn2");

  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(saveDialog->offers.size(), 3u);
  EXPECT_EQ(saveDialog->offers[0], (SaveChoice{QString(), "Plain Text (*.txt)"}));
  EXPECT_EQ(saveDialog->offers[1], (SaveChoice{path, "Binary (*.bin)"}));
  EXPECT_EQ(saveDialog->offers[2], (SaveChoice{path, "Binary (*.bin)"}));
  EXPECT_TRUE(Read(path).contains("EQUAL Teams"));  // the cancels wrote nothing over it
  EXPECT_FALSE(Read(path).contains("SEMI-EQUAL Teams"));
}

TEST_F(SaveReportTest, AnExistingFileIsReplaced) {
  Open();
  const QString path = PathOf("old.txt");
  {
    // The inner block closes the old file, and so flushes it, before the save replaces it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // If the save did not truncate the file, any of these bytes beyond the end of the report would
    // remain.
    old.write(QByteArray(100000, 'x'));
  }
  Answer(path, 0);
  Click("BitBtn2");
  const QByteArray saved = Read(path);
  EXPECT_TRUE(saved.startsWith("{\\rtf1"));
  // Looks for a run of eleven, since a single x may well occur in a report.
  EXPECT_FALSE(saved.contains('x' + QByteArray(10, 'x')));
}

TEST_F(SaveReportTest, TextTypedIntoThePaneIsSavedWithTheRest) {
  Open();
  QPlainTextEdit& memo = Memo(1);
  memo.setFocus();
  memo.moveCursor(QTextCursor::End);
  QTest::keyClicks(&memo, "typed {by} hand");
  Answer(PathOf("typed.txt"), 0);
  Click("BitBtn2");
  const QByteArray saved = Read(PathOf("typed.txt"));
  const qsizetype title = saved.indexOf("EQUAL Teams");
  // Braces mark groups in RTF, so typed ones must be saved with a backslash before them.
  const qsizetype typed = saved.indexOf("typed \\{by\\} hand");
  // indexOf() gives -1 for missing text. Without this check, a lost title would still let the
  // order check below pass.
  EXPECT_GE(title, 0);
  EXPECT_GT(typed, title);
}

TEST_F(SaveReportTest, AFolderThatDoesNotExistGivesTheErrorBoxAndNoFile) {
  Open();
  // The folder "missing" is never created, so the file cannot be created either.
  const QString path = PathOf("missing/report.txt");
  Answer(path, 1);
  Click("BitBtn1");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  // The box names why after the message's own words.
  EXPECT_TRUE(
      errors[0].text.startsWith("Datei " + path + " kann nicht erstellt werden (no new file"))
      << errors[0].text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));
  // The choice is remembered all the same.
  Click("BitBtn1");
  EXPECT_EQ(saveDialog->offers.back(), (SaveChoice{path, "ASCII Text (*.asc)"}));
}

#ifdef Q_OS_WIN
// A path as the Windows save dialog gives it: a drive letter, backslashes and
// a name outside the ANSI code page. The file lands there, and an error names
// the path as it was given.
TEST_F(SaveReportTest, TakesWindowsPathsAsTheDialogGivesThem) {
  Open();
  const QString name = QString::fromUtf8("Łódź 東京.rtf");
  const QString path = QDir::toNativeSeparators(PathOf(name));
  // Makes sure the path really has the form under test, a drive letter followed by a colon and a
  // backslash.
  ASSERT_TRUE(path.size() > 3 && path[0].isLetter() && path.mid(1, 2) == ":\\")
      << path.toStdString();
  Answer(path, 0);
  Click("BitBtn2");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(Read(PathOf(name)).startsWith("{\\rtf1"));

  const QString missing = QDir::toNativeSeparators(PathOf("missing/report.rtf"));
  Answer(missing, 0);
  Click("BitBtn2");
  ASSERT_EQ(errors.size(), 1u);
  // The comparison ends at the bracket, so the wording of the reason is left open.
  EXPECT_TRUE(errors[0].text.startsWith("Datei " + missing + " kann nicht erstellt werden ("))
      << errors[0].text.toStdString();
}
#endif

}  // namespace
}  // namespace parivo::testing
