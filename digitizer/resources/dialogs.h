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

namespace ctl {

// The colour choices are four radios from this one on.
namespace color {
inline constexpr int kFirstChoice = 1003;
}  // namespace color

namespace language {
inline constexpr int kPortuguese = 1003;
inline constexpr int kEnglish = 1004;
}  // namespace language

}  // namespace ctl

const std::vector<plat::DialogTemplate>& dialogTemplates();
const plat::DialogTemplate& dialogTemplate(int id);

}  // namespace quelvo
