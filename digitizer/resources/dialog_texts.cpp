/*
 * Maps a dialog id to its table of control and message pairs, and writes each message in the run's
 * language over that control's template text. Dialogs of one layout share a table: the X and Y
 * axis dialogs, and xy Data with and without its page buttons. Controls that are not listed keep
 * the template's text.
 */
#include "digitizer/resources/dialog_texts.h"

#include "digitizer/resources/dialogs.h"

namespace quelvo {

namespace {

constexpr ControlText kBitmap[] = {
    {ctl::kGroup, Msg::OpenBitmapTitle},
    {ctl::bitmap::kNewProject, Msg::NewProject},
    {ctl::bitmap::kExistingProject, Msg::ExistingProject},
    {ctl::kCancel, Msg::Cancel},
};
constexpr ControlText kXmin[] = {{ctl::kCancel, Msg::Cancel}, {ctl::kGroup, Msg::XminValueTitle}};
constexpr ControlText kYmin[] = {{ctl::kCancel, Msg::Cancel}, {ctl::kGroup, Msg::YminValueTitle}};
constexpr ControlText kAxis[] = {{ctl::kCancel, Msg::Cancel}, {ctl::kGroup, Msg::LimitValuesTitle}};
constexpr ControlText kCheck[] = {{ctl::kCancel, Msg::Cancel}, {ctl::kGroup, Msg::CheckLimitsTitle}};
constexpr ControlText kXyData[] = {
    {ctl::xy_data::kLogX, Msg::LogXOnSave},   {ctl::xy_data::kLogY, Msg::LogYOnSave},
    {ctl::kOk, Msg::Save},                    {ctl::kCancel, Msg::Cancel},
    {ctl::xy_data::kTab, Msg::TabDelimiter}, {ctl::xy_data::kComma, Msg::CommaDecimal},
};
// The Pixel dialog's only button has the Cancel id and is given the Close text.
constexpr ControlText kPixel[] = {{ctl::kCancel, Msg::Close}};
// The colour radios are consecutive ids from kFirstChoice, in the template's order: Standard,
// Blue, Red, Yellow.
constexpr ControlText kColor[] = {
    {ctl::kCancel, Msg::Cancel},
    {ctl::kGroup, Msg::ColorTitle},
    {ctl::color::kFirstChoice, Msg::ColorStandard},
    {ctl::color::kFirstChoice + 1, Msg::ColorBlue},
    {ctl::color::kFirstChoice + 2, Msg::ColorRed},
    {ctl::color::kFirstChoice + 3, Msg::ColorYellow},
};
constexpr ControlText kLanguage[] = {{ctl::kCancel, Msg::Cancel}, {ctl::kGroup, Msg::LanguageTitle}};

}  // namespace

std::span<const ControlText> fixedTexts(int dialogId) {
    switch (dialogId) {
    case kDialogBitmap: return kBitmap;
    case kDialogXmin: return kXmin;
    case kDialogYmin: return kYmin;
    case kDialogXAxis:
    case kDialogYAxis: return kAxis;
    case kDialogCheck: return kCheck;
    case kDialogXyData:
    case kDialogXyPages: return kXyData;
    case kDialogPixel: return kPixel;
    case kDialogColor: return kColor;
    case kDialogLanguage: return kLanguage;
    // An unknown id gives an empty span, so setFixedTexts changes nothing.
    default: return {};
    }
}

void setFixedTexts(plat::Dialog& dlg, int dialogId, int language) {
    for (const ControlText& t : fixedTexts(dialogId))
        dlg.setText(t.control, text(t.text, language));
}

}  // namespace quelvo
