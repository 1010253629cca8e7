// The digitizer's dialog templates, kept as data.
#pragma once

#include <vector>

#include "digitizer/resources/digitizing_dialogs.h"
#include "platform/dialog.h"

namespace quelvo {

enum DialogId : int {
    kDialogColor = 103,
    kDialogLanguage = 104,
};

const std::vector<plat::DialogTemplate>& dialogTemplates();
const plat::DialogTemplate& dialogTemplate(int id);

}  // namespace quelvo
