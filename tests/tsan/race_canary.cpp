// A race the ThreadSanitizer stage must report: the window thread writes a
// value inside Qt's event loop, and the program thread reads it with
// nothing ordering the two (the flag it waits on is relaxed). The stage
// runs it first: a sanitizer set up so that it misses this race would miss
// the same mistake in the programs, and the stage fails instead of passing
// unchecked.
#include <QApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int shared = 0;
    std::atomic<bool> written{false};
    plat::ProgramHooks hooks;
    hooks.main = [&](plat::Platform& p) {
        QMetaObject::invokeMethod(
            &app,
            [&] {
                shared = 1;
                written.store(true, std::memory_order_relaxed);
            },
            Qt::QueuedConnection);
        while (!written.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int seen = shared;
        p.setExitMode(plat::ExitMode::Quiet);
        if (seen != 1)
            p.exitProgram(3);
    };
    return plat::runProgramWith(app, hooks);
}
