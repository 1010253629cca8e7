/*
 * Runs the attraction command's two dialogs through shared state: the stored check boxes and
 * remembered texts in AttractionMemory, and the parameters in Attraction. kBoxes maps each of the
 * twelve choice boxes to a bit mask of elements, and kFields ties each of the 44 edit boxes to an
 * element and a kind. Position k in kFields is also position k in m.texts, in the typed texts and
 * in the returned views. startAttractionCommand comes first, storeChoices sets the choices that
 * prepareParameterFields and takeParameterTexts both turn into enabled elements, and
 * clearAttraction resets everything.
 */
#include "grid/core/attraction_dialogs.h"

#include <sstream>

#include "common/numfmt.h"
#include "grid/core/texts.h"

namespace tramora {

namespace {

// Element k owns bit k of a box's mask, so a box enabling several elements ORs their bits.
constexpr unsigned bit(int element) { return 1u << unsigned(element); }

// Boxes of one group build on each other: the "two" box's mask holds the "one" box's element plus
// the next. The position of a box here is its position in m.choices and in the checks passed in.
const std::array<ChoiceBox, kChoiceBoxes> kBoxes = {{
    {1002, 1035, Msg::OneQsiLine, bit(kQsiLine1)},
    {1006, 1035, Msg::TwoQsiLines, bit(kQsiLine1) | bit(kQsiLine2)},
    {1007, 1034, Msg::OneEtaLine, bit(kEtaLine1)},
    {1008, 1034, Msg::TwoEtaLines, bit(kEtaLine1) | bit(kEtaLine2)},
    {1009, 1036, Msg::OnePoint, bit(kQsiPoint1)},
    {1010, 1036, Msg::TwoPoints, bit(kQsiPoint1) | bit(kQsiPoint2)},
    {1038, 1036, Msg::ThreePoints, bit(kQsiPoint1) | bit(kQsiPoint2) | bit(kQsiPoint3)},
    {1039, 1036, Msg::FourPoints,
     bit(kQsiPoint1) | bit(kQsiPoint2) | bit(kQsiPoint3) | bit(kQsiPoint4)},
    {1011, 1037, Msg::OnePoint, bit(kEtaPoint1)},
    {1012, 1037, Msg::TwoPoints, bit(kEtaPoint1) | bit(kEtaPoint2)},
    {1040, 1037, Msg::ThreePoints, bit(kEtaPoint1) | bit(kEtaPoint2) | bit(kEtaPoint3)},
    {1041, 1037, Msg::FourPoints,
     bit(kEtaPoint1) | bit(kEtaPoint2) | bit(kEtaPoint3) | bit(kEtaPoint4)},
}};

using K = FieldKind;
// Lines have three fields (one index, amplitude, decay) and points have four (both indices,
// amplitude, decay): 4 × 3 + 8 × 4 = 44, of which 20 are indices. Reordering entries would attach
// remembered texts to other fields.
const std::array<ParameterField, kParameterFields> kFields = {{
    {kQsiLine1, K::QsiIndex, 1013, "qsi1 ="},   {kQsiLine1, K::Amplitude, 1006, "a_qsi1 ="},
    {kQsiLine1, K::Decay, 1008, "c_qsi1 ="},
    {kQsiLine2, K::QsiIndex, 1005, "qsi2 ="},   {kQsiLine2, K::Amplitude, 1007, "a_qsi2 ="},
    {kQsiLine2, K::Decay, 1009, "c_qsi2 ="},
    {kEtaLine1, K::EtaIndex, 1010, "eta1 ="},   {kEtaLine1, K::Amplitude, 1011, "a_eta1 ="},
    {kEtaLine1, K::Decay, 1012, "c_eta1 ="},
    {kEtaLine2, K::EtaIndex, 1014, "eta2 ="},   {kEtaLine2, K::Amplitude, 1015, "a_eta2 ="},
    {kEtaLine2, K::Decay, 1016, "c_eta2 ="},
    {kQsiPoint1, K::QsiIndex, 1017, "qsi10 ="}, {kQsiPoint1, K::EtaIndex, 1018, "eta10 ="},
    {kQsiPoint1, K::Amplitude, 1019, "b_qsi1 ="}, {kQsiPoint1, K::Decay, 1020, "d_qsi1 ="},
    {kQsiPoint2, K::QsiIndex, 1021, "qsi20 ="}, {kQsiPoint2, K::EtaIndex, 1022, "eta20 ="},
    {kQsiPoint2, K::Amplitude, 1023, "b_qsi2 ="}, {kQsiPoint2, K::Decay, 1024, "d_qsi2 ="},
    {kQsiPoint3, K::QsiIndex, 1038, "qsi30 ="}, {kQsiPoint3, K::EtaIndex, 1040, "eta30 ="},
    {kQsiPoint3, K::Amplitude, 1042, "b_qsi3 ="}, {kQsiPoint3, K::Decay, 1044, "d_qsi3 ="},
    {kQsiPoint4, K::QsiIndex, 1039, "qsi40 ="}, {kQsiPoint4, K::EtaIndex, 1041, "eta40 ="},
    {kQsiPoint4, K::Amplitude, 1043, "b_qsi4 ="}, {kQsiPoint4, K::Decay, 1045, "d_qsi4 ="},
    {kEtaPoint1, K::QsiIndex, 1025, "qsi100 ="}, {kEtaPoint1, K::EtaIndex, 1026, "eta100 ="},
    {kEtaPoint1, K::Amplitude, 1027, "b_eta1 ="}, {kEtaPoint1, K::Decay, 1028, "d_eta1 ="},
    {kEtaPoint2, K::QsiIndex, 1029, "qsi200 ="}, {kEtaPoint2, K::EtaIndex, 1030, "eta200 ="},
    {kEtaPoint2, K::Amplitude, 1031, "b_eta2 ="}, {kEtaPoint2, K::Decay, 1032, "d_eta2 ="},
    {kEtaPoint3, K::QsiIndex, 1046, "qsi300 ="}, {kEtaPoint3, K::EtaIndex, 1048, "eta300 ="},
    {kEtaPoint3, K::Amplitude, 1050, "b_eta3 ="}, {kEtaPoint3, K::Decay, 1052, "d_eta3 ="},
    {kEtaPoint4, K::QsiIndex, 1047, "qsi400 ="}, {kEtaPoint4, K::EtaIndex, 1049, "eta400 ="},
    {kEtaPoint4, K::Amplitude, 1051, "b_eta4 ="}, {kEtaPoint4, K::Decay, 1053, "d_eta4 ="},
}};

// Only spaces count, so an empty text is blank but a text holding a tab is not.
bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string withoutLeadingBlanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // An all-space text gives "" instead of substr(npos).
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The parameter variable an edit box stands for.
int& indexOf(Attraction& a, const ParameterField& f) {
    Attractor& e = a.e[std::size_t(f.element)];
    // Any kind other than QsiIndex selects eta, so callers pass only index fields here.
    return f.kind == K::QsiIndex ? e.qsi : e.eta;
}
float& factorOf(Attraction& a, const ParameterField& f) {
    Attractor& e = a.e[std::size_t(f.element)];
    // Any kind other than Amplitude selects decay, so callers pass only factor fields here.
    return f.kind == K::Amplitude ? e.amplitude : e.decay;
}
bool isIndex(const ParameterField& f) { return f.kind == K::QsiIndex || f.kind == K::EtaIndex; }

// A value written into its text: an index in free format, a factor in F7.4.
std::string valueText(Attraction& a, const ParameterField& f) {
    return isIndex(f) ? fmtio::freeInt(indexOf(a, f)) : fmtio::formatF(factorOf(a, f), 7, 4);
}

template <class T>
bool readValue(const std::string& text, T& value) {
    std::istringstream in(text);
    fmtio::FreeReader reader(in);
    T v{};
    // Exactly one assigned value is required: an empty text or a null value assigns none and
    // fails.
    if (reader.read(v) != fmtio::ReadStatus::Ok || reader.assigned() != 1) return false;
    // The target changes only after a good read, so a failed field keeps its previous parameter.
    value = v;
    return true;
}

// The resting indices of an element, which are also its defaults.
void setDefaultIndices(Attractor& e, int element, int nEta, int nQsi) {
    // Only the second qsi line rests on the last qsi line; e.g. nQsi = 30 gives that element qsi
    // 30, eta 1, and every other element gets qsi 1.
    e.qsi = element == kQsiLine2 ? nQsi : 1;
    e.eta = element == kEtaLine2 ? nEta : 1;
}

void forgetEntries(AttractionMemory& m) {
    m.choices.fill(false);
    for (std::string& t : m.texts) t.clear();
}

}  // namespace

const std::array<ChoiceBox, kChoiceBoxes>& choiceBoxes() { return kBoxes; }
const std::array<ParameterField, kParameterFields>& parameterFields() { return kFields; }

// Checks are ORed; checking only the second box turns on both qsi line elements.
std::array<bool, kAttractionElements> enabledElements(const std::array<bool, kChoiceBoxes>& checks) {
    std::array<bool, kAttractionElements> on{};
    for (int b = 0; b < kChoiceBoxes; ++b)
        if (checks[std::size_t(b)])
            for (int k = 0; k < kAttractionElements; ++k)
                if (kBoxes[std::size_t(b)].elements & bit(k)) on[std::size_t(k)] = true;
    return on;
}

// The too-large texts put the count in three columns between two messages, e.g. nQsi = 30 becomes
// " 30".
std::string attractionMessage(AttractionFault fault, int language, int nEta, int nQsi) {
    switch (fault) {
    case AttractionFault::None:
        return "";
    case AttractionFault::NoChoice:
        return text(Msg::ChooseAttraction, language);
    case AttractionFault::ReadError:
        return text(Msg::AttractionReadError, language);
    case AttractionFault::IndexTooSmall:
        return text(Msg::SmallestCoordinate, language);
    case AttractionFault::QsiTooLarge:
        return text(Msg::GreatestQsi, language) + fmtio::formatI(nQsi, 3) + text(Msg::PleaseCorrect, language);
    case AttractionFault::EtaTooLarge:
        return text(Msg::GreatestEta, language) + fmtio::formatI(nEta, 3) + text(Msg::PleaseCorrect, language);
    }
    return "";
}

void startAttractionCommand(AttractionMemory& m, Attraction& a, int nEta, int nQsi) {
    // After a refinement only the index texts are rewritten from the current indices, and the
    // factors stay. Setting state 2 keeps choices and texts at the forget step below.
    if (m.state == 10 && m.refreshIndexTexts == 1) {
        for (std::size_t k = 0; k < kFields.size(); ++k)
            if (isIndex(kFields[k])) m.texts[k] = fmtio::freeInt(indexOf(a, kFields[k]));
        m.refreshIndexTexts = 0;
        m.state = 2;
    } else {
        // Without a refinement every element's parameters go back to the defaults, whatever was
        // entered before; remembered texts survive only when state is 2.
        for (int k = 0; k < kAttractionElements; ++k) {
            Attractor& e = a.e[std::size_t(k)];
            e.amplitude = 2.0f;
            e.decay = 0.5f;
            setDefaultIndices(e, k, nEta, nQsi);
        }
    }
    // State 0 or 10 without the refresh flag means nothing entered is kept.
    if (m.state != 2) forgetEntries(m);

    bool allZero = true;
    for (const Attractor& e : a.e)
        if (e.amplitude != 0.0f || e.decay != 0.0f) allZero = false;
    // Only the refresh branch leaves factors as they were, so a refined grid whose factors are all
    // 0 ends here with attraction off.
    if (allZero) {
        forgetEntries(m);
        m.state = 0;
        m.refreshIndexTexts = 0;
        a.attractionOn = 0;
    }
}

bool cancelChoicesAsks(const AttractionMemory& m) {
    for (bool c : m.choices)
        if (c) return true;
    return false;
}

AttractionFault storeChoices(AttractionMemory& m, const std::array<bool, kChoiceBoxes>& checks) {
    // The checks are stored even when none is set, so after NoChoice the stored choices are all
    // false.
    m.choices = checks;
    return cancelChoicesAsks(m) ? AttractionFault::None : AttractionFault::NoChoice;
}

std::array<FieldView, kParameterFields> prepareParameterFields(AttractionMemory& m, Attraction& a, int nEta,
                                                               int nQsi) {
    // Built from the stored choices, so storeChoices must have run before this.
    const std::array<bool, kAttractionElements> on = enabledElements(m.choices);
    std::array<FieldView, kParameterFields> view;
    for (int k = 0; k < kAttractionElements; ++k) {
        Attractor& e = a.e[std::size_t(k)];
        // A disabled element is zeroed and keeps its resting indices; its view stays disabled with
        // empty text.
        if (!on[std::size_t(k)]) {
            e.amplitude = 0.0f;
            e.decay = 0.0f;
            setDefaultIndices(e, k, nEta, nQsi);
            continue;
        }
        // Both factors 0 marks an element zeroed while disabled or cleared. Enabling it now loads
        // amplitude 2.0 and decay 0.5 and overwrites its texts.
        const bool freshDefaults = e.amplitude == 0.0f && e.decay == 0.0f;
        if (freshDefaults) {
            e.amplitude = 2.0f;
            e.decay = 0.5f;
            setDefaultIndices(e, k, nEta, nQsi);
        }
        for (std::size_t f = 0; f < kFields.size(); ++f) {
            if (kFields[f].element != k) continue;
            // Otherwise a remembered non-blank text wins over the current value, so earlier typing
            // is shown again.
            if (freshDefaults || isBlank(m.texts[f])) m.texts[f] = valueText(a, kFields[f]);
            view[f].enabled = true;
            view[f].text = withoutLeadingBlanks(m.texts[f]);
        }
    }
    return view;
}

AttractionFault takeParameterTexts(AttractionMemory& m, Attraction& a,
                                   const std::array<std::string, kParameterFields>& typed, bool back, int nEta,
                                   int nQsi) {
    const std::array<bool, kAttractionElements> on = enabledElements(m.choices);
    bool readError = false;
    for (std::size_t f = 0; f < kFields.size(); ++f) {
        // Texts of disabled fields are neither stored nor read, and their remembered texts stay.
        if (!on[std::size_t(kFields[f].element)]) continue;
        // The text is kept before it is read, so a text that fails to read reappears in the
        // dialog.
        m.texts[f] = typed[f];
        const bool ok = isIndex(kFields[f]) ? readValue(typed[f], indexOf(a, kFields[f]))
                                            : readValue(typed[f], factorOf(a, kFields[f]));
        if (!ok) readError = true;
    }
    // Back skips every check, but good reads have already changed the parameters.
    if (back) return AttractionFault::None;
    if (readError) return AttractionFault::ReadError;

    // All twenty indices, enabled or resting.
    for (const ParameterField& f : kFields)
        if (isIndex(f) && indexOf(a, f) < 1) return AttractionFault::IndexTooSmall;
    // Qsi limits are tested only after every index has passed the lower bound, following the fault
    // order. E.g. nQsi = 30 and one qsi index of 31 gives QsiTooLarge. Resting indices of disabled
    // elements are tested as well, and they lie within range.
    for (const ParameterField& f : kFields)
        if (f.kind == K::QsiIndex && indexOf(a, f) > nQsi) return AttractionFault::QsiTooLarge;
    for (const ParameterField& f : kFields)
        if (f.kind == K::EtaIndex && indexOf(a, f) > nEta) return AttractionFault::EtaTooLarge;

    // Only a fully checked OK switches attraction on and marks parameters as entered.
    a.attractionOn = 2;
    m.state = 2;
    return AttractionFault::None;
}

void clearAttraction(AttractionMemory& m, Attraction& a) {
    m.state = 0;
    m.refreshIndexTexts = 0;
    a.attractionOn = 0;
    for (Attractor& e : a.e) {
        e.amplitude = 0.0f;
        // Indices are left as they are; the next preparation restores defaults where factors are
        // 0.
        e.decay = 0.0f;
    }
    forgetEntries(m);
}

std::string cancelChoicesQuestion(int language) {
    return text(Msg::CancelAttraction, language);
}


ChoiceDialogTexts choiceDialogTexts(int language) {
    ChoiceDialogTexts t;
    t.group1033 = text(Msg::GeneralSettings, language);
    // Groups 1035 and 1036 hold the qsi boxes (lines, points) and share one text; 1034 and 1037 do
    // the same for eta.
    t.group1035 = t.group1036 = text(Msg::VerticalLinesBy, language);
    t.group1034 = t.group1037 = text(Msg::HorizontalLinesBy, language);
    t.cancel2 = text(Msg::Cancel, language);
    return t;
}

std::string countsLine(int language, int nEta, int nQsi) {
    const std::string line = fmtio::formatI(nEta, 3) + text(Msg::HorizontalLinesAnd, language) +
                             fmtio::formatI(nQsi, 3) + text(Msg::VerticalLines, language);
    // The counts arrive padded to three columns, e.g. nEta = 5 gives "  5", so the blanks at both
    // ends are cut.
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

ParameterDialogTexts parameterDialogTexts(int language, int nEta, int nQsi) {
    ParameterDialogTexts t;
    // The general group names the current counts after its heading.
    t.group1033 = text(Msg::ParametersFor, language) + countsLine(language, nEta, nQsi);
    t.group1035 = text(Msg::VerticalByLine, language);
    t.group1034 = text(Msg::HorizontalByLine, language);
    t.group1036 = text(Msg::VerticalByPoint, language);
    t.group1037 = text(Msg::HorizontalByPoint, language);
    t.back1003 = text(Msg::ParametersBack, language);
    t.cancel2 = text(Msg::Cancel, language);
    return t;
}

}  // namespace tramora
