// Mouse events on the drawing view and the wait for the left button.
#include "platform/qt_platform.h"

#include <QEventLoop>

#include "platform/qt_platform_parts.h"

namespace plat {

using namespace qt_parts;

void QtPlatform::setMouseCallback(MouseCallback cb) {
    runOnGui([&] { mouseCallback_ = std::move(cb); });
}

// Position and held flag change under the lock because waitLeftRelease reads them from the program
// thread.
void QtPlatform::viewMousePress(int button, int keys, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
        if (button == KeyLeft) leftHeld_ = true;
    }
    // Only left and right presses become events; any other button still updates the position.
    const int event = button == KeyLeft ? MouseLeftDown : button == KeyRight ? MouseRightDown : 0;
    // The command runs with this copy, so a later setMouseCallback does not change the callback it
    // uses.
    const MouseCallback callback = mouseCallback_;
    if (event && callback && !aborting())
        gate_.run([&] { runCommand("mouse command", [&] { callback(event, keys, pos.x(), pos.y()); }); },
                  CommandGate::WhenBusy::Drop);
}

void QtPlatform::viewMouseMove(int keys, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
    }
    const MouseCallback callback = mouseCallback_;
    if (callback && !aborting())
        gate_.run([&] { runCommand("mouse command", [&] { callback(MouseMove, keys, pos.x(), pos.y()); }); },
                  CommandGate::WhenBusy::Drop);
}

void QtPlatform::viewMouseRelease(int button, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
        // Only a left release bumps releaseCount_, the value waiters compare against, and keeps
        // its own position apart from later moves.
        if (button == KeyLeft) {
            leftHeld_ = false;
            releasePos_ = pos;
            ++releaseCount_;
        }
    }
    // Both kinds of waiter are woken: threads sleeping on cv_, and a GUI-thread loop through
    // quitReleaseLoop_.
    cv_.notify_all();
    if (button == KeyLeft && quitReleaseLoop_) quitReleaseLoop_();
}

void QtPlatform::waitLeftRelease(int& x, int& y) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (aborting_) throw ProgramAborted();
    // With the button already up, the last known position is the answer at once.
    if (!leftHeld_) {
        x = lastPos_.x();
        y = lastPos_.y();
        return;
    }
    // A change in the count, not leftHeld_, marks the release, so a release followed by a new
    // press before the waiter looks still ends the wait.
    const unsigned long start = releaseCount_;
    if (onGuiThread()) {
        // Inside a press handler: serve the window until the release arrives.
        lock.unlock();
        QEventLoop loop;
        // Each nested wait saves the quit function it replaces and restores it on the way out.
        std::function<void()> outer = quitReleaseLoop_;
        quitReleaseLoop_ = [&loop, outer] {
            loop.quit();
            if (outer) outer();  // a wait further down the stack ends too
        };
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(mutex_);
                // Tested before every exec, so a release handled before the loop started does not
                // leave it waiting.
                if (releaseCount_ != start || aborting_) break;
            }
            loop.exec();
        }
        quitReleaseLoop_ = outer;
        lock.lock();
        // Woken by the end: there is no release point to act on.
        if (releaseCount_ == start) throw ProgramAborted();
        x = releasePos_.x();
        y = releasePos_.y();
        return;
    }
    cv_.wait(lock, [&] { return releaseCount_ != start || aborting_; });
    // The end wins even when a release arrived at the same moment.
    if (aborting_) throw ProgramAborted();
    x = releasePos_.x();
    y = releasePos_.y();
}

}  // namespace plat
