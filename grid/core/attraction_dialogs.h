// The attraction command's pure side: which elements the check boxes of the
// choice dialog enable, the forty-four parameter texts remembered between
// calls, the defaults shown, and the checks of what was typed. The window
// code runs the two dialogs and calls these in the order of the command:
//
//     startAttractionCommand(memory, attraction, nEta, nQsi);
//   choices:
//     run the choice dialog with memory.choices (choiceBoxes() for the texts)
//     Cancel: if (!cancelChoicesAsks(memory) || the user says Yes)
//                 { clearAttraction(memory, attraction); done }  else goto choices
//     OK:     if (storeChoices(memory, checks) != None) { warn; goto choices }
//   parameters:
//     fields = prepareParameterFields(memory, attraction, nEta, nQsi);
//     run the parameter dialog with `fields`
//     Cancel: clearAttraction(memory, attraction); done
//     Back / OK: f = takeParameterTexts(memory, attraction, typed, back, nEta, nQsi)
//     Back: goto choices.  f != None: warn attractionMessage(f, ...), goto parameters
//     None: success; the attraction is on, the sweep block may be requested.
#pragma once

#include <array>
#include <string>

#include "grid/core/grid.h"
#include "grid/core/texts.h"

namespace tramora {

constexpr int kChoiceBoxes = 12;
constexpr int kParameterFields = 44;

// What is remembered between calls of the command.
struct AttractionMemory {
    std::array<bool, kChoiceBoxes> choices{};         // ATTRACTION_CHOICES
    std::array<std::string, kParameterFields> texts;  // PARAMETER_TEXTS: "" or blanks = blank
    // ATTRACTION_STATE: 0 nothing entered, 2 parameters entered, 10 the grid
    // was refined since (the index texts are rewritten from the indices).
    int state = 0;
    int refreshIndexTexts = 0;  // REFRESH_INDEX_TEXTS: 1 together with state 10
};

// A check box of the choice dialog.
struct ChoiceBox {
    int id;
    int group;
    Msg label;  // its text in the table
    unsigned elements;  // bit k set: it enables element k (AttractionElement)
};
const std::array<ChoiceBox, kChoiceBoxes>& choiceBoxes();

// The elements enabled by a set of checks: any box that lists one.
std::array<bool, kAttractionElements> enabledElements(const std::array<bool, kChoiceBoxes>& checks);

enum class FieldKind { QsiIndex, EtaIndex, Amplitude, Decay };

// An edit box of the parameter dialog; texts[k] belongs to parameterFields()[k].
struct ParameterField {
    int element;  // AttractionElement
    FieldKind kind;
    int id;
    const char* label;  // the same in both languages
};
const std::array<ParameterField, kParameterFields>& parameterFields();

// Faults, in the order they are tested.
enum class AttractionFault {
    None,
    NoChoice,      // OK in the choice dialog with no box checked
    ReadError,     // an enabled field that does not read as its value
    IndexTooSmall, // an index below 1
    QsiTooLarge,   // a qsi index above N_QSI
    EtaTooLarge,   // an eta index above N_ETA
};

// The warning for a fault (Portuguese for language 1, else English); the
// greatest-coordinate texts name the count in I3 form. "" for None.
std::string attractionMessage(AttractionFault fault, int language, int nEta, int nQsi);

// The start of the command: refreshes the index texts after a refinement,
// else loads the defaults shown to the user (amplitude 2.0, decay 0.5,
// indices 1, QSI2 = nQsi, ETA2 = nEta); forgets choices and texts unless
// parameters were entered; when every factor is 0 nothing is remembered and
// attraction is off.
void startAttractionCommand(AttractionMemory& m, Attraction& a, int nEta, int nQsi);

// Cancel in the choice dialog asks first only when choices were stored.
bool cancelChoicesAsks(const AttractionMemory& m);

// OK in the choice dialog: stores the checks; NoChoice when none is set.
AttractionFault storeChoices(AttractionMemory& m, const std::array<bool, kChoiceBoxes>& checks);

// How one edit box of the parameter dialog is shown.
struct FieldView {
    bool enabled = false;
    std::string text;  // the text with its leading blanks removed ("" when disabled)
};

// Prepares the parameter dialog: an element not enabled gets factors 0 and
// its resting indices; an enabled one whose factors are both 0 gets the
// defaults written into its texts; a blank text of an enabled field gets the
// current value.
std::array<FieldView, kParameterFields> prepareParameterFields(AttractionMemory& m, Attraction& a, int nEta,
                                                               int nQsi);

// OK (back = false) or Back (back = true) in the parameter dialog: the typed
// texts of the enabled fields are kept and read into the parameters. Back
// reports nothing. OK reports the first fault; without one the attraction
// is switched on (ATTRACTION_ON 2) and the state becomes 2.
AttractionFault takeParameterTexts(AttractionMemory& m, Attraction& a,
                                   const std::array<std::string, kParameterFields>& typed, bool back, int nEta,
                                   int nQsi);

// Both cancel paths, and the reset of the restore command's memory: state 0,
// every factor 0, attraction off, choices and texts forgotten. Indices stay.
void clearAttraction(AttractionMemory& m, Attraction& a);

// The question of Cancel in the choice dialog (caption fmtio::attentionCaption()).
std::string cancelChoicesQuestion(int language);

// Texts of the two dialogs in the current language.
struct ChoiceDialogTexts {
    std::string group1033, group1035, group1036, group1034, group1037, cancel2;
};
ChoiceDialogTexts choiceDialogTexts(int language);

struct ParameterDialogTexts {
    std::string group1033;  // with the counts line
    std::string group1035, group1034, group1036, group1037, back1003, cancel2;
};
ParameterDialogTexts parameterDialogTexts(int language, int nEta, int nQsi);

// The counts line: "nnn horizontal lines (eta)   and   nnn vertical lines
// (qsi)" with its leading and trailing blanks removed.
std::string countsLine(int language, int nEta, int nQsi);

}  // namespace tramora
