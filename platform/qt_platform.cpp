#include "platform/qt_platform.h"

#include "platform/qt_dialog_window.h"
#include "platform/qt_text_viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <thread>

#include "platform/runtime.h"

namespace plat {

namespace {

constexpr int kRepaintIntervalMs = 30;
constexpr int kAboutTextLimit = 512;

QString qs(const std::string& s) { return QString::fromStdString(s); }

Rect toRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }

QScreen* primaryScreen() { return QGuiApplication::primaryScreen(); }

QRect screenGeometry() {
    QScreen* s = primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

// A title as the programs hand it over may be NUL-terminated and
// blank-padded.
std::string cleanTitle(const std::string& title) {
    std::string t = title.substr(0, title.find('\0'));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
}

int keysOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? KeyLeft : 0) | (buttons & Qt::RightButton ? KeyRight : 0);
}

int buttonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return KeyLeft;
    if (button == Qt::RightButton) return KeyRight;
    return 0;
}

// Commands run from Qt's event handlers, which exceptions must not cross.
template <class F>
void runCommand(const char* what, F&& command) {
    try {
        command();
    } catch (const ProgramAborted&) {
    } catch (const std::exception& e) {
        qWarning("%s failed: %s", what, e.what());
    }
}

// Ends a process whose platform has no runner to hand the end to (see
// QtPlatform::setEndHandler): no program thread of the platform's own is
// left to unwind.
[[noreturn]] void endProcess(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

// "*.*" asks for every file; in a Qt filter it would hide names without a dot.
QString filterPatterns(const std::string& patterns) {
    QStringList out;
    for (const QString& p : qs(patterns).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        out << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    return out.join(u' ');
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
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QImage picture = platform_.surface().snapshot();
        const QRect area = event->rect();
        if (!picture.rect().contains(area)) painter.fillRect(area, palette().dark());
        painter.drawImage(area.topLeft(), picture, area);
    }
    void mousePressEvent(QMouseEvent* e) override {
        platform_.viewMousePress(buttonOf(e->button()), keysOf(e->buttons()), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        platform_.viewMouseMove(keysOf(e->buttons()), e->position().toPoint());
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

void printImage(const QImage& picture, const std::string& pdfFile, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    if (!pdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qs(pdfFile));
    } else {
        QPrintDialog dialog(&printer, owner);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        qWarning("print: the printer could not be started");
        return;
    }
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), picture);
    painter.end();
}

}  // namespace

// A piece of GUI work handed over by another thread.
struct QtPlatform::Task {
    enum State { Pending, Running, Done, Cancelled } state = Pending;
    std::exception_ptr error;
};

// --- Construction ------------------------------------------------------------

QtPlatform::QtPlatform() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::logic_error("QtPlatform needs a QApplication");
    }
    guiThread_ = QThread::currentThread();
    guiContext_ = new QObject;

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
    delete guiContext_;  // drops pending hand-overs and the repaint timer
    guiContext_ = nullptr;
    delete frame_;
}

bool QtPlatform::onGuiThread() const { return QThread::currentThread() == guiThread_; }

// --- Thread hand-over ----------------------------------------------------------

void QtPlatform::runOnGui(const std::function<void()>& fn) {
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
    QMetaObject::invokeMethod(
        guiContext_,
        [this, task, &fn] {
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
        },
        Qt::QueuedConnection);

    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [&] { return task->state == Task::Done || (aborting_ && task->state == Task::Pending); });
    if (task->state != Task::Done) task->state = Task::Cancelled;
    // Answers given while the program ends (dialogs closed by the quit) are
    // not real answers.
    if (aborting_) throw ProgramAborted();
    if (task->error) std::rethrow_exception(task->error);
}

