// Shows a Dialog as a modal window of widgets built from its template.
#pragma once

#include "platform/dialog.h"

class QWidget;

namespace plat {

// Runs `dlg` modally over `parent` on the GUI thread and returns the number
// of the button that closed it (2 for the close box and Escape). An
// exception thrown by a button callback closes the window and reaches the
// caller.
int runDialogWindow(Dialog& dlg, QWidget* parent);

}  // namespace plat
