// The texts a dialog's controls get in the run's language, over the
// template's own: its title, options and buttons. Texts built from values
// (the adjustment's mark, the xy Data point count) and the hosted xy Data's
// "&OK" are set where the dialog runs.
#pragma once

#include <span>

#include "digitizer/core/texts.h"
#include "platform/dialog.h"

namespace quelvo {

struct ControlText {
    int control;
    Msg text;
};

// The fixed texts of a dialog, by control; none for an unknown dialog.
std::span<const ControlText> fixedTexts(int dialogId);

// Gives the dialog's controls their fixed texts in the language.
void setFixedTexts(plat::Dialog& dlg, int dialogId, int language);

}  // namespace quelvo