void QtPlatform::post(std::function<void()> fn) {
    QMetaObject::invokeMethod(guiContext_, std::move(fn), Qt::QueuedConnection);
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

// --- Drawing window --------------------------------------------------------------

void QtPlatform::syncViewSize() {
    const QSize size(surface().width(), surface().height());
    if (view_->size() != size) view_->resize(size);
}

void QtPlatform::checkSurfaceChanged() {
    const unsigned long generation = surface().generation();
    syncViewSize();
    if (generation != shownGeneration_) {
        shownGeneration_ = generation;
        view_->update();
    }
}

// --- Window ----------------------------------------------------------------------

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
        syncViewSize();
        view_->update();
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

// --- Menus -----------------------------------------------------------------------

QtPlatform::Menu* QtPlatform::menuAt(int menu) {
    if (menu < 1 || menu > static_cast<int>(menus_.size())) return nullptr;
    return &menus_[menu - 1];
}

QtPlatform::MenuItem* QtPlatform::itemAt(int menu, int item) {
    Menu* m = menuAt(menu);
    if (!m || item < 1 || item > static_cast<int>(m->items.size())) return nullptr;
    return &m->items[item - 1];
}

QMenu* QtPlatform::createQMenu(const std::string& title) {
    return new QMenu(qs(title), frame_->menuBar());
}

QAction* QtPlatform::addItemAction(Menu& m, const std::string& text) {
    QAction* action = m.menu->addAction(qs(text));
    QObject::connect(action, &QAction::triggered, guiContext_,
                     [this, action](bool checked) { runItem(action, checked); });
    return action;
}

void QtPlatform::runItem(QAction* action, bool checked) {
    MenuCallback callback;
    for (const Menu& m : menus_) {
        for (const MenuItem& it : m.items) {
            if (it.action == action) callback = it.callback;
        }
    }
    if (callback && !aborting()) runCommand("menu command", [&] { callback(checked); });
}

void QtPlatform::appendMenuItem(int menu, const std::string& text, MenuCallback cb) {
    runOnGui([&] {
        if (menu == static_cast<int>(menus_.size()) + 1) {
            Menu m;
            m.title = text;
            m.menu = createQMenu(text);
            frame_->menuBar()->addMenu(m.menu);
            menus_.push_back(std::move(m));
            return;
        }
        Menu* m = menuAt(menu);
        if (!m) return;
        MenuItem item;
        item.text = text;
        item.callback = cb;
        item.action = addItemAction(*m, text);
        m->items.push_back(std::move(item));
    });
}

void QtPlatform::appendSeparator(int menu) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        MenuItem item;
        item.separator = true;
        item.action = m->menu->addSeparator();
        m->items.push_back(std::move(item));
    });
}

void QtPlatform::renameMenuItem(int menu, int item, const std::string& text) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        if (item == 0) {
            m->title = text;
            m->menu->setTitle(qs(text));
            return;
        }
        MenuItem* it = itemAt(menu, item);
        if (!it || it->separator) return;
        it->text = text;
        it->action->setText(qs(text));
    });
}

void QtPlatform::setMenuItemEnabled(int menu, int item, bool enabled) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        if (item == 0) {
            m->enabled = enabled;
            m->menu->menuAction()->setEnabled(enabled);
            return;
        }
        MenuItem* it = itemAt(menu, item);
        if (!it) return;
        it->enabled = enabled;
        it->action->setEnabled(enabled);
    });
}

void QtPlatform::insertMenu(int menu, const std::string& title) {
    runOnGui([&] {
        const int count = static_cast<int>(menus_.size());
        if (menu < 1 || menu > count + 1) return;
        Menu m;
        m.title = title;
        m.menu = createQMenu(title);
        if (menu == count + 1) {
            frame_->menuBar()->addMenu(m.menu);
        } else {
            frame_->menuBar()->insertMenu(menus_[menu - 1].menu->menuAction(), m.menu);
        }
        menus_.insert(menus_.begin() + (menu - 1), std::move(m));
    });
}

void QtPlatform::deleteMenu(int menu) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        if (!m) return;
        frame_->menuBar()->removeAction(m->menu->menuAction());
        // Its own item's command may be the caller.
        m->menu->deleteLater();
        menus_.erase(menus_.begin() + (menu - 1));
    });
}

