// The grid generator's dialog templates, kept as data.
#pragma once

#include <vector>

#include "platform/dialog.h"

namespace tramora {

enum DialogId : int {
    kDialogFileKind = 101,
    kDialogInterior = 102,
    kDialogYScale = 103,
    kDialogInitialGrid = 104,
    kDialogCircles = 111,
    kDialogLanguage = 113,
    kDialogColors = 114,
};

const std::vector<plat::DialogTemplate>& dialogTemplates();
const plat::DialogTemplate& dialogTemplate(int id);

}  // namespace tramora
