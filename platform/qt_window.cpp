// The frame window, its drawing view and its status bar.
#include "platform/qt_platform.h"

#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "platform/qt_platform_parts.h"

namespace plat {

using namespace qt_parts;

namespace {

// A title as the programs hand it over may be NUL-terminated and
// blank-padded.
std::string cleanTitle(const std::string& title) {
    std::string t = title.substr(0, title.find('\0'));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
}

}  // namespace

void QtPlatform::syncViewSize() {
    const QSize size(surface().width(), surface().height());
    if (view_->size() != size) view_->resize(size);
}

// Repaints only the pixels that changed since the picture was last shown: a
// grid picture drawn anew after a clear sends the window (and the X server)
// the part that moved, not the whole surface.
void QtPlatform::checkSurfaceChanged() {
    const unsigned long generation = surface().generation();
    syncViewSize();
    if (generation != shownGeneration_) {
        shownGeneration_ = generation;
        const QRegion changed = surface().updateCopy(shown_);
        if (!changed.isEmpty()) view_->update(changed);
    }
}

Rect QtPlatform::screen() {
    Rect r;
    runOnGui([&] { r = toRect(screenGeometry()); });
    return r;
}

WindowConfig QtPlatform::windowConfig() {
    WindowConfig cfg;
    runOnGui([&] {
        cfg = config_;
        cfg.width = surface().width();
        cfg.height = surface().height();
    });
    return cfg;
}

bool QtPlatform::setWindowConfig(WindowConfig& cfg) {
    bool applied = false;
    runOnGui([&] {
        const QRect screen = screenGeometry();
        // Sizes below 1 (-1 in practice) ask for the platform's choice.
        const int width = cfg.width > 0 ? cfg.width : screen.width();
        const int height = cfg.height > 0 ? cfg.height : screen.height();
        if (!surface().resize(width, height)) {
            cfg = config_;
            cfg.width = surface().width();
            cfg.height = surface().height();
            return;
        }
        applied = true;
        config_.width = width;
        config_.height = height;
        config_.textCols = cfg.textCols > 0 ? cfg.textCols : width / 8;
        config_.textRows = cfg.textRows > 0 ? cfg.textRows : height / 16;
        config_.colors = cfg.colors > 0 ? cfg.colors : 256;
        config_.fontSize = cfg.fontSize > 0 ? cfg.fontSize : 16;
        const std::string title = cleanTitle(cfg.title);
        if (!title.empty()) {
            config_.title = title;
            // The frame carries the program's name and the drawing window's title.
            const QString program = QCoreApplication::applicationName();
            frame_->setWindowTitle(program.isEmpty() || program == qs(title)
                                       ? qs(title)
                                       : program + QStringLiteral(" - ") + qs(title));
        }
        checkSurfaceChanged();
        cfg = config_;
    });
    return applied;
}

Rect QtPlatform::frameMaxRect() {
    Rect r;
    runOnGui([&] {
        QScreen* s = primaryScreen();
        r = toRect(s ? s->availableGeometry() : screenGeometry());
    });
    return r;
}

Rect QtPlatform::frameRect() {
    Rect r;
    runOnGui([&] { r = toRect(frame_->frameGeometry()); });
    return r;
}

void QtPlatform::setFrameRect(const Rect& r) {
    runOnGui([&] {
        if (frame_->isMaximized()) frame_->setWindowState(frame_->windowState() & ~Qt::WindowMaximized);
        // The rectangle includes the decorations; Qt's geometry does not.
        const QRect outer = frame_->frameGeometry();
        const QRect inner = frame_->geometry();
        const int left = inner.left() - outer.left();
        const int top = inner.top() - outer.top();
        const int right = outer.right() - inner.right();
        const int bottom = outer.bottom() - inner.bottom();
        frame_->setGeometry(r.x + left, r.y + top, std::max(1, r.width - left - right),
                            std::max(1, r.height - top - bottom));
    });
}

void QtPlatform::maximizeFrame() {
    runOnGui([&] { frame_->showMaximized(); });
}

// The one drawing window always fills the frame: nothing to arrange.
void QtPlatform::tileWindows() {}
void QtPlatform::maximizeDrawingWindow() {}

void QtPlatform::toggleStatusBar() {
    runOnGui([&] {
        QStatusBar* bar = frame_->statusBar();
        bar->setHidden(!bar->isHidden());
    });
}

void QtPlatform::scrollPosition(int& x, int& y) {
    runOnGui([&] {
        x = scroll_->horizontalScrollBar()->value();
        y = scroll_->verticalScrollBar()->value();
    });
}

void QtPlatform::setScrollPosition(int x, int y) {
    runOnGui([&] {
        scroll_->horizontalScrollBar()->setValue(x);
        scroll_->verticalScrollBar()->setValue(y);
    });
}

void QtPlatform::raiseFrame() {
    runOnGui([&] {
        frame_->raise();
        frame_->activateWindow();
    });
}

}  // namespace plat
