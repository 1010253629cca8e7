#include "grid/resources/dialogs.h"

#include <stdexcept>
#include <string>

namespace tramora {

using plat::ControlKind;

const std::vector<plat::DialogTemplate>& dialogTemplates() {
    static const std::vector<plat::DialogTemplate> table = {
        {kDialogFileKind, "Information", 470, 268,
         {
             {1033, ControlKind::GroupBox, "Dataset with...", 12, 8, 330, 86},
             {1000, ControlKind::RadioGroupStart, "O&nly points of the contours", 26, 30, 300, 24},
             {1001, ControlKind::Radio, "All the points of the &grid", 26, 60, 300, 24},
             {1003, ControlKind::PushButton, "<=  &Activate", 352, 56, 106, 28},
             {1002, ControlKind::CheckBox, "&Include system of cartesian axes", 26, 108, 420, 24},
             {1006, ControlKind::CheckBox, "&Represent intersection of lines through circles", 26, 138, 420, 24},
             {1007, ControlKind::CheckBox, "Represent &nodes through circles", 26, 168, 420, 24},
             {2, ControlKind::PushButton, "&Cancel", 266, 226, 92, 28},
             {1, ControlKind::DefaultButton, "&OK", 366, 226, 92, 28},
         }},
        {kDialogInterior, "Information", 560, 210,
         {
             {1033, ControlKind::GroupBox, "Internal points", 12, 8, 420, 86},
             {1000, ControlKind::RadioGroupStart, "Ob&tain internal points by linking the external points", 26, 30,
              400, 24},
             {1001, ControlKind::Radio, "&Do the coincident internal points in the center", 26, 60, 400, 24},
             {1051, ControlKind::PushButton, "<=  &Activate", 442, 56, 106, 28},
             {1002, ControlKind::CheckBox, "&Execute the first 32 iterations slowly", 26, 110, 420, 24},
             {2, ControlKind::PushButton, "<=   &Back", 346, 168, 100, 28},
             {1, ControlKind::DefaultButton, "&OK", 456, 168, 92, 28},
         }},
        {kDialogYScale, "Attention", 380, 150,
         {
             {1033, ControlKind::GroupBox, "Y Scale", 12, 8, 356, 96},
             {1035, ControlKind::Static, "Y Scale =", 26, 36, 90, 22},
             {1004, ControlKind::Edit, "", 120, 34, 100, 24},
             {1034, ControlKind::Static, "x Y0 Scale", 228, 36, 120, 22},
             {1036, ControlKind::Static, "The factor must be among 0.5 and 2.0", 26, 70, 330, 22},
             {2, ControlKind::DefaultButton, "&OK", 292, 114, 76, 28},
         }},
        {kDialogInitialGrid, "Initial Grid", 420, 150,
         {
             {1033, ControlKind::GroupBox, "The selected grid is drawn on the screen", 12, 8, 396, 130},
             {1, ControlKind::DefaultButton, "C&alculate the coordinates", 30, 36, 250, 28},
             {1003, ControlKind::PushButton, "&Modify the Y scale", 30, 72, 250, 28},
             {2, ControlKind::PushButton, "&Cancel", 300, 36, 90, 28},
         }},
        {kDialogCircles, "Grid", 440, 150,
         {
             {1033, ControlKind::GroupBox, "Intersections of lines and nodes", 12, 8, 416, 90},
             {1002, ControlKind::CheckBox, "&Represent intersections of lines by circles", 26, 32, 390, 24},
             {1006, ControlKind::CheckBox, "Represent &nodes through circles", 26, 62, 390, 24},
             {1, ControlKind::DefaultButton, "&OK", 256, 110, 80, 28},
             {2, ControlKind::PushButton, "&Cancel", 348, 110, 80, 28},
         }},
        {kDialogLanguage, "Language", 290, 122,
         {
             {1033, ControlKind::GroupBox, "Choose of the language", 12, 10, 180, 100},
             {1000, ControlKind::RadioGroupStart, "English", 28, 38, 150, 22},
             {1001, ControlKind::Radio, "Português", 28, 70, 150, 22},
             {1, ControlKind::DefaultButton, "OK", 204, 18, 76, 28},
         }},
        {kDialogColors, "Colors", 300, 200,
         {
             {1033, ControlKind::GroupBox, "Grid: choose the color", 12, 10, 190, 180},
             {1000, ControlKind::RadioGroupStart, "Black", 28, 36, 160, 22},
             {1001, ControlKind::Radio, "Red", 28, 66, 160, 22},
             {1047, ControlKind::Radio, "Magenta", 28, 96, 160, 22},
             {1048, ControlKind::Radio, "Green", 28, 126, 160, 22},
             {1049, ControlKind::Radio, "Blue", 28, 156, 160, 22},
             {1, ControlKind::DefaultButton, "&OK", 214, 18, 76, 28},
         }},
    };
    return table;
}

const plat::DialogTemplate& dialogTemplate(int id) {
    const plat::DialogTemplate* t = plat::findTemplate(dialogTemplates(), id);
    if (!t)
        throw std::logic_error("no dialog template " + std::to_string(id));
    return *t;
}

}  // namespace tramora
