// What a user of the grid generator waits for, on a 500 x 500 grid, timed
// in one run beside the code paths the program used before (kept in
// picture_reference.h and coordinate_files_reference.h): one picture of the
// window, the first block of 32 sweeps with its 13 pictures up to the
// question, and the four coordinate files written after "No". The program's
// own routines run on the real platform without a display (offscreen), from
// a scratch program folder.
//
// Each case is run `rounds` times (default 7; the first argument changes
// it), the program's and the reference's runs alternating, and the medians
// are compared: other work on the machine slows both alike.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/machine_load.h"
#include "bench/coordinate_files_reference.h"
#include "bench/picture_reference.h"
#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/frame/view_math.h"
#include "platform/qt_platform.h"
#include "tests/grid/grid_shapes.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLines = 500;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The grid an all-points file of a C-shaped region would hold.
const tramora::GridData& fileGrid() {
    static std::unique_ptr<tramora::GridData> g;
    if (!g) {
        g = shapes::boundary(shapes::Shape::CShape, kLines, kLines);
        tramora::initialInterior(*g, true);
    }
    return *g;
}

// The thread count the sweeps used before the team was sized by the
// processor's affinity: the machine's hardware threads.
int threadsBefore(int nEta, int nQsi, int sweeps) {
    const long long rows = std::max(0, nEta - 2), nodes = rows * std::max(0, nQsi - 2);
    const long long hardware = std::max(1u, std::thread::hardware_concurrency());
    const long long n = std::min({hardware, rows / 56, nodes * std::max(sweeps, 1) / 50000});
    return int(std::max(1LL, n));
}

