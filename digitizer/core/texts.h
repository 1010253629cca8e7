// The digitizer's message texts, dialog texts and captions, one row per text
// with its Portuguese and English words.
#pragma once

#include <string>

namespace quelvo {

enum class Msg {
    // Buttons.
    Cancel,
    Close,
    Save,
    // The Bitmap dialog: new or existing project.
    OpenBitmapTitle,
    NewProject,
    ExistingProject,
    // The axis dialogs.
    XminValueTitle,
    YminValueTitle,
    LimitValuesTitle,
    // The Check dialog before an export.
    CheckLimitsTitle,
    // The xy Data dialog.
    TabDelimiter,
    CommaDecimal,
    LogXOnSave,
    LogYOnSave,
    // The Language dialog.
    LanguageTitle,
    // The point-colour dialog.
    ColorTitle,
    ColorStandard,
    ColorBlue,
    ColorRed,
    ColorYellow,
    // The Save item and its toolbar description, by host.
    SaveToZav,
    SaveToTramora,
    SaveTxt,
    // The help document.
    HelpDocument,
    // Captions.
    RiskOfDataLoss,
    // Prompts of the axes and points steps: a first line, an empty line,
    // then where to click.
    ClickOk,
    ClickOkAdjust,
    PutOnXmin,
    PutOnXmax,
    PutOnYmin,
    PutOnYmax,
    PutOnPoints,
    // Warnings of the steps.
    GoToStep1,
    GoToStep2,
    GoToStep3,
    NothingToUndo,
    ClearEverything,
    XMarksErased,
    YMarksErased,
    ClickXminFirst,
    ClickYminFirst,
    OutOfWorkArea,
    MaximumPoints,
    CloseTwoPoints,
    ClickRemainingPoints,
    // Loading and saving.
    ProjectOpeningFailed,
    BitmapLoadFailed,
    ImageNameEndsInDat,
    ProjectExists,
    FileExists,
    ImageNotSaved,
    // Start-up.
    NoProgramFolder,
    // The one-pixel adjustment's refusals.
    WorkAreaEnd,
    XmaxOntoXmin,
    YmaxOntoYmin,
    AxesWouldBeParallel,
    YAxisWouldTurnClockwise,
    MoveMarkOn,
    // The axis values' refusals, in the order of AxisMessage.
    WrongInformation,
    XmaxNotGreater,
    YmaxNotGreater,
    LogIncompatible,
    LogIncompatibleX,
    LogIncompatibleY,
    AxesParallel,
    YAxisClockwise,
    // A value that is not finite, as a data file would show it.
    Infinity,
    // The About box.
    About,
    Count
};

// The text of `id` in the language: Portuguese for 1, English otherwise.
const char* text(Msg id, int language);

// Where the results are shown, named as `shown`.
std::string resultsFolderText(const std::string& shown, int language);

}  // namespace quelvo
