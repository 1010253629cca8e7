// The grid generator's message texts, dialog texts and captions, one row per text
// with its Portuguese and English words.
#pragma once

#include <string>

namespace tramora {

enum class Msg {
    // Shared by several dialogs.
    Cancel,
    Activate,
    Ok,
    NodesThroughCircles,
    // File kind (Open).
    FileKindTitle,
    OnlyContourPoints,
    AllGridPoints,
    IncludeAxes,
    IntersectionsThroughCircles,
    // Interior points.
    InteriorTitle,
    InteriorByLinking,
    InteriorAtCentre,
    FirstIterationsSlowly,
    InteriorBack,
    // Open dialog titles.
    OpenContourOnlyTitle,
    OpenAllPointsTitle,
    // Y scale.
    GridOnScreen,
    CalculateCoordinates,
    ModifyYScale,
    YScaleTitle,
    YScaleLabel,
    YScaleUnit,
    YScaleRange,
    YScaleOutOfRange,
    YScaleUnreadable,
    // Menu items renamed after the digitizer.
    CoordinatesItem,
    EnhanceItem,
    // File dialogs.
    FileDoesNotExist,
    NotPlainFile,
    KeepExistingFile,
    // Coordinate viewer's missing and unreadable files.
    FileNotFound,
    FileCannotBeRead,
    // Generation pictures, question and faults.
    Question,
    Wait,
    FirstIterations,
    IterationNumber,
    MathError,
    // Legend.
    LegendTitle,
    LegendText,
    // Circles, colours and language dialogs.
    CirclesTitle,
    IntersectionCircles,
    ColorTitle,
    LanguageTitle,
    // The help document and the welcome screen's picture.
    HelpDocument,
    WelcomePicture,
    // Data files and their header.
    EtaLinesRange500,
    QsiLinesRange500,
    IncompatibleDataset,
    HeaderComment,
    // Coordinate files.
    GridRecordComment,
    NodeRecordComment,
    NotFiniteCoordinates,
    // The hand-off of a digitized contour: counts dialog, faults, save title.
    HandOffReadError,
    EtaLinesRange100,
    QsiLinesRange100,
    HandOffIncompatible,
    ConfirmationTitle,
    DigitizeContourConfirm,
    DigitizeContourAsk,
    HorizontalLinesLabel,
    VerticalLinesLabel,
    SaveContourOnlyTitle,
    // Attraction: faults, the cancel question and the two dialogs.
    ChooseAttraction,
    AttractionReadError,
    SmallestCoordinate,
    GreatestQsi,       // followed by the count, then PleaseCorrect
    GreatestEta,
    PleaseCorrect,
    CancelAttraction,
    GeneralSettings,
    VerticalLinesBy,
    HorizontalLinesBy,
    OneQsiLine,
    TwoQsiLines,
    OneEtaLine,
    TwoEtaLines,
    OnePoint,
    TwoPoints,
    ThreePoints,
    FourPoints,
    ParametersFor,     // followed by the counts line
    HorizontalLinesAnd,  // the counts line: eta count, this, qsi count, VerticalLines
    VerticalLines,
    VerticalByLine,
    HorizontalByLine,
    VerticalByPoint,
    HorizontalByPoint,
    ParametersBack,
    // Restore, refinement and the coordinate viewer.
    RestoreQuestion,
    MaximumRefinement,
    MaximaReferences,
    MaximaSmaller,
    RefineHorizontal,
    RefineVertical,
    ChooseOption,
    UndefinedValues,
    ShowCoordinatesOf,
    LinesIntersection,
    Nodes,
    // Export.
    ExportSaveTitle,
    Count
};

// The text of `id` in the language: Portuguese for 1, English otherwise.
const char* text(Msg id, int language);

// The question after a block: the sweeps so far (formatted) and whether
// to go on.
std::string precisionQuestion(const std::string& count, int language);

// The About text.
std::string aboutText(int language);

}  // namespace tramora
