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

// The control ids of the templates, by dialog. A dialog's answer is the id
// of the button that closed it.
namespace ctl {

// The OK and Cancel buttons of most dialogs.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

namespace file_kind {
inline constexpr int kGroup = 1033;
inline constexpr int kContourOnly = 1000;
inline constexpr int kAllPoints = 1001;
inline constexpr int kAxes = 1002;
inline constexpr int kActivate = 1003;
inline constexpr int kCirclesAtIntersections = 1006;
inline constexpr int kCirclesAtNodes = 1007;
}  // namespace file_kind

namespace interior {
inline constexpr int kGroup = 1033;
inline constexpr int kByLinking = 1000;
inline constexpr int kAtCentre = 1001;
inline constexpr int kSlowStart = 1002;
inline constexpr int kActivate = 1051;
inline constexpr int kBack = 2;
}  // namespace interior

namespace y_scale {
inline constexpr int kGroup = 1033;
inline constexpr int kLabel = 1035;
inline constexpr int kFactor = 1004;
inline constexpr int kUnit = 1034;
inline constexpr int kRange = 1036;
inline constexpr int kOk = 2;
}  // namespace y_scale

namespace initial_grid {
inline constexpr int kGroup = 1033;
inline constexpr int kCalculate = 1;
inline constexpr int kModifyYScale = 1003;
}  // namespace initial_grid

namespace circles {
inline constexpr int kGroup = 1033;
inline constexpr int kAtIntersections = 1002;
inline constexpr int kAtNodes = 1006;
}  // namespace circles

namespace language {
inline constexpr int kGroup = 1033;
inline constexpr int kEnglish = 1000;
inline constexpr int kPortuguese = 1001;
}  // namespace language

namespace colors {
inline constexpr int kGroup = 1033;
inline constexpr int kBlack = 1000;
inline constexpr int kRed = 1001;
inline constexpr int kMagenta = 1047;
inline constexpr int kGreen = 1048;
inline constexpr int kBlue = 1049;
}  // namespace colors

// The check boxes of the attraction choice and the edit boxes of its
// parameters are listed with their texts (choiceBoxes, parameterFields).
namespace attraction {
inline constexpr int kGeneralGroup = 1033;
inline constexpr int kQsiLinesGroup = 1035;
inline constexpr int kEtaLinesGroup = 1034;
inline constexpr int kQsiPointsGroup = 1036;
inline constexpr int kEtaPointsGroup = 1037;
inline constexpr int kBack = 1003;
}  // namespace attraction

namespace legend {
inline constexpr int kGroup = 1033;
inline constexpr int kLabel = 1035;
inline constexpr int kText = 1004;
}  // namespace legend

namespace dimension {
inline constexpr int kTitle = 1033;
inline constexpr int kGroup = 1035;
inline constexpr int kEtaLabel = 1034;
inline constexpr int kEta = 1004;
inline constexpr int kQsiLabel = 1036;
inline constexpr int kQsi = 1005;
}  // namespace dimension

namespace refinement {
inline constexpr int kGroup = 1033;
inline constexpr int kNote = 1035;
inline constexpr int kMaxima = 1034;
inline constexpr int kNone = 1050;
inline constexpr int kEta = 1000;
inline constexpr int kQsi = 1001;
}  // namespace refinement

namespace coordinates {
inline constexpr int kGroup = 1033;
inline constexpr int kIntersections = 1000;
inline constexpr int kNodes = 1001;
}  // namespace coordinates

}  // namespace ctl

const std::vector<plat::DialogTemplate>& dialogTemplates();
const plat::DialogTemplate& dialogTemplate(int id);

// The label beside an edit box of the attraction parameters dialog.
constexpr int parameterLabelId(int editId) { return editId + 1000; }

}  // namespace tramora
