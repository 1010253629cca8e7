// The Qt platform's construction and its hand-over of work to the GUI thread.
#include "platform/qt_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <exception>

#include "platform/qt_platform_parts.h"
#include "platform/qt_text_viewer.h"
#include "platform/runtime.h"

namespace plat {

using namespace qt_parts;

namespace {

constexpr int kRepaintIntervalMs = 30;

int keysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    return (buttons & Qt::LeftButton ? KeyLeft : 0) | (buttons & Qt::RightButton ? KeyRight : 0) |
           (modifiers & Qt::ShiftModifier ? KeyShift : 0) | (modifiers & Qt::ControlModifier ? KeyControl : 0);
}

int buttonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return KeyLeft;
    if (button == Qt::RightButton) return KeyRight;
    return 0;
}

// Paints the drawing surface at 1:1 and hands mouse events to the platform.
class SurfaceView : public QWidget {
public:
    explicit SurfaceView(QtPlatform& platform) : platform_(platform) {
        setObjectName(QStringLiteral("surfaceView"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Paints from the platform's copy of the picture, which the repaint
    // timer keeps up to date, so painting never waits for the surface.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QImage& picture = platform_.shownPicture();
        for (const QRect& area : event->region()) {
            if (!picture.rect().contains(area)) painter.fillRect(area, palette().dark());
            painter.drawImage(area.topLeft(), picture, area);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        platform_.viewMousePress(buttonOf(e->button()), keysOf(e->buttons(), e->modifiers()), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        platform_.viewMouseMove(keysOf(e->buttons(), e->modifiers()), e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        platform_.viewMouseRelease(buttonOf(e->button()), e->position().toPoint());
    }

private:
    QtPlatform& platform_;
};

class Frame : public QMainWindow {
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (onClose) onClose();
    }
};

}  // namespace

// A piece of GUI work handed over by another thread.
struct QtPlatform::Task {
    enum State { Pending, Running, Done, Cancelled } state = Pending;
    std::exception_ptr error;
};

namespace {

// Runs on the GUI thread the work handed over from other threads: each
// queued call of runNext takes one piece of work from the platform's queue.
// The call carries no data of its own: everything the work needs passes
// through the queue's lock.
class HandOverContext : public QObject {
    Q_OBJECT
public:
    explicit HandOverContext(std::function<void()> runNext) : runNext_(std::move(runNext)) {}
public slots:
    void runNext() { runNext_(); }

private:
    std::function<void()> runNext_;
};

}  // namespace

QtPlatform::QtPlatform() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::logic_error("QtPlatform needs a QApplication");
    }
    guiThread_ = QThread::currentThread();
    guiContext_ = new HandOverContext([this] {
        std::function<void()> next;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (handOvers_.empty()) return;
            next = std::move(handOvers_.front());
            handOvers_.pop_front();
        }
        next();
    });

    const QRect screen = screenGeometry();
    surface_ = std::make_unique<Surface>(screen.width(), screen.height());
    config_.width = screen.width();
    config_.height = screen.height();
    config_.title = QCoreApplication::applicationName().toStdString();
    aboutText_ = config_.title;

    auto* frame = new Frame;
    frame->onClose = [this] { frameClosed(); };
    frame_ = frame;
    frame_->setWindowTitle(qs(config_.title));
    frame_->menuBar()->setNativeMenuBar(false);
    frame_->statusBar()->show();

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new SurfaceView(*this);
    view_->resize(screen.size());
    scroll_->setWidget(view_);
    frame_->setCentralWidget(scroll_);
    textViewers_ = std::make_unique<TextViewers>(frame_);

    QScreen* ps = primaryScreen();
    const QRect avail = ps ? ps->availableGeometry() : screen;
    frame_->resize(avail.width() * 3 / 4, avail.height() * 3 / 4);

    repaintTimer_ = new QTimer(guiContext_);
    repaintTimer_->setInterval(kRepaintIntervalMs);
    QObject::connect(repaintTimer_, &QTimer::timeout, guiContext_, [this] { checkSurfaceChanged(); });
    repaintTimer_->start();
}

QtPlatform::~QtPlatform() {
    abort();
    if (translator_) {
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
        translator_ = nullptr;
    }
    delete guiContext_;  // drops pending hand-overs and the repaint timer
    guiContext_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handOvers_.clear();
    }
    delete frame_;
}

bool QtPlatform::onGuiThread() const { return QThread::currentThread() == guiThread_; }

void QtPlatform::runOnGui(const std::function<void()>& fn) { runOnGuiThen(fn, false); }

void QtPlatform::runOnGuiAsCommand(const std::function<void()>& fn) { runOnGuiThen(fn, true); }

void QtPlatform::runAsCommand(const std::function<void()>& fn) {
    gate_.run([fn] { runCommand("command", fn); }, CommandGate::WhenBusy::Keep, [this] { return !aborting(); });
}

void QtPlatform::runOnGuiThen(const std::function<void()>& fn, bool asCommand) {
    if (onGuiThread()) {
        fn();
        return;
    }
    auto task = std::make_shared<Task>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (aborting_) throw ProgramAborted();
    }
    // `fn` lives on the caller's stack: the caller waits until the task is
    // done, or cancels it before it starts.
    std::function<void()> work = [this, task, &fn] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (task->state != Task::Pending) return;
            task->state = Task::Running;
        }
        try {
            fn();
        } catch (...) {
            task->error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task->state = Task::Done;
        }
        cv_.notify_all();
    };
    if (asCommand)
        post([this, work = std::move(work)] { runAsCommand(work); });
    else
        post(std::move(work));

    std::unique_lock<std::mutex> lock(mutex_);
    while (!(task->state == Task::Done || (aborting_ && task->state == Task::Pending))) {
        if (onHandOverWait) onHandOverWait();
        cv_.wait(lock);
    }
    if (task->state != Task::Done) task->state = Task::Cancelled;
    // Answers given while the program ends (dialogs closed by the quit) are
    // not real answers.
    if (aborting_) throw ProgramAborted();
    if (task->error) std::rethrow_exception(task->error);
}

// The work goes through the platform's own queue, under its lock, so that
// everything it carries is handed over by that lock; the event only wakes
// the GUI thread.
void QtPlatform::post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handOvers_.push_back(std::move(fn));
    }
    QMetaObject::invokeMethod(guiContext_, "runNext", Qt::QueuedConnection);
}

void QtPlatform::abort() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        aborting_ = true;
    }
    cv_.notify_all();
    if (!onGuiThread()) {
        post([this] { abort(); });
    } else if (quitReleaseLoop_) {
        quitReleaseLoop_();
    }
}

bool QtPlatform::aborting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return aborting_;
}

int QtPlatform::exitCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return exitCode_;
}

void QtPlatform::setEndHandler(std::function<void(int)> handler) { endHandler_ = std::move(handler); }

}  // namespace plat

#include "qt_platform.moc"
