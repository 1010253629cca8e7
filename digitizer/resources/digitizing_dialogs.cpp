#include "digitizer/resources/digitizing_dialogs.h"

namespace quelvo {

using plat::ControlKind;

const std::vector<plat::DialogTemplate>& digitizingDialogTemplates() {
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
        {kDialogBitmap, "Bitmap", 290, 122,
         {
             {1007, ControlKind::GroupBox, "Open Bitmap...", 12, 10, 180, 100},
             {1003, ControlKind::RadioGroupStart, "New Project", 28, 38, 150, 22},
             {1004, ControlKind::Radio, "Existing Project", 28, 70, 150, 22},
             {1, ControlKind::DefaultButton, "&OK", 204, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 204, 54, 76, 28},
         }},
    };
    return table;
}

}  // namespace quelvo
