// Runs a program: the GUI thread serves the frame, the main routine runs on its own thread
// (or, for a program that asks so, on the GUI thread).
#include "platform/qt_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <thread>

namespace plat {

namespace {

// Runs `routine`; a failure ends the program with code 1, the program's own
// end passes through.
template <class Routine>
void runEndingOnFailure(QtPlatform& platform, Routine routine) {
    try {
        routine();
    } catch (const ProgramAborted&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "program failed: %s\n", e.what());
        try {
            platform.exitProgram(1);
        } catch (const ProgramAborted&) {
        }
    }
}

// Runs the main routine; a normal return ends the program in the exit mode
// in force with code 0.
void runMain(QtPlatform& platform, const ProgramHooks& hooks) {
    runEndingOnFailure(platform, [&] {
        if (hooks.main) hooks.main(platform);
        platform.exitProgram(0);
    });
}

// Runs the main routine on the GUI thread; a failure ends the program as
// runMain's does, a return leaves it running.
void runWindowMain(QtPlatform& platform, const ProgramHooks& hooks) {
    runEndingOnFailure(platform, [&] { hooks.windowMain(platform); });
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramHooks& hooks) {
    QApplication app(argc, argv);
    return runProgramWith(app, hooks);
}

int runProgramWith(QApplication& app, const ProgramHooks& hooks) {
    // The end is the frame's own: its close box and exitProgram decide the code.
    app.setQuitOnLastWindowClosed(false);
    bool ended = false;
    bool looping = false;
    QtPlatform platform;
    platform.setEndHandler([&](int code) {
        ended = true;
        // Outside the application's loop an exit would only make every later
        // loop return at once.
        if (looping) QCoreApplication::exit(code);
    });
    try {
        if (hooks.initialSettings) hooks.initialSettings(platform);
    } catch (const ProgramAborted&) {
    }
    if (ended) return platform.exitCode();  // ended while the menus were built
    platform.frame()->show();

    if (hooks.windowMain) {
        // Queued: it starts once the event loop below runs, as a command, so
        // that what the user picks meanwhile runs after it.
        QTimer::singleShot(0, platform.frame(), [&] { platform.runAsCommand([&] { runWindowMain(platform, hooks); }); });
        looping = true;
        app.exec();
        looping = false;
        platform.abort();
        return platform.exitCode();
    }

    // The program thread tells the GUI thread when it has unwound.
    QEventLoop unwinding;
    std::atomic<bool> finished{false};
    std::thread program([&] {
        runMain(platform, hooks);
        finished = true;
        QMetaObject::invokeMethod(&unwinding, &QEventLoop::quit, Qt::QueuedConnection);
    });

    looping = true;
    app.exec();
    looping = false;
    platform.abort();
    // Serve the hand-overs still queued until the main routine has unwound:
    // its destructors run and its files are closed before the process ends,
    // however long a computation that makes no platform call still takes.
    if (!finished) unwinding.exec();
    program.join();
    return platform.exitCode();
}

}  // namespace plat
