/*
 * Holds the grid generator's dialogs as data: each template gives a dialog id, caption, width,
 * height and a list of controls, each with an id, kind, text, position and size. `dialogTemplates`
 * builds the table once, on its first call, and keeps it for the rest of the run; `dialogTemplate`
 * finds one entry by id and throws when it is missing. Most templates are written out by hand. The
 * attraction-parameters dialog is laid out by a loop instead, with one label and one edit box for
 * each entry of `parameterFields()`. Callers such as `LEGENDA` build a `plat::Dialog` from the
 * template they fetch by id.
 */
#include "grid/resources/dialogs.h"

#include <stdexcept>
#include <string>

#include "grid/core/attraction_dialogs.h"

namespace tramora {

using plat::ControlKind;

namespace {

// Dialog 109: the label and edit box of every parameter, placed by element:
// the lines of each family in a group of two rows, the points in a group of
// four rows, the fields of one element side by side.
plat::DialogTemplate attractionParametersTemplate() {
    // Fields in order: dialog id, caption, width, height, controls. Each control below is id,
    // kind, text, x, y, width, height.
    plat::DialogTemplate t{kDialogAttractionParameters, "Attraction of lines: Parameters", 900, 604, {}};
    auto& c = t.controls;
    // Spans the dialog's width with a 12-pixel margin on each side (12 + 876 + 12 = 900).
    c.push_back({ctl::attraction::kGeneralGroup, ControlKind::GroupBox, "Parameters for grid with:", 12, 8, 876, 34});
    struct Group {
        int id, top, rows;
    };
    // Each group is 28 + 30 × rows high: 88 for two rows, 148 for four. With the chosen tops this
    // leaves 8 pixels between groups (50 + 88 = 138, next at 146; 242 + 148 = 390, next at 398).
    // The last group ends at 546, above the buttons at 562.
    const Group groups[] = {{ctl::attraction::kQsiLinesGroup, 50, 2},
                            {ctl::attraction::kEtaLinesGroup, 146, 2},
                            {ctl::attraction::kQsiPointsGroup, 242, 4},
                            {ctl::attraction::kEtaPointsGroup, 398, 4}};
    for (const Group& g : groups)
        c.push_back({g.id, ControlKind::GroupBox, "", 12, g.top, 876, 28 + 30 * g.rows});
    // The column counts the fields of one element, starting at 0. It goes back to 0 whenever the
    // element changes, so fields of one element share a row only if `parameterFields()` lists them
    // next to each other.
    int previousElement = -1, column = 0;
    for (const ParameterField& f : parameterFields()) {
        column = f.element == previousElement ? column + 1 : 0;
        previousElement = f.element;
        // The chained `<=` tests assume the element values are ordered: qsi lines, then eta lines,
        // then qsi points, then eta points. An element out of that order would land in the wrong
        // group.
        const Group& g = f.element <= kQsiLine2 ? groups[0]
                         : f.element <= kEtaLine2 ? groups[1]
                         : f.element <= kQsiPoint4 ? groups[2]
                                                   : groups[3];
        // For a line element the row is `element % 2`, so the two lines of a family take different
        // rows only when their values differ in parity. For a point, the row is its offset from
        // the first point of its family, which gives 0 to 3 for the four rows of a points group.
        const int row = f.element <= kEtaLine2 ? f.element % 2
                        : f.element <= kQsiPoint4 ? f.element - kQsiPoint1
                                                  : f.element - kEtaPoint1;
        // Columns are 215 pixels apart. Worked example: the third field (column 2) of an element
        // in row 1 of the group at 242 gives x = 30 + 430 = 460 and y = 242 + 24 + 30 = 296. Its
        // label then sits at (460, 298) and its edit box at (552, 296).
        const int x = 30 + 215 * column, y = g.top + 24 + 30 * row;
        // The label is 2 pixels lower than the edit box, to centre its 22-pixel height on the
        // box's 24. Its id is the edit box's id plus 1000, so every label id follows from its edit
        // box.
        c.push_back({parameterLabelId(f.id), ControlKind::Static, f.label, x, y + 2, 90, 22});
        // The edit box starts 92 pixels to the right of its label's left edge, so one column spans
        // 192 pixels and leaves 23 before the next column.
        c.push_back({f.id, ControlKind::Edit, "", x + 92, y, 100, 24});
    }
    // The bottom buttons are placed right to left with 8-pixel gaps, and OK ends at 888, in line
    // with the groups' right edge. The answer from Back is 1003, which differs from both `kOk` and
    // `kCancel`.
    c.push_back({ctl::attraction::kBack, ControlKind::PushButton, "<=  &Back", 588, 562, 100, 28});
    c.push_back({ctl::kCancel, ControlKind::PushButton, "&Cancel", 696, 562, 92, 28});
    c.push_back({ctl::kOk, ControlKind::DefaultButton, "&OK", 796, 562, 92, 28});
    return t;
}

}  // namespace

// Many templates share control ids such as 1033 for the group box. Ids need to be unique only
// within one template.
const std::vector<plat::DialogTemplate>& dialogTemplates() {
    // A function-local static: it is built on the first call, and the language makes that first
    // build happen only once even across threads. `attractionParametersTemplate`, and so
    // `parameterFields()`, runs at that moment. The entries are not in id order. In the
    // initial-grid template, Calculate has id 1, the same as `ctl::kOk`, so closing that dialog
    // with it gives the same answer as an OK button.
    static const std::vector<plat::DialogTemplate> table = {
        {kDialogFileKind,
         "Information",
         470,
         268,
         {
             {ctl::file_kind::kGroup, ControlKind::GroupBox, "Dataset with...", 12, 8, 330, 86},
             {ctl::file_kind::kContourOnly, ControlKind::RadioGroupStart, "O&nly points of the contours", 26, 30, 300,
              24},
             {ctl::file_kind::kAllPoints, ControlKind::Radio, "All the points of the &grid", 26, 60, 300, 24},
             {ctl::file_kind::kActivate, ControlKind::PushButton, "<=  &Activate", 352, 56, 106, 28},
             {ctl::file_kind::kAxes, ControlKind::CheckBox, "&Include system of cartesian axes", 26, 108, 420, 24},
             {ctl::file_kind::kCirclesAtIntersections, ControlKind::CheckBox,
              "&Represent intersection of lines through circles", 26, 138, 420, 24},
             {ctl::file_kind::kCirclesAtNodes, ControlKind::CheckBox, "Represent &nodes through circles", 26, 168, 420,
              24},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 266, 226, 92, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 366, 226, 92, 28},
         }},
        {kDialogInterior,
         "Information",
         560,
         210,
         {
             {ctl::interior::kGroup, ControlKind::GroupBox, "Internal points", 12, 8, 420, 86},
             {ctl::interior::kByLinking, ControlKind::RadioGroupStart,
              "Ob&tain internal points by linking the external points", 26, 30, 400, 24},
             {ctl::interior::kAtCentre, ControlKind::Radio, "&Do the coincident internal points in the center", 26, 60,
              400, 24},
             {ctl::interior::kActivate, ControlKind::PushButton, "<=  &Activate", 442, 56, 106, 28},
             {ctl::interior::kSlowStart, ControlKind::CheckBox, "&Execute the first 32 iterations slowly", 26, 110, 420,
              24},
             {ctl::interior::kBack, ControlKind::PushButton, "<=   &Back", 346, 168, 100, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 456, 168, 92, 28},
         }},
        {kDialogYScale,
         "Attention",
         380,
         150,
         {
             {ctl::y_scale::kGroup, ControlKind::GroupBox, "Y Scale", 12, 8, 356, 96},
             {ctl::y_scale::kLabel, ControlKind::Static, "Y Scale =", 26, 36, 90, 22},
             {ctl::y_scale::kFactor, ControlKind::Edit, "", 120, 34, 100, 24},
             {ctl::y_scale::kUnit, ControlKind::Static, "x Y0 Scale", 228, 36, 120, 22},
             {ctl::y_scale::kRange, ControlKind::Static, "The factor must be among 0.5 and 2.0", 26, 70, 330, 22},
             {ctl::y_scale::kOk, ControlKind::DefaultButton, "&OK", 292, 114, 76, 28},
         }},
        {kDialogInitialGrid,
         "Initial Grid",
         420,
         150,
         {
             {ctl::initial_grid::kGroup, ControlKind::GroupBox, "The selected grid is drawn on the screen", 12, 8, 396,
              130},
             {ctl::initial_grid::kCalculate, ControlKind::DefaultButton, "C&alculate the coordinates", 30, 36, 250, 28},
             {ctl::initial_grid::kModifyYScale, ControlKind::PushButton, "&Modify the Y scale", 30, 72, 250, 28},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 300, 36, 90, 28},
         }},
        {kDialogCircles,
         "Grid",
         440,
         150,
         {
             {ctl::circles::kGroup, ControlKind::GroupBox, "Intersections of lines and nodes", 12, 8, 416, 90},
             {ctl::circles::kAtIntersections, ControlKind::CheckBox, "&Represent intersections of lines by circles", 26,
              32, 390, 24},
             {ctl::circles::kAtNodes, ControlKind::CheckBox, "Represent &nodes through circles", 26, 62, 390, 24},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 256, 110, 80, 28},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 348, 110, 80, 28},
         }},
        {kDialogLanguage,
         "Language",
         290,
         122,
         {
             {ctl::language::kGroup, ControlKind::GroupBox, "Choose of the language", 12, 10, 180, 100},
             {ctl::language::kEnglish, ControlKind::RadioGroupStart, "English", 28, 38, 150, 22},
             {ctl::language::kPortuguese, ControlKind::Radio, "Português", 28, 70, 150, 22},
             {ctl::kOk, ControlKind::DefaultButton, "OK", 204, 18, 76, 28},
         }},
        {kDialogColors,
         "Colors",
         300,
         200,
         {
             {ctl::colors::kGroup, ControlKind::GroupBox, "Grid: choose the color", 12, 10, 190, 180},
             {ctl::colors::kBlack, ControlKind::RadioGroupStart, "Black", 28, 36, 160, 22},
             {ctl::colors::kRed, ControlKind::Radio, "Red", 28, 66, 160, 22},
             {ctl::colors::kMagenta, ControlKind::Radio, "Magenta", 28, 96, 160, 22},
             {ctl::colors::kGreen, ControlKind::Radio, "Green", 28, 126, 160, 22},
             {ctl::colors::kBlue, ControlKind::Radio, "Blue", 28, 156, 160, 22},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
         }},
        {kDialogAttractionChoice,
         "Attraction of lines",
         580,
         364,
         {
             {ctl::attraction::kGeneralGroup, ControlKind::GroupBox, "General settings", 12, 8, 556, 304},
             {ctl::attraction::kQsiLinesGroup, ControlKind::GroupBox, "Attraction of the vertical lines by:", 24, 32,
              262, 92},
             {1002, ControlKind::CheckBox, "One line: qsi", 38, 58, 230, 24},
             {1006, ControlKind::CheckBox, "Two lines: qsi", 38, 88, 230, 24},
             {ctl::attraction::kEtaLinesGroup, ControlKind::GroupBox, "Attraction of the horizontal lines by:", 294, 32,
              262, 92},
             {1007, ControlKind::CheckBox, "One line: eta", 308, 58, 230, 24},
             {1008, ControlKind::CheckBox, "Two lines: eta", 308, 88, 230, 24},
             {ctl::attraction::kQsiPointsGroup, ControlKind::GroupBox, "Attraction of the vertical lines by:", 24, 134,
              262, 166},
             {1009, ControlKind::CheckBox, "One point", 38, 160, 230, 24},
             {1010, ControlKind::CheckBox, "Two points", 38, 192, 230, 24},
             {1038, ControlKind::CheckBox, "Three points", 38, 224, 230, 24},
             {1039, ControlKind::CheckBox, "Four points", 38, 256, 230, 24},
             {ctl::attraction::kEtaPointsGroup, ControlKind::GroupBox, "Attraction of the horizontal lines by:", 294,
              134, 262, 166},
             {1011, ControlKind::CheckBox, "One point", 308, 160, 230, 24},
             {1012, ControlKind::CheckBox, "Two points", 308, 192, 230, 24},
             {1040, ControlKind::CheckBox, "Three points", 308, 224, 230, 24},
             {1041, ControlKind::CheckBox, "Four points", 308, 256, 230, 24},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 376, 324, 92, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 476, 324, 92, 28},
         }},
        attractionParametersTemplate(),
        {kDialogLegend,
         "Legend",
         580,
         150,
         {
             {ctl::legend::kGroup, ControlKind::GroupBox, "Legend for the grid", 12, 8, 556, 82},
             {ctl::legend::kLabel, ControlKind::Static, "Text:", 26, 42, 70, 22},
             {ctl::legend::kText, ControlKind::Edit, "", 100, 40, 452, 24},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 376, 108, 92, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 476, 108, 92, 28},
         }},
        {kDialogDimension,
         "Dimension",
         440,
         222,
         {
             {ctl::dimension::kTitle, ControlKind::Static, "", 12, 8, 416, 22},
             {ctl::dimension::kGroup, ControlKind::GroupBox, "Digitize grid contour with...", 12, 34, 416, 118},
             {ctl::dimension::kEtaLabel, ControlKind::Static, "Number of horizontal lines (eta):", 26, 64, 290, 22},
             {ctl::dimension::kEta, ControlKind::Edit, "", 322, 62, 90, 24},
             {ctl::dimension::kQsiLabel, ControlKind::Static, "Number of vertical lines (qsi):", 26, 104, 290, 22},
             {ctl::dimension::kQsi, ControlKind::Edit, "", 322, 102, 90, 24},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 234, 176, 92, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 336, 176, 92, 28},
         }},
        {kDialogRefinement,
         "Refinement",
         440,
         250,
         {
             {ctl::refinement::kGroup, ControlKind::GroupBox, "Maximum refinement: eta=500  qsi=500", 12, 8, 416, 190},
             {ctl::refinement::kNote, ControlKind::Static, "   The values \"maxima\" are just references.", 26, 34, 390,
              22},
             {ctl::refinement::kMaxima, ControlKind::Static, " Generally, the maxima are smaller than 500.", 26, 88,
              390, 22},
             // The three radios form one group.
             {ctl::refinement::kNone, ControlKind::RadioGroupStart, "", 26, 60, 390, 22},
             {ctl::refinement::kEta, ControlKind::Radio, "Refine &horizontal lines (eta)", 26, 124, 390, 24},
             {ctl::refinement::kQsi, ControlKind::Radio, "Refine &vertical lines (qsi)", 26, 158, 390, 24},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 234, 210, 92, 28},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 336, 210, 92, 28},
         }},
        {kDialogCoordinates,
         "Coordinates",
         340,
         150,
         {
             {ctl::coordinates::kGroup, ControlKind::GroupBox, "Show coordinates of...", 12, 8, 220, 100},
             {ctl::coordinates::kIntersections, ControlKind::RadioGroupStart, "&Intersection of lines", 26, 36, 200,
              24},
             {ctl::coordinates::kNodes, ControlKind::Radio, "&Nodes", 26, 70, 200, 24},
             {ctl::kOk, ControlKind::DefaultButton, "&OK", 244, 16, 84, 28},
             {ctl::kCancel, ControlKind::PushButton, "&Cancel", 244, 52, 84, 28},
         }},
    };
    // The table lives until the program ends, so references into it, including the ones
    // `dialogTemplate` returns, stay valid.
    return table;
}

const plat::DialogTemplate& dialogTemplate(int id) {
    // The lookup goes through `dialogTemplates()`, so the first lookup also builds the table.
    const plat::DialogTemplate* t = plat::findTemplate(dialogTemplates(), id);
    // An id with no entry (108, for example, is not in the table) is treated as a programming
    // error, not as a runtime condition. The exception's message is "no dialog template 108".
    if (!t)
        throw std::logic_error("no dialog template " + std::to_string(id));
    // This returns the template held in the table, not a copy, so a caller that needs to change a
    // dialog builds its own `plat::Dialog` from it.
    return *t;
}

}  // namespace tramora