int QtPlatform::menuCount() {
    int n = 0;
    runOnGui([&] { n = static_cast<int>(menus_.size()); });
    return n;
}

int QtPlatform::menuItemCount(int menu) {
    int n = 0;
    runOnGui([&] {
        if (Menu* m = menuAt(menu)) n = static_cast<int>(m->items.size());
    });
    return n;
}

std::string QtPlatform::menuItemText(int menu, int item) {
    std::string text;
    runOnGui([&] {
        if (item == 0) {
            if (Menu* m = menuAt(menu)) text = m->title;
        } else if (MenuItem* it = itemAt(menu, item)) {
            text = it->text;
        }
    });
    return text;
}

bool QtPlatform::menuItemEnabled(int menu, int item) {
    bool enabled = false;
    runOnGui([&] {
        if (item == 0) {
            if (Menu* m = menuAt(menu)) enabled = m->enabled;
        } else if (MenuItem* it = itemAt(menu, item)) {
            enabled = it->enabled;
        }
    });
    return enabled;
}

bool QtPlatform::menuItemIsSeparator(int menu, int item) {
    bool separator = false;
    runOnGui([&] {
        if (MenuItem* it = itemAt(menu, item)) separator = it->separator;
    });
    return separator;
}

void QtPlatform::triggerMenuItem(int menu, int item) {
    runOnGui([&] {
        Menu* m = menuAt(menu);
        MenuItem* it = itemAt(menu, item);
        if (!m || !it || it->separator || !m->enabled || !it->enabled || !it->callback) return;
        if (aborting()) return;  // after the end no command starts
        const MenuCallback callback = it->callback;  // the command may change the menus
        callback(it->action->isChecked());
    });
}

// --- Built-in commands ------------------------------------------------------------

void QtPlatform::setAboutText(const std::string& text) {
    const std::string limited = qs(text).left(kAboutTextLimit).toStdString();
    std::lock_guard<std::mutex> lock(mutex_);
    aboutText_ = limited;
}

std::string QtPlatform::aboutText() {
    std::lock_guard<std::mutex> lock(mutex_);
    return aboutText_;
}

void QtPlatform::showAbout() {
    if (script.about) {
        script.about(aboutText());
        return;
    }
    post([this] {
        auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About"), qs(aboutText()),
                                    QMessageBox::Ok, frame_);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    });
}

