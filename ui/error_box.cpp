#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace parivo {
namespace {

ErrorBoxHook& Hook() {
  static ErrorBoxHook hook;
  return hook;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowError(const QString& message) {
  const QString text = ErrorBoxText(message);
  if (Hook()) {
    Hook()(kApplicationTitle, text);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), kApplicationTitle, text, QMessageBox::Ok);
}

void ShowWarning(const QString& message) {
  const QString text = ErrorBoxText(message);
  if (Hook()) {
    Hook()(kApplicationTitle, text);
    return;
  }
  QMessageBox::warning(QApplication::activeWindow(), kApplicationTitle, text, QMessageBox::Ok);
}

void SetErrorBoxHook(ErrorBoxHook hook) { Hook() = std::move(hook); }

// An exception that is not one of ours has no message meant for the user;
// its text is still the best description there is.
void ShowCurrentError() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("Unknown error"));
  }
}

}  // namespace parivo
