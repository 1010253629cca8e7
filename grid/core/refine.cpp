/*
 * Restores the first finished grid, refines the grid through a scratch file, and supplies the
 * dialog texts. A refinement writes the nodes and the midpoints of the chosen direction to the
 * scratch file and reads them back as the denser grid, then doubles the attraction indices of that
 * direction. If the read-back fails, putBackSavedGrid returns the grid to its first finished state
 * and unrefinedIndex maps the indices back. Both the restore and the failed refinement depend on
 * savedX, savedY and the saved counts.
 */
#include "grid/core/refine.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "common/atomic_write.h"
#include "common/free_pairs.h"
#include "common/numfmt.h"
#include "grid/core/data_files.h"
#include "grid/core/texts.h"

namespace tramora {

bool restoreAsks(const Attraction& a) {
    // Only the factors count; indices moved from their defaults never make restoring ask.
    for (const Attractor& e : a.e)
        if (e.amplitude != 0.0f || e.decay != 0.0f) return true;
    return false;
}

std::string restoreQuestion(int language) {
    return text(Msg::RestoreQuestion, language);
}

void putBackSavedGrid(GridData& g) {
    g.nEta = g.nEtaSaved;
    g.nQsi = g.nQsiSaved;
    // The whole arrays are zeroed, not just the used part, so nodes left beyond the saved counts
    // by a refined grid do not survive.
    g.x.fill(0.0);
    g.y.fill(0.0);
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            g.x(i, j) = g.savedX(i, j);
            g.y(i, j) = g.savedY(i, j);
        }
}

std::optional<CoordinateWriteError> restoreGrid(GridData& g, Attraction& a, AttractionMemory& m,
                                                const std::string& folder, int language) {
    putBackSavedGrid(g);
    // The files are written before the defaults are set, and a write failure does not stop the
    // reset.
    std::optional<CoordinateWriteError> error = writeCoordinateFiles(folder, g, language);
    a.setDefaults(g.nEta, g.nQsi);
    m.state = 0;
    m.refreshIndexTexts = 0;
    return error;
}

std::string refineScratchText(const GridData& g, RefineDirection d) {
    std::string text;
    fmtio::FreeWriter w;
    auto record = [&](double x, double y) {
        // One writer is reused, and clear() starts each record afresh.
        w.clear();
        w.dbl(x).dbl(y);
        text += w.str();
        text += '\n';
    };
    if (d == RefineDirection::Qsi) {
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j) {
                record(g.x(i, j), g.y(i, j));
                // The midpoint of nodes j and j + 1 follows node j; nQsi = 3 gives five records
                // per line: node, mid, node, mid, node.
                if (j < g.nQsi) record((g.x(i, j) + g.x(i, j + 1)) / 2, (g.y(i, j) + g.y(i, j + 1)) / 2);
            }
    } else {
        // Eta refinement runs qsi line by qsi line, so the records go down each column.
        for (int j = 1; j <= g.nQsi; ++j)
            for (int i = 1; i <= g.nEta; ++i) {
                record(g.x(i, j), g.y(i, j));
                if (i < g.nEta) record((g.x(i, j) + g.x(i + 1, j)) / 2, (g.y(i, j) + g.y(i + 1, j)) / 2);
            }
    }
    return text;
}

bool readRefineScratch(std::istream& in, GridData& g, RefineDirection d) {
    // Up to 250 000 records: the fast reader of the data files' points.
    fmtio::FreePairReader reader(in);
    auto record = [&](int i, int j) {
        double x, y;
        if (!readPoint(reader, x, y))
            return false;
        g.x(i, j) = x;
        g.y(i, j) = y;
        return true;
    };
    if (d == RefineDirection::Qsi) {
        // The count grows before reading, so the loops cover the 2n - 1 nodes per line in the
        // order refineScratchText wrote them; a failure leaves the new count in place.
        g.nQsi = 2 * g.nQsi - 1;
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j)
                if (!record(i, j)) return false;
    } else {
        g.nEta = 2 * g.nEta - 1;
        for (int j = 1; j <= g.nQsi; ++j)
            for (int i = 1; i <= g.nEta; ++i)
                if (!record(i, j)) return false;
    }
    return true;
}