void QtPlatform::showUsingHelp() {
    post([this] {
        auto* box = new QMessageBox(
            QMessageBox::Information, QStringLiteral("Using Help"),
            QStringLiteral("Every command is in the menu bar: click a menu title, or press Alt "
                           "together with its underlined letter, then choose the command.\n\n"
                           "Dialogs show what each command asks for; the About command shows "
                           "the program's version and credits."),
            QMessageBox::Ok, frame_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    });
}

void QtPlatform::print() {
    // The picture of this moment is printed, whatever is drawn meanwhile.
    const QImage picture = surface().snapshot();
    const std::string file = printToFile;
    post([this, picture, file] { printImage(picture, file, frame_); });
}

// --- Message boxes and dialogs ------------------------------------------------------

int QtPlatform::showMessageBox(const std::string& text, const std::string& caption, MsgType type) {
    QMessageBox box(frame_);
    box.setWindowTitle(qs(caption));
    box.setText(qs(text));
    box.setTextFormat(Qt::PlainText);
    if (type == MsgType::YesNo) {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);  // the close box answers No
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgYes : MsgNo;
    }
    box.setIcon(type == MsgType::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return MsgOk;
}

bool QtPlatform::ended() {
    if (!aborting()) return false;
    if (!onGuiThread()) throw ProgramAborted();
    return true;
}

namespace {

// What a box answers when nobody can: its No, or its only button.
int closedAnswer(MsgType type) { return type == MsgType::YesNo ? MsgNo : MsgOk; }

}  // namespace

int QtPlatform::messageBox(const std::string& text, const std::string& caption, MsgType type) {
    if (ended()) return closedAnswer(type);
    if (script.messageBox) return script.messageBox(text, caption, type);
    int result = MsgOk;
    runOnGui([&] { result = showMessageBox(text, caption, type); });
    // A box closed by the end of the program gave no answer.
    return ended() ? closedAnswer(type) : result;
}

int QtPlatform::runDialog(Dialog& dlg) {
    dlg.resetRun();
    if (ended()) return 2;
    if (script.dialog) {
        script.dialog(dlg);
        return dlg.exitRequested() ? dlg.result() : 2;
    }
    int result = 2;
    runOnGui([&] { result = runDialogWindow(dlg, frame_); });
    return ended() ? 2 : result;
}

std::optional<std::string> QtPlatform::runFileDialog(const FileDialogSpec& spec, bool save) {
    // A folder that does not exist is no folder to start in; Qt would take
    // its last part for a proposed file name.
    const QString wanted = qs(spec.initialDir);
    const QString dir = !wanted.isEmpty() && QFileInfo(wanted).isDir() ? wanted : QDir::currentPath();
    QFileDialog dialog(frame_, qs(spec.title), dir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : spec.filters)
        filters << QStringLiteral("%1 (%2)").arg(qs(f.name), filterPatterns(f.pattern));
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The programs ask about replacing a file themselves.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Any typed name is handed back: the programs test it and say in
        // their own words when it does not exist.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!spec.defaultExt.empty()) dialog.setDefaultSuffix(qs(spec.defaultExt));
    if (!spec.fileName.empty()) dialog.selectFile(qs(spec.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(files.first()).toStdString();
}

std::optional<std::string> QtPlatform::fileDialog(const FileDialogSpec& spec, bool save) {
    if (ended()) return std::nullopt;
    if (script.fileDialog) return script.fileDialog(spec, save);
    std::optional<std::string> result;
    runOnGui([&] { result = runFileDialog(spec, save); });
    if (ended()) return std::nullopt;
    return result;
}

std::optional<std::string> QtPlatform::openFileDialog(const FileDialogSpec& spec) {
    return fileDialog(spec, false);
}

std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogSpec& spec) {
    return fileDialog(spec, true);
}

// --- Mouse -----------------------------------------------------------------------

void QtPlatform::setMouseCallback(MouseCallback cb) {
    runOnGui([&] { mouseCallback_ = std::move(cb); });
}

void QtPlatform::viewMousePress(int button, int keys, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
        if (button == KeyLeft) leftHeld_ = true;
    }
    const int event = button == KeyLeft ? MouseLeftDown : button == KeyRight ? MouseRightDown : 0;
    const MouseCallback callback = mouseCallback_;
    if (event && callback && !aborting()) runCommand("mouse command", [&] { callback(event, keys, pos.x(), pos.y()); });
}

void QtPlatform::viewMouseMove(int keys, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
    }
    const MouseCallback callback = mouseCallback_;
    if (callback && !aborting()) runCommand("mouse command", [&] { callback(MouseMove, keys, pos.x(), pos.y()); });
}

void QtPlatform::viewMouseRelease(int button, QPoint pos) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastPos_ = pos;
        if (button == KeyLeft) {
            leftHeld_ = false;
            releasePos_ = pos;
            ++releaseCount_;
        }
    }
    cv_.notify_all();
    if (button == KeyLeft && quitReleaseLoop_) quitReleaseLoop_();
}

void QtPlatform::waitLeftRelease(int& x, int& y) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (aborting_) throw ProgramAborted();
    if (!leftHeld_) {
        x = lastPos_.x();
        y = lastPos_.y();
        return;
    }
    const unsigned long start = releaseCount_;
    if (onGuiThread()) {
        // Inside a press handler: serve the window until the release arrives.
        lock.unlock();
        QEventLoop loop;
        std::function<void()> outer = quitReleaseLoop_;
        quitReleaseLoop_ = [&loop, outer] {
            loop.quit();
            if (outer) outer();  // a wait further down the stack ends too
        };
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(mutex_);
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
    if (aborting_) throw ProgramAborted();
    x = releasePos_.x();
    y = releasePos_.y();
}

