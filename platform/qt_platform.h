// The window services on Qt: a QMainWindow frame with a menu bar and a
// status bar around a scroll area that shows the drawing surface at 1:1.
//
// The thread that constructs the platform is the GUI thread. Every service
// may be called from any thread: widget work is handed to the GUI thread and
// the caller waits on the platform's own condition variable, which the end of
// the program wakes (the caller then gets ProgramAborted).
#pragma once

#include <QPoint>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/command_gate.h"
#include "platform/platform.h"

class QAction;
class QApplication;
class QMainWindow;
class QMenu;
class QObject;
class QThread;
class QTimer;
class QTranslator;
class QUrl;
class QScrollArea;
class QWidget;

namespace plat {

class TextViewers;

class QtPlatform : public Platform {
public:
    // Needs an existing QApplication; the calling thread becomes the GUI
    // thread.
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // --- Window ---
    Rect screen() override;
    WindowConfig windowConfig() override;
    bool setWindowConfig(WindowConfig& cfg) override;
    Rect frameMaxRect() override;
    Rect frameRect() override;
    void setFrameRect(const Rect& r) override;
    void maximizeFrame() override;
    void tileWindows() override;
    void maximizeDrawingWindow() override;
    void toggleStatusBar() override;
    void scrollPosition(int& x, int& y) override;
    void setScrollPosition(int x, int y) override;
    void raiseFrame() override;

    // --- Menus ---
    void appendMenuItem(int menu, const std::string& text, MenuCallback cb) override;
    void appendSeparator(int menu) override;
    void renameMenuItem(int menu, int item, const std::string& text) override;
    void setMenuItemEnabled(int menu, int item, bool enabled) override;
    void insertMenu(int menu, const std::string& title) override;
    void deleteMenu(int menu) override;
    int menuCount() override;
    int menuItemCount(int menu) override;
    std::string menuItemText(int menu, int item) override;
    bool menuItemEnabled(int menu, int item) override;
    bool menuItemIsSeparator(int menu, int item) override;
    // A greyed item, or an item of a greyed menu, does nothing, as a click on
    // it would not.
    void triggerMenuItem(int menu, int item) override;

    // --- Built-in commands ---
    void setAboutText(const std::string& text) override;
    std::string aboutText() override;
    void showAbout() override;
    void showUsingHelp() override;
    void print() override;

    // --- Language ---
    // Portuguese installs Qt's own translation (qtbase_pt_BR.qm from Qt's
    // translations folder) for the whole application; English removes it.
    void setLanguage(bool portuguese) override;
    bool portuguese() const override;
    // Whether Qt's Portuguese translation is installed now.
    bool toolkitTranslated() const;

    // --- Message boxes and dialogs ---
    int messageBox(const std::string& text, const std::string& caption, MsgType type) override;
    int runDialog(Dialog& dlg) override;
    std::optional<std::string> openFileDialog(const FileDialogSpec& spec) override;
    std::optional<std::string> saveFileDialog(const FileDialogSpec& spec) override;

    // --- Mouse ---
    void setMouseCallback(MouseCallback cb) override;
    void waitLeftRelease(int& x, int& y) override;

    // --- Desktop and run-time ---
    bool openDocument(const std::string& target) override;
    bool showTextFile(const std::string& path) override;
    int startAndWait(const std::string& program, const std::vector<std::string>& args) override;
    void beep(int frequencyHz, int durationMs) override;
    void runOnWindowThread(const std::function<void()>& command) override { runOnGui(command); }
    void sleepMs(int ms) override;

    // --- End ---
    void setExitMode(ExitMode mode) override;
    [[noreturn]] void exitProgram(int code) override;

    // --- For the runner and for tests ---
    // When not empty, print() writes a PDF file here instead of asking for a
    // printer.
    std::string printToFile;
    // When set (before the program thread starts), called on a thread that
    // waits for the GUI thread, with the platform's lock held, each time it
    // is about to sleep: the lock is released only once it sleeps.
    std::function<void()> onHandOverWait;

    QMainWindow* frame() const { return frame_; }
    QWidget* view() const { return view_; }
    // The picture as the window shows it (GUI thread only).
    const QImage& shownPicture() const { return shown_; }

    bool onGuiThread() const;
    // Runs `fn` on the GUI thread and waits for it; inline when already
    // there. Throws ProgramAborted on another thread once the program is
    // ending. Exceptions thrown by `fn` reach the caller.
    void runOnGui(const std::function<void()>& fn);

    // Runs `fn` on the GUI thread as a command of its own (see
    // CommandGate): at once when no command runs there, otherwise kept
    // until the running one has ended; the menu and mouse commands, the
    // built-in boxes and the runner's window-thread main routine all pass
    // here. GUI thread only.
    // A failure that escapes `fn` is logged: a kept command runs far from
    // whoever asked for it.
    void runAsCommand(const std::function<void()>& fn);

