// The error box: its text, and that an error escaping an event reaches it
// and the program goes on.
#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

#include "core/error.h"
#include "window_fixture.h"

namespace parivo::testing {
namespace {

// Checks the text rule of the error box on its own, then the path an exception takes to the box.
// The first test feeds messages straight to ErrorBoxText. The others throw, from a handler or from
// an object's event(), and read the resulting caption and text from the fixture's errors list, in
// the order thrown.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  struct Case {
    QString message;
    QString shown;
  };
  const Case cases[] = {
      {"Select a rating category first", "Select a rating category first."},
      {"nach pvsetup.ini kann nicht geschrieben werden",
       "nach pvsetup.ini kann nicht geschrieben werden."},
      {"Ends in a full stop.", "Ends in a full stop."},
      {"Ends in a bang!", "Ends in a bang!"},       // '!' sorts before '.'
      {"Ends in a dash -", "Ends in a dash -"},     // so does '-'
      {"Ends in a slash /", "Ends in a slash /."},  // '/' sorts right after it
      {"Ends in 7", "Ends in 7."},
      {QString::fromUtf8("mißlungen"), QString::fromUtf8("mißlungen.")},
      {QString::fromUtf8("Straße ß"), QString::fromUtf8("Straße ß.")},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message.toStdString();
}

class ErrorBoxTest : public WindowTest {};

TEST_F(ErrorBoxTest, AHandlerErrorIsShownWithTheTitleAsCaption) {
  RunHandler([] { throw Error("Datei /x/y.txt kann nicht erstellt werden"); });
  RunHandler([] { throw std::logic_error("unexpected"); });
  // An int has no what() to show, so the test asks only for some text.
  RunHandler([] { throw 42; });
  // Stops the test here if a box is missing, since the lines below index errors[0] to errors[2].
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  EXPECT_EQ(errors[0].text, "Datei /x/y.txt kann nicht erstellt werden.");
  EXPECT_EQ(errors[1].text, "unexpected.");
  EXPECT_FALSE(errors[2].text.isEmpty());
}

// Throws from its event handler, as a faulty handler would.
class ThrowingObject : public QObject {
 public:
  bool event(QEvent* event) override {
    // Only User events throw; the rest keep QObject's normal handling.
    if (event->type() == QEvent::User) throw Error("Handler failed");
    return QObject::event(event);
  }
};

TEST_F(ErrorBoxTest, AnErrorEscapingAnEventIsCaughtAtTheEventLoopWhichGoesOn) {
  ThrowingObject object;
  QEvent first(QEvent::User);
  // sendEvent delivers at once, so the first error is recorded before this returns; the false
  // shows that the exception did not reach the caller.
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
  // The event queue takes ownership of a posted event and deletes it, hence new here and a stack
  // object above.
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].caption, "Parivo");
  EXPECT_EQ(errors[0].text, "Handler failed.");
  EXPECT_EQ(errors[1].text, "Handler failed.");
}

}  // namespace
}  // namespace parivo::testing
