// The error box: how a failure that escapes an event handler reaches the
// user, and the hook tests use to read it instead of a modal dialog.
#pragma once

#include <QString>

#include <functional>

namespace parivo {

// The application title; also the caption of every error box.
inline const QString kApplicationTitle = QStringLiteral("Parivo");

// The message as the box shows it: a full stop is appended when the last
// character sorts after the full stop itself.
QString ErrorBoxText(const QString& message);

// Shows the message in a modal critical box captioned "Parivo" with one OK
// button, or hands it to the hook when one is set.
void ShowError(const QString& message);

// Shows the message in a modal warning box captioned "Parivo" with one OK
// button, or hands it to the hook when one is set: something the user
// should know that stops nothing.
void ShowWarning(const QString& message);

// Replaces the modal boxes of ShowError and ShowWarning; an empty hook
// brings them back.
using ErrorBoxHook = std::function<void(const QString& caption, const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// Shows the exception being handled in the error box. Call only from a
// catch block.
void ShowCurrentError() noexcept;

// Runs an event handler. An exception that escapes it is shown in the error
// box and goes no further, so the program carries on with the next event.
// A template, because every event the application delivers passes here.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentError();
  }
}

}  // namespace parivo
