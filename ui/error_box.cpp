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

// An exception that is not one of ours has no message meant for the user;
// its text is still the best description there is.
QString MessageOf(const std::exception& error) { return QString::fromUtf8(error.what()); }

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

void ShowError(std::string_view utf8Message) {
  ShowError(QString::fromUtf8(utf8Message.data(), static_cast<qsizetype>(utf8Message.size())));
}

void SetErrorBoxHook(ErrorBoxHook hook) { Hook() = std::move(hook); }

void RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(MessageOf(error));
  } catch (...) {
    ShowError(QStringLiteral("Unknown error"));
  }
}

}  // namespace parivo