// --- Desktop and run-time ---------------------------------------------------------

QUrl QtPlatform::documentUrl(const std::string& target) {
    const QString text = qs(target).trimmed();
    // Two letters at least before the colon: "C:" would be a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch() && !QFileInfo::exists(text)) {
        return QUrl(text, QUrl::TolerantMode);
    }
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

bool QtPlatform::openDocument(const std::string& target) {
    if (script.openDocument) return script.openDocument(target);
    if (qs(target).trimmed().isEmpty()) return false;
    bool opened = false;
    runOnGui([&] { opened = QDesktopServices::openUrl(documentUrl(target)); });
    return opened;
}

bool QtPlatform::showTextFile(const std::string& path) {
    bool shown = false;
    runOnGui([&] { shown = textViewers_->show(qs(path)); });
    return shown;
}

void QtPlatform::beep(int, int) {
    post([] { QApplication::beep(); });
}

void QtPlatform::sleepMs(int ms) {
    if (onGuiThread()) {
        if (ms <= 0) return;
        // Keep painting and serving hand-overs; mouse and keys wait.
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    std::unique_lock<std::mutex> lock(mutex_);
    if (cv_.wait_until(lock, until, [&] { return aborting_; })) throw ProgramAborted();
}

// --- End ---------------------------------------------------------------------------

void QtPlatform::setExitMode(ExitMode mode) { exitMode_ = mode; }

void QtPlatform::endProgram(int code) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        exitCode_ = code;
    }
    if (!endHandler_) endProcess(code);
    if (onGuiThread()) {
        closeFrame();
        return;
    }
    abort();  // the caller's own waits end at once
    post([this] { closeFrame(); });
}

void QtPlatform::askToEnd(int code) {
    QString caption = QCoreApplication::applicationName();
    if (caption.isEmpty()) caption = frame_->windowTitle();
    QMessageBox box(QMessageBox::NoIcon, caption, QStringLiteral("Program finished. Exit the window?"),
                    QMessageBox::Yes | QMessageBox::No, frame_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    if (aborting()) return;  // the frame was closed meanwhile
    if (box.clickedButton() == box.button(QMessageBox::Yes)) {
        endProgram(code);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    exitCode_ = code;  // the frame stays; closing it ends with this code
}

void QtPlatform::exitProgram(int code) {
    if (exitMode_ == ExitMode::Quiet) {
        endProgram(code);
    } else if (onGuiThread()) {
        askToEnd(code);
    } else {
        runOnGui([&] { askToEnd(code); });
    }
    // Nothing after the call runs: the caller unwinds, on either thread.
    throw ProgramAborted();
}

void QtPlatform::closeFrame() {
    if (closed_) return;
    closed_ = true;
    frame_->hide();
    textViewers_->closeAll();
    abort();
    // Open dialogs and boxes close as their close box would; their callers
    // then see the end and answer for them.
    for (QDialog* dialog : frame_->findChildren<QDialog*>()) {
        if (dialog->isVisible()) dialog->reject();
    }
    if (endHandler_) endHandler_(exitCode());
}

void QtPlatform::frameClosed() { closeFrame(); }

int QtPlatform::startAndWait(const std::string& program, const std::vector<std::string>& args) {
    if (aborting()) throw ProgramAborted();
    const bool gui = onGuiThread();
    const int result = runProgramAndWait(program, args, [this, gui] {
        // On the GUI thread the window keeps being painted meanwhile.
        if (gui) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return aborting();
    });
    if (result == kStoppedWaiting) throw ProgramAborted();
    return result;
}

// --- Runner ------------------------------------------------------------------------

namespace {

// Runs the main routine; a normal return ends the program in the exit mode
// in force with code 0.
void runMain(QtPlatform& platform, const ProgramHooks& hooks) {
    try {
        if (hooks.main) hooks.main(platform);
        platform.exitProgram(0);
    } catch (const ProgramAborted&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "program failed: %s\n", e.what());
        try {
            platform.exitProgram(1);
        } catch (const ProgramAborted&) {
        }
    }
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