int unrefinedIndex(int k, int lines, int savedLines) {
    // With fewer than two saved lines no doubling can be traced back.
    if (savedLines < 2) return k;
    int r = 0;
    long long n = savedLines;
    // Counts the doublings: savedLines 5 grows to 9 and then 17, so lines = 17 gives r = 2.
    while (n < lines) {
        n = 2 * n - 1;
        ++r;
    }
    if (n != lines || r == 0) return k;
    const long long step = 1LL << r;
    long long back = (static_cast<long long>(k) - 1 + step / 2) / step + 1;  // nearest line, a half upwards
    // Clamping keeps an index beyond the refined count within the saved lines.
    if (back < 1) back = 1;
    if (back > savedLines) back = savedLines;
    return int(back);
}

RefineOutcome refineGrid(GridData& g, Attraction& a, AttractionMemory& m, RefineDirection d,
                         const std::string& folder) {
    // Checked before anything is written, so a direction with more than 250 lines throws and
    // leaves the grid unchanged.
    if (!refinable(d == RefineDirection::Qsi ? g.nQsi : g.nEta))
        throw std::invalid_argument("refineGrid: the direction cannot be doubled within 500 lines");
    const std::string path = folder.empty() ? std::string(kRefineScratchFile) : folder + "/" + kRefineScratchFile;
    if (std::string reason = fmtio::writeFileAtomically(path, refineScratchText(g, d)); !reason.empty())
        return {RefineResult::CannotWrite, path, reason};

    // The counts are kept because readRefineScratch may change one before it fails, and
    // unrefinedIndex needs the counts the indices belonged to.
    const int oldEta = g.nEta, oldQsi = g.nQsi;
    bool complete = false;
    {
        std::ifstream in(path, std::ios::binary);
        // The stream closes at the end of the block, before std::remove may delete the file.
        complete = in && readRefineScratch(in, g, d);
    }
    if (!complete) {
        // The scratch file stays for inspection. The grid goes back to the
        // first finished one, and so do the indices remapped since.
        putBackSavedGrid(g);
        for (Attractor& e : a.e) {
            e.qsi = unrefinedIndex(e.qsi, oldQsi, g.nQsiSaved);
            e.eta = unrefinedIndex(e.eta, oldEta, g.nEtaSaved);
        }
        // Memory at state 0 stays there; otherwise it goes to state 10 to rewrite its index texts.
        if (m.state != 0) {
            m.state = 10;
            m.refreshIndexTexts = 1;
        }
        return {RefineResult::UndefinedValues, path, ""};
    }
    // Only a complete read removes the scratch file; the result of the removal is not checked.
    std::remove(path.c_str());

    for (Attractor& e : a.e) {
        int& k = d == RefineDirection::Qsi ? e.qsi : e.eta;
        k = 2 * k - 1;
    }
    m.refreshIndexTexts = 1;
    m.state = 10;
    return {RefineResult::Refined, "", ""};
}

RefineDialogTexts refineDialogTexts(int language) {
    RefineDialogTexts t;
    t.group1033 = text(Msg::MaximumRefinement, language);
    t.text1035 = text(Msg::MaximaReferences, language);
    t.text1034 = text(Msg::MaximaSmaller, language);
    t.radio1000 = text(Msg::RefineHorizontal, language);
    t.radio1001 = text(Msg::RefineVertical, language);
    t.cancel2 = text(Msg::Cancel, language);
    return t;
}

std::string refineMessageChooseOption(int language) {
    return text(Msg::ChooseOption, language);
}

std::string refineMessageUndefinedValues(int language) {
    return text(Msg::UndefinedValues, language);
}

ViewerDialogTexts viewerDialogTexts(int language) {
    ViewerDialogTexts t;
    t.group1033 = text(Msg::ShowCoordinatesOf, language);
    t.radio1000 = text(Msg::LinesIntersection, language);
    t.radio1001 = text(Msg::Nodes, language);
    t.cancel2 = text(Msg::Cancel, language);
    return t;
}

}  // namespace tramora