class Program {
public:
    explicit Program(const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy(fs::path(BENCH_PROGRAM_FOLDER) / "TB", folder / "TB",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::current_path(folder);
        platform_ = std::make_unique<plat::QtPlatform>();
        platform_->script.messageBox = [this](const std::string&, const std::string&, plat::MsgType type) {
            if (type == plat::MsgType::YesNo) asked_ = Clock::now();
            return int(type == plat::MsgType::YesNo ? plat::MsgNo : plat::MsgOk);
        };
        t_ = std::make_unique<tramora::Tramora>(*platform_);
        t_->pauses = false;
        tramora::INITIALSETTINGS(*t_);
        tramora::GERA(*t_, false);
        tramora::Tramora& t = *t_;
        t.prefs.uiLanguage = 2;
        t.prefs.gridColor = 9;  // apart from the black texts
        t.folders.programDir = folder.string();
        t.open.dataFileName = tramora::padded(folder.string() + "/c_shape_grid.txt", tramora::kFileNameLength);
        load();
        tramora::ViewState& v = t.view;
        v.pictureTitle = tramora::padded(tramora::titleFromFileName(t.open.dataFileName), tramora::kTitleLength);
        v.plotOriginX = 200;
        v.plotOriginY = tramora::plotOriginY(t.window.config.width);
        tramora::computeExtents(t.grid(), v);
        tramora::computeScales(v);
    }

    tramora::Tramora& t() { return *t_; }
    plat::Surface& surface() { return platform_->surface(); }

    // The grid as the file holds it, before any sweep.
    void load() {
        *t_->gridData = fileGrid();
        t_->grid().sweepCount = 0;
    }

    // The program's first block from "Calculate": sweeps, pictures, the
    // question (answered "No"), then the four files. Gives the seconds to
    // the question and from it to the end.
    std::pair<double, double> firstBlock() {
        load();
        const auto start = Clock::now();
        tramora::GENERATION_START(*t_);
        const auto end = Clock::now();
        return {seconds(start, asked_), seconds(asked_, end)};
    }

    // The same block the way the program ran it before: threads by the
    // hardware, the pictures through the reference drawing.
    double firstBlockBefore(reference::Canvas& canvas) {
        load();
        tramora::Tramora& t = *t_;
        tramora::GridData& g = t.grid();
        auto& s = surface();
        const auto start = Clock::now();
        const int sweeps = tramora::generationStart(g, t.smoothing.attraction);
        t.smoothing.sweeper.start(g, t.smoothing.attraction);
        for (int done = 0; done < sweeps;) {
            int n = 1;
            while (done + n < sweeps && !tramora::showsProgressPicture(g.sweepCount + n)) ++n;
            done += n;
            t.smoothing.sweeper.setThreads(threadsBefore(g.nEta, g.nQsi, n));
            if (t.smoothing.sweeper.sweeps(g, n) != tramora::SweepOutcome::Completed) std::abort();
            if (tramora::showsProgressPicture(g.sweepCount) || done == sweeps) {
                s.clear();
                canvas.clear();
                reference::picture(t, canvas);
                s.setColorRgb(0x000000);
                s.moveTo(35, 325);
                s.outText("  First 32 iterations");
                s.moveTo(80, 350);
                s.outText(tramora::trimRight(fmtio::formatI(g.sweepCount, 5)));
            }
        }
        const auto end = Clock::now();
        t.smoothing.sweeper.setThreads(0);
        return seconds(start, end);
    }

    double picture() {
        const tramora::ViewState& v = t_->view;
        surface().clear();
        const auto start = Clock::now();
        tramora::DESENHA(*t_, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.showAxes, v.gridXMin,
                         v.gridYMin, v.pictureTitle);
        return seconds(start, Clock::now());
    }

    double pictureBefore(reference::Canvas& canvas) {
        surface().clear();
        canvas.clear();
        const auto start = Clock::now();
        reference::picture(*t_, canvas);
        return seconds(start, Clock::now());
    }

    double files() {
        const auto start = Clock::now();
        if (tramora::writeCoordinateFiles(t_->folders.programDir, t_->grid(), 2)) std::abort();
        return seconds(start, Clock::now());
    }

    double filesBefore() {
        const auto start = Clock::now();
        if (!reference::writeCoordinateFiles(t_->folders.programDir, t_->grid(), 2)) std::abort();
        return seconds(start, Clock::now());
    }

private:
    std::unique_ptr<plat::QtPlatform> platform_;
    std::unique_ptr<tramora::Tramora> t_;
    Clock::time_point asked_;
};

// Whether the program's picture has the grid colour exactly where the
// reference drew its lines (the texts lie outside the grid's area).
bool samePixels(Program& p, reference::Canvas& canvas) {
    p.picture();
    canvas.clear();
    canvas.setColor(p.surface().paletteEntry(tramora::gridColorFromFile(p.t().prefs.gridColor.load())));
    reference::drawGridLines(p.t().grid(), canvas, p.t().view.plotOriginX, p.t().view.plotOriginY,
                             p.t().view.scaleX, p.t().view.scaleY, p.t().view.gridXMin, p.t().view.gridYMin);
    const QImage mine = p.surface().snapshot();
    const QImage& ref = canvas.image();
    const QRgb ink = 0xFF000000u | p.surface().paletteEntry(tramora::gridColorFromFile(p.t().prefs.gridColor.load()));
    int inked = 0;
    for (int y = 0; y < mine.height(); ++y)
        for (int x = 0; x < mine.width(); ++x)
            if ((mine.pixel(x, y) == ink) != (ref.pixel(x, y) == ink))
                return false;
            else
                inked += ref.pixel(x, y) == ink;
    return inked > 0;
}

void report(const char* what, const std::vector<double>& before, const std::vector<double>& now,
            const char* target) {
    const double b = median(before), n = median(now);
    std::printf("  %-44s %8.1f ms %8.1f ms %7.2f%s\n", what, b * 1e3, n * 1e3, b / n, target);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const fs::path folder = fs::temp_directory_path() / ("program_bench_" + std::to_string(::getpid()));

    {
        Program p(folder);
        reference::Canvas canvas(p.surface().width(), p.surface().height());
        std::printf("500 x 500 all-points grid, surface %d x %d, %d rounds, %d of %d CPUs allowed\n",
                    p.surface().width(), p.surface().height(), rounds, tramora::wavefront::currentCpus().allowed,
                    tramora::wavefront::currentCpus().online);
        std::printf("load (/proc/loadavg) before: %s\n", loadAverage().c_str());
        std::printf("  picture pixels as before: %s\n", samePixels(p, canvas) ? "yes" : "NO");

        std::vector<double> picBefore, picNow, blockBefore, blockNow, filesBefore, filesNow, finish;
        for (int r = 0; r < rounds; ++r) {
            picBefore.push_back(p.pictureBefore(canvas));
            picNow.push_back(p.picture());
            blockBefore.push_back(p.firstBlockBefore(canvas));
            const auto [toQuestion, afterNo] = p.firstBlock();
            blockNow.push_back(toQuestion);
            finish.push_back(afterNo);
            filesBefore.push_back(p.filesBefore());
            filesNow.push_back(p.files());
        }
        std::printf("  %-44s %11s %11s %7s\n", "median of the rounds", "before", "now", "ratio");
        report("one picture", picBefore, picNow, "   (target >= 4)");
        report("first block of 32 with 13 pictures", blockBefore, blockNow, "");
        report("four coordinate files", filesBefore, filesNow, "   (target >= 5)");
        std::printf("  %-44s %20.1f ms\n", "\"No\" to the end of the files", median(finish) * 1e3);
        std::printf("load (/proc/loadavg) after: %s\n", loadAverage().c_str());
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return 0;
}
