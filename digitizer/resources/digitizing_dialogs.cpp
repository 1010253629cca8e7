/*
 * Keeps the templates of the digitizing dialogs as one table. Each entry gives the dialog's id,
 * title, width and height, and its controls, each with id, kind, default text and x, y, width and
 * height. The ids are those of ctl in the header, and a dialog's answer is the id of the button
 * that closed it. The texts here are the English defaults; for the controls listed among the fixed
 * texts, setFixedTexts writes the run's language over them.
 */
#include "digitizer/resources/digitizing_dialogs.h"

namespace quelvo {

using plat::ControlKind;

// Returns the table built on the first call. dialogTemplate searches it only after the frame's own
// templates, so an id here is reached only if dialogs.h does not use it too.
const std::vector<plat::DialogTemplate>& digitizingDialogTemplates() {
    // Control ids are per dialog and must match ctl. In the axis dialogs, 1000 and 1001 are the
    // min and max edits and 1002 is the log box; the Xmin and Ymin dialogs keep only 1000. In
    // Check, the edits 1000, 1001, 1009 and 1010 are Xmin, Xmax, Ymin and Ymax, the order of
    // check::kLimits, while 1010 is a label in the axis dialogs. xy Pages is xy Data plus 1014
    // (<<, previous page) and 1013 (>>, next page). In Pixel, 1013 to 1016 move right, left, up
    // and down, and Close has id 2, the Cancel id.
    static const std::vector<plat::DialogTemplate> table = {
        {kDialogXAxis, "X Axis", 300, 150,
         {
             {1007, ControlKind::GroupBox, "Scale: limit values", 12, 10, 190, 130},
             {1010, ControlKind::Static, "Xmin =", 24, 38, 56, 22},
             {1000, ControlKind::Edit, "", 82, 36, 110, 24},
             {1011, ControlKind::Static, "Xmax =", 24, 72, 56, 22},
             {1001, ControlKind::Edit, "", 82, 70, 110, 24},
             {1002, ControlKind::CheckBox, "X Log", 24, 106, 120, 22},
             {1, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 214, 54, 76, 28},
         }},
        {kDialogYAxis, "Y Axis", 300, 150,
         {
             {1007, ControlKind::GroupBox, "Scale: limit values", 12, 10, 190, 130},
             {1010, ControlKind::Static, "Ymin =", 24, 38, 56, 22},
             {1000, ControlKind::Edit, "", 82, 36, 110, 24},
             {1011, ControlKind::Static, "Ymax =", 24, 72, 56, 22},
             {1001, ControlKind::Edit, "", 82, 70, 110, 24},
             {1002, ControlKind::CheckBox, "Y Log", 24, 106, 120, 22},
             {1, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 214, 54, 76, 28},
         }},
        {kDialogXmin, "X Axis", 300, 96,
         {
             {1007, ControlKind::GroupBox, "Scale: Xmin value", 12, 10, 190, 76},
             {1010, ControlKind::Static, "Xmin =", 24, 42, 56, 22},
             {1000, ControlKind::Edit, "", 82, 40, 110, 24},
             {1, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 214, 54, 76, 28},
         }},
        {kDialogYmin, "Y Axis", 300, 96,
         {
             {1007, ControlKind::GroupBox, "Scale: Ymin value", 12, 10, 190, 76},
             {1010, ControlKind::Static, "Ymin =", 24, 42, 56, 22},
             {1000, ControlKind::Edit, "", 82, 40, 110, 24},
             {1, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 214, 54, 76, 28},
         }},
        {kDialogCheck, "Check", 420, 196,
         {
             {1007, ControlKind::GroupBox, "Scales - limit values: please check!", 12, 10, 304, 176},
             {1003, ControlKind::Static, "Xmin =", 24, 38, 60, 22},
             {1000, ControlKind::Edit, "", 86, 36, 130, 24},
             {1004, ControlKind::Static, "Xmax =", 24, 68, 60, 22},
             {1001, ControlKind::Edit, "", 86, 66, 130, 24},
             {1005, ControlKind::Static, "Ymin =", 24, 98, 60, 22},
             {1009, ControlKind::Edit, "", 86, 96, 130, 24},
             {1006, ControlKind::Static, "Ymax =", 24, 128, 60, 22},
             {1010, ControlKind::Edit, "", 86, 126, 130, 24},
             {1002, ControlKind::CheckBox, "X Log", 24, 158, 90, 22},
             {1008, ControlKind::CheckBox, "Y Log", 120, 158, 90, 22},
             {1, ControlKind::DefaultButton, "&OK", 330, 18, 80, 28},
             {2, ControlKind::PushButton, "&Cancel", 330, 54, 80, 28},
         }},
        {kDialogXyData, "xy Data", 470, 420,
         {
             {1007, ControlKind::GroupBox, "", 12, 8, 446, 252},
             {1000, ControlKind::MultiEdit, "", 22, 30, 426, 220},
             {1002, ControlKind::CheckBox, "Change the delimiter 'Space' for 'Tab'", 16, 270, 300, 22},
             {1008, ControlKind::CheckBox, "Change the floating 'Point' for 'Comma'", 16, 298, 300, 22},
             {1011, ControlKind::CheckBox, "When saving, substitute X for Log(X)", 16, 326, 300, 22},
             {1012, ControlKind::CheckBox, "When saving, substitute Y for Log(Y)", 16, 354, 300, 22},
             {1, ControlKind::DefaultButton, "&Save", 360, 300, 90, 28},
             {2, ControlKind::PushButton, "&Cancel", 360, 336, 90, 28},
         }},
        {kDialogXyPages, "xy Data", 470, 420,
         {
             {1007, ControlKind::GroupBox, "", 12, 8, 446, 252},
             {1000, ControlKind::MultiEdit, "", 22, 30, 426, 220},
             {1002, ControlKind::CheckBox, "Change the delimiter 'Space' for 'Tab'", 16, 270, 300, 22},
             {1008, ControlKind::CheckBox, "Change the floating 'Point' for 'Comma'", 16, 298, 300, 22},
             {1011, ControlKind::CheckBox, "When saving, substitute X for Log(X)", 16, 326, 300, 22},
             {1012, ControlKind::CheckBox, "When saving, substitute Y for Log(Y)", 16, 354, 300, 22},
             {1014, ControlKind::PushButton, "<<", 360, 266, 42, 26},
             {1013, ControlKind::PushButton, ">>", 408, 266, 42, 26},
             {1, ControlKind::DefaultButton, "&Save", 360, 300, 90, 28},
             {2, ControlKind::PushButton, "&Cancel", 360, 336, 90, 28},
         }},
        {kDialogPixel, "Pixel", 300, 204,
         {
             {1007, ControlKind::GroupBox, "Move mark on Xmin", 12, 6, 276, 154},
             {1017, ControlKind::GroupBox, "", 64, 24, 172, 128},
             {1020, ControlKind::Picture, "TB/Arrow_up.bmp", 144, 30, 15, 19},
             {1015, ControlKind::PushButton, "+", 136, 52, 30, 24},
             {1021, ControlKind::Picture, "TB/Arrow_left.bmp", 74, 82, 19, 15},
             {1014, ControlKind::PushButton, "-", 96, 78, 30, 24},
             {1013, ControlKind::PushButton, "+", 176, 78, 30, 24},
             {1022, ControlKind::Picture, "TB/Arrow_right.bmp", 210, 82, 19, 15},
             {1016, ControlKind::PushButton, "-", 136, 104, 30, 24},
             {1023, ControlKind::Picture, "TB/Arrow_down.bmp", 144, 130, 15, 19},
             {2, ControlKind::DefaultButton, "&Close", 110, 168, 80, 28},
         }},
        {kDialogBitmap, "Bitmap", 290, 122,
         {
             {1007, ControlKind::GroupBox, "Open Bitmap...", 12, 10, 180, 100},
             {1003, ControlKind::RadioGroupStart, "New Project", 28, 38, 150, 22},
             {1004, ControlKind::Radio, "Existing Project", 28, 70, 150, 22},
             {1, ControlKind::DefaultButton, "&OK", 204, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 204, 54, 76, 28},
         }},
    };
    // The same table is returned on every call, and being const it keeps the entries it was built
    // with.
    return table;
}

}  // namespace quelvo
