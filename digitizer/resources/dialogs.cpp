/*
 * Holds the frame's own dialog templates, the colour and language choices, and finds any template
 * by id. It looks first in this table and then in the digitizing one.
 */
#include "digitizer/resources/dialogs.h"

#include "digitizer/resources/digitizing_dialogs.h"

#include <stdexcept>
#include <string>

namespace quelvo {

using plat::ControlKind;

const std::vector<plat::DialogTemplate>& dialogTemplates() {
    // Built once, on the first call; the reference returned stays valid to the end of the program.
    static const std::vector<plat::DialogTemplate> table = {
        {kDialogColor, "Color", 260, 172,
         {
             {1007, ControlKind::GroupBox, "Information", 12, 10, 150, 150},
             {1003, ControlKind::RadioGroupStart, "Standard", 28, 36, 120, 22},
             {1004, ControlKind::Radio, "Blue", 28, 66, 120, 22},
             {1005, ControlKind::Radio, "Red", 28, 96, 120, 22},
             {1006, ControlKind::Radio, "Yellow", 28, 126, 120, 22},
             {1, ControlKind::DefaultButton, "&OK", 174, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 174, 54, 76, 28},
         }},
        {kDialogLanguage, "Language", 310, 122,
         {
             {1007, ControlKind::GroupBox, "Choose of the language", 12, 10, 200, 100},
             {1003, ControlKind::RadioGroupStart, "Português", 28, 38, 140, 22},
             {1004, ControlKind::Radio, "English", 28, 70, 140, 22},
             {1, ControlKind::DefaultButton, "&OK", 224, 18, 76, 28},
             {2, ControlKind::PushButton, "&Cancel", 224, 54, 76, 28},
         }},
    };
    return table;
}

const plat::DialogTemplate& dialogTemplate(int id) {
    const plat::DialogTemplate* t = plat::findTemplate(dialogTemplates(), id);
    // Only an id missing here is looked up among the digitizing templates, so an id in both tables
    // resolves to this table's entry.
    if (!t)
        t = plat::findTemplate(digitizingDialogTemplates(), id);
    // When no table has the id, a logic_error names it rather than returning an empty template.
    if (!t)
        throw std::logic_error("no dialog template " + std::to_string(id));
    return *t;
}

}  // namespace quelvo