    // Marks the program as ending: waiting threads wake and throw
    // ProgramAborted, and so does every later call from a non-GUI thread.
    void abort();
    bool aborting() const;

    // The code the process ends with: 0, or the code of the last
    // exitProgram (also one whose closing question was answered No, the
    // frame then ending with it when closed).
    int exitCode() const;
    // Called on the GUI thread once the frame has been closed, with the exit
    // code. The runner ends the event loop here, then waits for the program
    // thread to unwind. Without a handler (the platform used on its own, as
    // tests do) closing the frame only records the code and aborts, and
    // exitProgram's end ends the process at once: there is no program thread
    // of the platform's own to unwind.
    void setEndHandler(std::function<void(int code)> handler);

    // Where openDocument sends a target: a URL when it starts with a scheme
    // ("mailto:", "http:"), otherwise a local path taken from the current
    // folder.
    static QUrl documentUrl(const std::string& target);

    // Mouse events from the drawing window (GUI thread).
    void viewMousePress(int button, int keys, QPoint pos);
    void viewMouseMove(int keys, QPoint pos);
    void viewMouseRelease(int button, QPoint pos);
    // The frame's close box.
    void frameClosed();
    // Ends the program with `code` from either thread: the frame closes and
    // the end handler runs on the GUI thread.
    void endProgram(int code);

private:
    struct MenuItem {
        std::string text;
        MenuCallback callback;
        bool enabled = true;
        bool separator = false;
        QAction* action = nullptr;
    };
    struct Menu {
        std::string title;
        bool enabled = true;
        QMenu* menu = nullptr;
        std::vector<MenuItem> items;
    };
    struct Task;

    Menu* menuAt(int menu);
    MenuItem* itemAt(int menu, int item);
    QMenu* createQMenu(const std::string& title);
    QAction* addItemAction(Menu& m, const std::string& text);
    void runItem(QAction* action, bool checked);
    void post(std::function<void()> fn);
    // As runOnGui, but from another thread the work is a command of its
    // own: a window that the program thread opens waits until the window
    // thread's running command has ended. Inline on the GUI thread, where
    // the caller is the running command.
    void runOnGuiAsCommand(const std::function<void()>& fn);
    void runOnGuiThen(const std::function<void()>& fn, bool asCommand);
    // Whether a kept menu command may still run: its item is still there
    // and enabled, and so is its menu.
    bool itemStillEnabled(const QAction* action) const;
    // The pause of a thread other than the GUI thread: ProgramAborted once
    // the program is ending.
    void pauseOffGuiThread(int ms);
    void syncViewSize();
    void checkSurfaceChanged();
    int showMessageBox(const std::string& text, const std::string& caption, MsgType type);
    std::optional<std::string> runFileDialog(const FileDialogSpec& spec, bool save);
    std::optional<std::string> fileDialog(const FileDialogSpec& spec, bool save);
    // False while the program runs. Once it is ending: true on the GUI thread,
    // whose caller then answers as the close box would, ProgramAborted on
    // any other.
    bool ended();
    void askToEnd(int code);
    void closeFrame();

    QThread* guiThread_ = nullptr;
    QObject* guiContext_ = nullptr;
    QMainWindow* frame_ = nullptr;
    QWidget* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::unique_ptr<TextViewers> textViewers_;  // GUI thread only
    QTimer* repaintTimer_ = nullptr;
    unsigned long shownGeneration_ = 0;
    QImage shown_;  // GUI thread only: the surface's picture as last shown

    std::vector<Menu> menus_;          // GUI thread only
    CommandGate gate_;                 // GUI thread only
    WindowConfig config_;              // GUI thread only
    MouseCallback mouseCallback_;      // GUI thread only
    std::function<void(int)> endHandler_;
    std::function<void()> quitReleaseLoop_;  // set while a GUI-thread wait runs
    bool closed_ = false;

    mutable std::mutex mutex_;         // guards the members below
    std::condition_variable cv_;
    bool aborting_ = false;
    std::string aboutText_;
    bool leftHeld_ = false;
    QPoint lastPos_;
    QPoint releasePos_;
    unsigned long releaseCount_ = 0;
    int exitCode_ = 0;
    std::deque<std::function<void()>> handOvers_;  // work posted to the GUI thread

    std::atomic<ExitMode> exitMode_{ExitMode::Default};
    std::atomic<bool> portuguese_{false};
    QTranslator* translator_ = nullptr;  // GUI thread only; installed while not null
};

// runProgram on an application that already exists: shows the frame, runs
// the main routine on its own thread (or windowMain on the GUI thread) and
// serves the window until the program ends. Returns the exit code.
int runProgramWith(QApplication& app, const ProgramHooks& hooks);

}  // namespace plat
