// Save Project: the clean work area saved as a bitmap and the calibration and
// mark pixels in the text file beside it, so that loading the project again
// gives the same marks and values.
#include <optional>
#include <string>

#include "common/atomic_write.h"

#include "digitizer/core/data_export.h"
#include "digitizer/core/project_file.h"
#include "digitizer/core/save_files.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "common/text.h"

namespace quelvo {

namespace {

bool endsWithDat(const std::string& name) { return name.size() >= 3 && name.compare(name.size() - 3, 3, "dat") == 0; }

bool savable(Quelvo& q) {
    const int count = q.digitizing.marks.count;
    if (q.flags.bitmapLoaded == 0)
        STEP_WARNING(q, 1);
    else if (count < kAxisMarks)
        STEP_WARNING(q, 2);
    else if (count == kAxisMarks)
        STEP_WARNING(q, 3);
    else
        return true;
    return false;
}

// The work area as the image keeps it: the chart on the background, no dots,
// wherever the marks were clicked.
void cleanWorkArea(Quelvo& q) {
    auto& s = q.p.surface();
    s.setColorRgb(kWorkAreaColor);
    s.rectangle(true, kChartX, kChartY, kProjectRight, kProjectBottom);
    REDRAW_CHART(q, false);
}

// The image and its data file are one set: both are written aside whole
// and then put in place together, so the folder never holds the new chart
// with the old marks. On a failure both files stay as they were.
enum class PairSave { Saved, ImageFailed, DataFailed };

PairSave saveProjectPair(Quelvo& q, const std::string& imageName, std::string& failedPath, std::string& reason) {
    const std::string image =
        q.p.surface().bitmapFileBytes(kChartX, kChartY, kProjectRight, kProjectBottom);
    if (image.empty())
        return PairSave::ImageFailed;
    const auto& d = q.digitizing;
    const std::string data = writeProject(d.marks, d.calibration);
    const std::optional<fmtio::FileSetError> error =
        writeProjectPair(imageName, image, data, q.inProgramDir(kProjectJournal));
    if (!error)
        return PairSave::Saved;
    failedPath = error->path;
    reason = error->reason;
    return error->path == imageName ? PairSave::ImageFailed : PairSave::DataFailed;
}

void writeProjectData(Quelvo& q, const std::string& imageName) {
    const auto& d = q.digitizing;
    const std::string dataName = projectDataName(imageName);
    const std::string reason = writeWholeFile(dataName, writeProject(d.marks, d.calibration));
    if (!reason.empty())
        showWarning(q, saveFailureText(dataName, reason, 1), saveFailureText(dataName, reason, 2));
}

}  // namespace

bool SAVE2(Quelvo& q, std::string& name, bool& same) {
    auto& d = q.digitizing;
    const std::string projects = q.inProgramDir("TB/Projects");
    plat::FileDialogSpec spec;
    spec.initialDir = projects;
    spec.filters = {{"Bitmap Files", "*.bmp"}};
    spec.defaultExt = "bmp";
    if (d.projectSaved == 1) {
        name = fmtio::trimRight(d.bitmapFile);
        spec.fileName = fmtio::fileNameOf(name);
    } else {
        name.clear();
    }
    for (;;) {
        const std::optional<std::string> chosen = q.p.saveFileDialog(spec);
        if (!chosen || chosen->empty())
            return false;
        spec.fileName = *chosen;
        // The data file's name replaces the last three characters by "dat":
        // it would overwrite such an image.
        if (endsWithDat(*chosen)) {
            showWarning(q, Msg::ImageNameEndsInDat);
            continue;
        }
        if (*chosen == name) {
            same = true;
            return true;
        }
        const NameProbe probe = probeNewFile(*chosen);
        if (probe.kind == NameProbe::Failed) {
            showWarning(q, saveFailureText(*chosen, probe.reason, 1), saveFailureText(*chosen, probe.reason, 2));
            continue;
        }
        if (probe.kind == NameProbe::Exists && askKeepExisting(q, Msg::ProjectExists))
            continue;
        name = *chosen;
        d.projectSaved = 1;
        return true;
    }
}

void S_IMAGEM(Quelvo& q) {
    if (!savable(q))
        return;
    auto& d = q.digitizing;
    // A project whose points do not convert to finite values would not open
    // again: nothing is saved.
    MarkTable converted = d.marks;
    convertAllPoints(converted, d.calibration);
    if (const std::optional<NonFiniteValue> bad = firstNonFiniteValue(converted)) {
        showWarning(q, nonFiniteValueText(*bad, 1), nonFiniteValueText(*bad, 2));
        return;
    }
    std::string name;
    bool same = false;
    const bool accepted = SAVE2(q, name, same);
    if (!accepted)
        return;
    cleanWorkArea(q);
    if (same) {
        writeProjectData(q, name);
    } else {
        std::string failedPath, reason;
        switch (saveProjectPair(q, name, failedPath, reason)) {
        case PairSave::Saved:
            d.bitmapFile = name;
            REFAZ_TELA(q, 1);
            break;
        case PairSave::ImageFailed:
            showWarning(q, Msg::ImageNotSaved);
            break;
        case PairSave::DataFailed:
            showWarning(q, saveFailureText(failedPath, reason, 1), saveFailureText(failedPath, reason, 2));
            break;
        }
    }
    REDRAW_CHART(q);
}

}  // namespace quelvo
