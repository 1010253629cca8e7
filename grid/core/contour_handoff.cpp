/*
 * Reads the digitizer's boundary points from the hand-off stream, checks the counts typed in the
 * Dimension dialog, and writes the contour file. checkTypedCounts handles the first OK, and
 * confirmTypedCounts repeats those checks and then compares the counts with the points read. The
 * contour file text is a header followed by one free-format record per point, written whole.
 */
#include "grid/core/contour_handoff.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "common/numfmt.h"
#include "common/atomic_write.h"
#include "grid/core/data_files.h"
#include "grid/core/texts.h"

namespace tramora {

HandOffPoints readHandOffPoints(std::istream& in) {
    HandOffPoints points;
    fmtio::FreeReader reader(in);
    for (;;) {
        float x = 0.0f, y = 0.0f;
        // Reading ends at the first record that is not two finite numbers, end of file included;
        // nothing after that record is read.
        if (reader.read(x, y) != fmtio::ReadStatus::Ok || reader.assigned() != 2 || !std::isfinite(x) ||
            !std::isfinite(y))
            break;
        // The capacity is tested before storing, so at most 396 points are kept and a readable
        // 397th only sets the flag.
        if (points.count() == kHandOffCapacity) {
            points.overCapacity = true;
            break;
        }
        points.x.push_back(x);
        points.y.push_back(y);
    }
    return points;
}

std::optional<HandOffPoints> readHandOffFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return readHandOffPoints(in);
}

std::string handOffMessage(HandOffFault fault, int language) {
    switch (fault) {
    case HandOffFault::None:
        return "";
    case HandOffFault::ReadError:
        return text(Msg::HandOffReadError, language);
    case HandOffFault::EtaRange:
        return text(Msg::EtaLinesRange100, language);
    case HandOffFault::QsiRange:
        return text(Msg::QsiLinesRange100, language);
    case HandOffFault::Incompatible:
        return text(Msg::HandOffIncompatible, language);
    }
    return "";
}

namespace {

// One integer read from a typed text; a text without a value (empty, or a
// null value) is a failed read.
bool readCount(const std::string& text, int& value) {
    std::istringstream in(text);
    fmtio::FreeReader reader(in);
    // A read succeeds only with status Ok and exactly one value assigned, so an empty text fails.
    return reader.read(value) == fmtio::ReadStatus::Ok && reader.assigned() == 1;
}

}  // namespace

TypedCounts checkTypedCounts(const std::string& etaText, const std::string& qsiText) {
    TypedCounts c;
    const bool etaRead = readCount(etaText, c.nEta);
    const bool qsiRead = readCount(qsiText, c.nQsi);
    // Read failures come before ranges and eta before qsi; e.g. eta "2" with qsi "abc" gives
    // ReadError, not EtaRange.
    if (!etaRead || !qsiRead)
        c.fault = HandOffFault::ReadError;
    else if (c.nEta < kDigitizedMinLines || c.nEta > kDigitizedMaxLines)
        c.fault = HandOffFault::EtaRange;
    else if (c.nQsi < kDigitizedMinLines || c.nQsi > kDigitizedMaxLines)
        c.fault = HandOffFault::QsiRange;
    return c;
}

TypedCounts confirmTypedCounts(const std::string& etaText, const std::string& qsiText,
                               const HandOffPoints& points) {
    TypedCounts c = checkTypedCounts(etaText, qsiText);
    // The point check runs only on valid counts; e.g. 10 eta and 20 qsi lines need 56 points, and
    // a file marked over capacity never matches.
    if (c.fault == HandOffFault::None &&
        (points.overCapacity || points.count() != contourPointCount(c.nEta, c.nQsi)))
        c.fault = HandOffFault::Incompatible;
    return c;
}

std::string contourFileText(int nEta, int nQsi, const HandOffPoints& points, int language) {
    std::string text = dataFileHeader(nEta, nQsi, language) + "\n";
    fmtio::FreeWriter w;
    for (std::size_t k = 0; k < points.x.size(); ++k) {
        // The writer is reset for each record, so a record holds one point only.
        w.clear();
        w.real(points.x[k]).real(points.y[k]);
        text += w.str() + "\n";
    }
    return text;
}

std::string writeContourFile(const std::string& path, int nEta, int nQsi, const HandOffPoints& points,
                             int language) {
    return fmtio::writeFileAtomically(path, contourFileText(nEta, nQsi, points, language));
}

CountsDialogTexts countsDialogTexts(bool confirmation, int language) {
    CountsDialogTexts t;
    t.caption = "Dimension";
    // The asking form leaves the title empty, and only the confirmation form has one.
    t.title1033 = confirmation ? text(Msg::ConfirmationTitle, language) : "";
    t.group1035 = text(confirmation ? Msg::DigitizeContourConfirm : Msg::DigitizeContourAsk, language);
    t.label1034 = text(Msg::HorizontalLinesLabel, language);
    t.label1036 = text(Msg::VerticalLinesLabel, language);
    t.cancel2 = text(Msg::Cancel, language);
    t.ok1 = "&OK";
    return t;
}

std::string contourSaveTitle(int language) {
    return text(Msg::SaveContourOnlyTitle, language);
}

}  // namespace tramora
