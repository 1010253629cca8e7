#include "grid/core/contour_handoff.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "common/numfmt.h"
#include "common/atomic_write.h"
#include "grid/core/data_files.h"

namespace tramora {

HandOffPoints readHandOffPoints(std::istream& in) {
    HandOffPoints points;
    fmtio::FreeReader reader(in);
    for (;;) {
        float x = 0.0f, y = 0.0f;
        if (reader.read(x, y) != fmtio::ReadStatus::Ok || reader.assigned() != 2 || !std::isfinite(x) ||
            !std::isfinite(y))
            break;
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
    const bool pt = language == 1;
    switch (fault) {
    case HandOffFault::None:
        return "";
    case HandOffFault::ReadError:
        return pt ? "Erro lendo um valor. Por favor reinforme!" : "Error reading a value. Please inform again!";
    case HandOffFault::EtaRange:
        return pt ? "O número inicial de linhas eta não pode ser menor que 3 ou maior que 100!"
                  : "The initial number of eta lines cannot be smaller than 3 or greater than 100!";
    case HandOffFault::QsiRange:
        return pt ? "O número inicial de linhas qsi não pode ser menor que 3 ou maior que 100!"
                  : "The initial number of qsi lines cannot be smaller than 3 or greater than 100!";
    case HandOffFault::Incompatible:
        return pt ? "Os números informados não são compatíveis com o número de dados digitalizados. Por favor "
                    "reinforme."
                  : "The informed numbers are incompatible with the number of digitized data. Please inform again.";
    }
    return "";
}

namespace {

// One integer read from a typed text; a text without a value (empty, or a
// null value) is a failed read.
bool readCount(const std::string& text, int& value) {
    std::istringstream in(text);
    fmtio::FreeReader reader(in);
    return reader.read(value) == fmtio::ReadStatus::Ok && reader.assigned() == 1;
}

}  // namespace

TypedCounts checkTypedCounts(const std::string& etaText, const std::string& qsiText) {
    TypedCounts c;
    const bool etaRead = readCount(etaText, c.nEta);
    const bool qsiRead = readCount(qsiText, c.nQsi);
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
    if (c.fault == HandOffFault::None &&
        (points.overCapacity || points.count() != contourPointCount(c.nEta, c.nQsi)))
        c.fault = HandOffFault::Incompatible;
    return c;
}

std::string contourFileText(int nEta, int nQsi, const HandOffPoints& points, int language) {
    std::string text = dataFileHeader(nEta, nQsi, language) + "\n";
    fmtio::FreeWriter w;
    for (std::size_t k = 0; k < points.x.size(); ++k) {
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
    const bool pt = language == 1;
    CountsDialogTexts t;
    t.caption = "Dimension";
    t.title1033 = confirmation ? (pt ? "     Confirmação de informações" : "    Confirmation of information") : "";
    t.group1035 = confirmation ? (pt ? "Digitalizar contorno de malha com:" : "Digitize grid contour with:")
                               : (pt ? "Digitalizar contorno de malha com..." : "Digitize grid contour with...");
    t.label1034 = pt ? "Número de linhas horizontais eta:" : "Number of horizontal lines (eta):";
    t.label1036 = pt ? "Número de linhas verticais qsi:" : "Number of vertical lines (qsi):";
    t.cancel2 = pt ? "&Cancelar" : "&Cancel";
    t.ok1 = "&OK";
    return t;
}

std::string contourSaveTitle(int language) {
    return language == 1 ? "Salvar Dados com Contorno Somente" : "Save Data with Contour Only";
}

}  // namespace tramora
