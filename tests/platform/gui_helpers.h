// Helpers for tests that drive the real widgets of the Qt platform. The
// test's main thread is the GUI thread; a std::thread plays the program
// thread.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/qt_platform.h"

namespace guitest {

// Serves the event loop until `done` holds; false on timeout.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void spinFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Answers the next modal window: armed before the call that opens it, it
// polls until a modal widget shows and has become the active window (keys
// go to its focus from then on), and then acts on it once.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || !w->isActiveWindow()) return;
            timer_.stop();
            act_(w);
            answered_ = true;
        });
        timer_.start();
    }
    bool answered() const { return answered_; }

private:
    QTimer timer_;
    std::function<void(QWidget*)> act_;
    bool answered_ = false;
};

// Runs `work` on a second thread while the GUI thread serves events, as the
// program thread would. Returns false when the work was cut short by the end
// of the program (ProgramAborted) or did not finish in time.
inline bool runAsProgram(plat::QtPlatform& platform, const std::function<void()>& work,
                         int timeoutMs = 10000) {
    std::atomic<bool> finished{false};
    std::atomic<bool> aborted{false};
    std::thread program([&] {
        try {
            work();
        } catch (const plat::ProgramAborted&) {
            aborted = true;
        }
        finished = true;
    });
    const bool inTime = spinUntil([&] { return finished.load(); }, timeoutMs);
    if (!inTime) {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        platform.abort();
        spinUntil([&] { return finished.load(); }, 2000);
    }
    program.join();
    EXPECT_TRUE(inTime) << "the program thread did not finish";
    return inTime && !aborted;
}

template <class W>
W* child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

}  // namespace guitest
