// The generation on the window: the generation start, blocks of sweeps with
// their progress pictures and the precision question, the finish that keeps
// the first grid and writes the coordinate files, and the math-error abort.
#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/frame/desenha.h"
#include "grid/frame/file_dialogs.h"
#include "grid/frame/layout.h"

namespace tramora {

namespace {

void drawGrid(Tramora& t) {
    const ViewState& v = t.view;
    DESENHA(t, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.showAxes, v.gridXMin, v.gridYMin,
            v.pictureTitle);
}

// The grid with a caption and the sweep count below it.
void countPicture(Tramora& t, int captionX, const char* caption) {
    auto& s = t.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    s.clear();
    drawGrid(t);
    s.setColorRgb(0x000000);
    s.moveTo(captionX, 325);
    s.outText(caption);
    s.moveTo(80, 350);
    s.outText(trimRight(fmtio::formatI(t.grid().sweepCount, 5)));
}

// True for "Yes".
bool askForPrecision(Tramora& t) {
    const std::string count = fmtio::formatI(t.grid().sweepCount, 5);
    const int answer =
        t.p.messageBox(precisionQuestion(count, t.language()), t.text(Msg::Question), plat::MsgType::YesNo);
    focusFrame(t);
    return answer == plat::MsgYes;
}

}  // namespace

// "Wait" as a shadowed label while the next block runs.
void drawWait(Tramora& t) {
    auto& s = t.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    const int x = t.portuguese() ? 70 : 75;
    const char* word = t.text(Msg::Wait);
    s.setColorIndex(11);
    s.moveTo(x, 30);
    s.outText(word);
    s.setColorIndex(0);
    s.moveTo(x + 1, 31);
    s.outText(word);
}

RequestEnd GENERATION_START(Tramora& t) {
    t.smoothing.sweepsPerBlock = generationStart(t.grid(), t.smoothing.attraction);
    return RUN_SWEEP_BLOCKS(t);
}

RequestEnd SWEEP_BLOCK(Tramora& t) {
    const GridData& g = t.grid();
    // Only a grid on the window can be swept further.
    if (g.nEta < kMinLines || g.nEta > kMaxLines || g.nQsi < kMinLines || g.nQsi > kMaxLines) {
        setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
        return RequestEnd::Idle;
    }
    return RUN_SWEEP_BLOCKS(t);
}

RequestEnd RUN_SWEEP_BLOCKS(Tramora& t) {
    GridData& g = t.grid();
    for (;;) {
        setMenusEnabled(t, kActionsMenu, kPreferencesMenu, false);
        const int sweeps = t.smoothing.sweepsPerBlock;
        t.smoothing.sweeper.start(g, t.smoothing.attraction);
        for (int done = 0; done < sweeps;) {
            // Every sweep up to the next progress picture (or the block's
            // end) in one call: the kernel keeps several in flight at once.
            int n = 1;
            while (done + n < sweeps && !showsProgressPicture(g.sweepCount + n))
                ++n;
            done += n;
            if (t.smoothing.sweeper.sweeps(g, n) == SweepOutcome::MathError)
                t.smoothing.mathErrorFlag = kMathErrorFlag;
            if (t.smoothing.mathErrorFlag == kMathErrorFlag) {
                MATH_ERROR_ABORT(t);
                return RequestEnd::Idle;
            }
            if (showsProgressPicture(g.sweepCount)) {
                countPicture(t, 35, t.text(Msg::FirstIterations));
                if (t.open.slowStart)
                    t.pause(1000);
            }
        }
        countPicture(t, 45, t.text(Msg::IterationNumber));
        if (!askForPrecision(t))
            break;
        t.smoothing.sweepsPerBlock = kLaterBlockSweeps;
        drawWait(t);
    }
    FINISH_GRID(t);
    return RequestEnd::GridShown;
}

void FINISH_GRID(Tramora& t) {
    GridData& g = t.grid();
    g.keepFirstFinishedGrid();
    auto& s = t.p.surface();
    s.setColorRgb(0xFFFFFF);
    s.rectangle(true, 30, 320, 190, 380);

    const std::optional<CoordinateWriteError> error = writeCoordinateFiles(t.folders.programDir, g, t.language());
    if (!error)
        return;
    // The grid stays on the window and in memory; the four files stay as
    // they were, all describing the grid written before.
    t.p.messageBox(notWrittenText(t, error->path, error->reason), t.attention(), plat::MsgType::Warning);
    focusFrame(t);
}

void MATH_ERROR_ABORT(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
    t.p.messageBox(t.text(Msg::MathError), t.attention(), plat::MsgType::Warning);
    focusFrame(t);
    mathErrorAbort(t.grid(), t.smoothing.attraction);
    t.p.surface().clear();
    LAYOUT(t);
    t.smoothing.mathErrorFlag = 0;
}

}  // namespace tramora
