// Return in Parivo's dialogs: it presses the button that has the focus and
// nothing else, since no button of theirs is a default that Return could
// press unseen.
#pragma once

class QKeyEvent;
class QWidget;

namespace parivo {

// Handles Return and Enter for a dialog's keyPressEvent: clicks the
// focused, enabled push button and takes the key. False for other keys,
// which the dialog passes on as usual.
bool PressFocusedButtonOnReturn(QWidget* focused, QKeyEvent* event);

}  // namespace parivo
