// The time to show a coordinate file of a 500 x 500 grid (250 002 lines,
// about 15 MB) in a viewer window, painted once: the platform's viewer
// against the QPlainTextEdit it replaced. The report gives the ratio of the
// median times measured in this one run (reference / product) and the load
// the machine ran under. Runs without a display (offscreen) unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

#include "bench/fastest_times.h"
#include "bench/machine_load.h"
#include "bench/text_viewer_reference.h"
#include "platform/qt_text_viewer.h"
#include "tests/platform/big_grid_file.h"

namespace {

QString bigFile;
QWidget* owner = nullptr;

// Counts the paints of text viewports, to tell that each case painted its
// window within the time measured.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("qt_scrollarea_viewport"))
            ++paints;
        return false;
    }
} painted;

// Lets the window system expose the new window and the widget paint it.
void settle(benchmark::State& state) {
    const int before = painted.paints;
    QElapsedTimer waited;
    waited.start();
    do QCoreApplication::processEvents();
    while (painted.paints == before && waited.elapsed() < 5000);
    if (painted.paints == before) state.SkipWithError("the window was not painted");
}

void dropClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void reference(benchmark::State& state) {
    // The font the viewer uses where Liberation Mono is installed.
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(14);
    for (auto _ : state) {
        QPlainTextEdit* view = reference::showWithTextEdit(owner, bigFile, font);
        if (!view) {
            state.SkipWithError("the file cannot be read");
            return;
        }
        settle(state);
        state.PauseTiming();
        view->close();
        dropClosed();
        state.ResumeTiming();
    }
}

void product(benchmark::State& state) {
    plat::TextViewers viewers(owner);
    for (auto _ : state) {
        if (!viewers.show(bigFile)) {
            state.SkipWithError("the file cannot be read");
            return;
        }
        settle(state);
        state.PauseTiming();
        viewers.closeAll();
        dropClosed();
        state.ResumeTiming();
    }
}

BENCHMARK(reference)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(product)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bigFile = dir.filePath(QStringLiteral("grid.txt"));
    QFile f(bigFile);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(bigGridFile()) < 0) {
        std::printf("cannot write the test file\n");
        return 1;
    }
    f.close();
    QWidget frame;
    owner = &frame;
    app.installEventFilter(&painted);
    // The offscreen window system cannot raise windows and says so each time.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("does not support raise()")))
            std::fprintf(stderr, "%d: %s\n", int(type), qPrintable(message));
    });

    std::printf("load (/proc/loadavg) before: %s\n", loadAverage().c_str());
    FastestTimes reporter;
    runInterleaved(argc, argv, reporter);
    std::printf("load (/proc/loadavg) after:  %s\n", loadAverage().c_str());
    const double ref = reporter.median("reference"), now = reporter.median("product");
    if (ref > 0 && now > 0)
        std::printf("show a 250 002-line file (%.1f MB): reference %.1f ms, product %.2f ms (medians of 7), "
                    "ratio %.0f\n",
                    QFileInfo(bigFile).size() / 1e6, ref, now, ref / now);
    else
        std::printf("show a 250 002-line file: a case did not run\n");
    benchmark::Shutdown();
    return 0;
}
