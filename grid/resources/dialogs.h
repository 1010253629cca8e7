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
    kDialogAttractionChoice = 107,
    kDialogAttractionParameters = 109,
    kDialogLegend = 110,
    kDialogCircles = 111,
    kDialogDimension = 112,
    kDialogLanguage = 113,
    kDialogColors = 114,
    kDialogRefinement = 115,
    kDialogCoordinates = 117,
};

const std::vector<plat::DialogTemplate>& dialogTemplates();
const plat::DialogTemplate& dialogTemplate(int id);

// The label beside an edit box of the attraction parameters dialog.
constexpr int parameterLabelId(int editId) { return editId + 1000; }

}  // namespace tramora
