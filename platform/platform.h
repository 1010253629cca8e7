// The window services both programs use: a frame with a menu bar around one
// drawing window, dialogs and message boxes, the mouse, and the run-time's
// desktop services.
//
// Threads: the GUI thread serves the frame, the menus, the mouse and the
// dialogs, and runs every menu and mouse callback, one command at a time: a
// command started inside another's wait (a held button, a pause, a dialog)
// is kept and runs after it, a mouse event then is dropped. The program thread runs
// the program's main routine (a program may run it on the GUI thread
// instead, without a program thread: ProgramHooks::windowMain). Every call below may be made from either
// thread: widget work asked for from the program thread is handed to the GUI
// thread and the caller waits for its answer. Drawing goes to surface(),
// which has its own lock.
//
// The end: once the frame is closing (its close box, or exitProgram), no
// call acts on an answer nobody gave. On the program thread every call that
// waits for the window, the user or a started program throws
// ProgramAborted, so the main routine unwinds: its destructors run and its
// files are closed before the process ends. On the GUI thread a dialog
// answers 2 (the close box), a message box its No (or its only button), a
// file dialog nothing, and waitLeftRelease throws ProgramAborted, so a press
// callback that waits for the release starts no action; the platform
// catches ProgramAborted around every callback it calls. Menu and mouse
// callbacks are no longer called.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/surface.h"
#include "platform/types.h"

namespace plat {

// Thrown from platform calls on the program thread once the program is
// ending, so the main routine unwinds.
struct ProgramAborted : std::runtime_error {
    ProgramAborted() : std::runtime_error("program ended") {}
};

// Answers that a test gives in place of the user. When one is set the
// platform calls it instead of showing the widget; it runs on the thread that
// asked.
struct Script {
    std::function<int(const std::string& text, const std::string& caption, MsgType)> messageBox;
    // Plays the user's part on a dialog: set controls, press buttons
    // (Dialog::press) and return; the dialog's result is then the one the last
    // closing press gave (2, Cancel, when nothing closed it).
    std::function<void(Dialog&)> dialog;
    std::function<std::optional<std::string>(const FileDialogSpec&, bool save)> fileDialog;
    std::function<bool(const std::string& target)> openDocument;
    // Called with the About text in place of showing the About box.
    std::function<void(const std::string& text)> about;
};

class Platform {
public:
    virtual ~Platform() = default;

    Surface& surface() { return *surface_; }

    // --- Window -----------------------------------------------------------
    // The screen's size in pixels.
    virtual Rect screen() = 0;
    virtual WindowConfig windowConfig() = 0;
    // Applies a configuration (-1 fields take the screen's size for the
    // surface) and fills `cfg` with the sizes in force. A surface larger than
    // Surface::kMaxSide a side or Surface::kMaxPixels in all, or one that
    // cannot be allocated, is refused: nothing changes and the answer is
    // false.
    virtual bool setWindowConfig(WindowConfig& cfg) = 0;
    virtual Rect frameMaxRect() = 0;
    virtual Rect frameRect() = 0;
    virtual void setFrameRect(const Rect& r) = 0;
    virtual void maximizeFrame() = 0;
    virtual void tileWindows() = 0;
    virtual void maximizeDrawingWindow() = 0;
    virtual void toggleStatusBar() = 0;
    // The drawing window's scroll position: the surface pixel shown at its
    // top-left corner. Setting it keeps it within what the surface allows.
    virtual void scrollPosition(int& x, int& y) = 0;
    virtual void setScrollPosition(int x, int y) = 0;
    // Raises and activates the frame.
    virtual void raiseFrame() = 0;

    // --- Menus (menus and items count from 1; item 0 is a menu's title) ---
    // Appending to menu count()+1 creates that menu with `text` as its title.
    virtual void appendMenuItem(int menu, const std::string& text, MenuCallback cb) = 0;
    virtual void appendSeparator(int menu) = 0;
    virtual void renameMenuItem(int menu, int item, const std::string& text) = 0;
    // item 0 greys or enables the whole menu.
    virtual void setMenuItemEnabled(int menu, int item, bool enabled) = 0;
    // Inserts a new top-level menu at position `menu` (1-based).
    virtual void insertMenu(int menu, const std::string& title) = 0;
    virtual void deleteMenu(int menu) = 0;
    virtual int menuCount() = 0;
    virtual int menuItemCount(int menu) = 0;                    // items, separators included
    virtual std::string menuItemText(int menu, int item) = 0;   // "" for a separator
    virtual bool menuItemEnabled(int menu, int item) = 0;
    virtual bool menuItemIsSeparator(int menu, int item) = 0;
    // Runs an item's callback on the GUI thread as a click would.
    virtual void triggerMenuItem(int menu, int item) = 0;

    // --- Built-in commands ---------------------------------------------------
    // Each is a command of the window thread (kept while another runs there).
    // The About and Using Help boxes return at once and stay until closed.
    // print() asks for a printer and prints the surface as it stands when
    // called; on the GUI thread it is posted and returns at once, on another
    // thread it returns once printing has ended (or was cancelled), so that
    // the caller holds the window until then.
    virtual void setAboutText(const std::string& text) = 0;
    virtual std::string aboutText() = 0;
    virtual void showAbout() = 0;
    virtual void showUsingHelp() = 0;
    virtual void print() = 0;

    // --- Language -----------------------------------------------------------
    // The language of the texts the platform itself shows: the buttons of
    // the question boxes ("Sim"/"Não" or "Yes"/"No"), its built-in boxes, and
    // the system's own dialogs (file and print dialogs), which take the
    // toolkit's Portuguese translation when it is installed and stay English
    // otherwise. English until set; the programs set it at start-up and
    // whenever their language changes.
    virtual void setLanguage(bool portuguese) = 0;
    virtual bool portuguese() const = 0;

    // --- Message boxes and dialogs ----------------------------------------
    virtual int messageBox(const std::string& text, const std::string& caption, MsgType type) = 0;
    // Runs the dialog modally, owned by the frame; returns the number of the
    // button that closed it (2 for the close box). Message boxes answer
    // MsgOk, MsgYes or MsgNo. Once the program is ending, see the top.
    virtual int runDialog(Dialog& dlg) = 0;
    virtual std::optional<std::string> openFileDialog(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogSpec& spec) = 0;

    // --- Mouse ------------------------------------------------------------
    virtual void setMouseCallback(MouseCallback cb) = 0;
    // Waits until the left button is released over the drawing window and
    // returns the release point; the window stays served meanwhile. Throws
    // ProgramAborted, on either thread, when the program ends before the
    // release or has ended already.
    virtual void waitLeftRelease(int& x, int& y) = 0;

    // --- Desktop and run-time ---------------------------------------------
    // Opens a file, folder or address with the desktop's handler; no shell
    // command line is built. False when nothing could open it.
    virtual bool openDocument(const std::string& target) = 0;
    // Shows a text file in a read-only window of the platform's own: one
    // window per file (showing a file again reads it anew into its window),
    // monospaced and scrollable, not modal; its close box closes it. False,
    // and nothing shown, when the file cannot be read.
    virtual bool showTextFile(const std::string& path) = 0;
    // Starts `program` with `args` and waits for it to end, as
    // plat::runProgramAndWait does; the window stays served meanwhile. When
    // the program ends first, the wait stops (ProgramAborted) and the started
    // program is left running: it has its own window and its user's work,
    // which a kill would lose.
    virtual int startAndWait(const std::string& program, const std::vector<std::string>& args) = 0;
    virtual void beep(int frequencyHz, int durationMs) = 0;
    // Runs `command` on the window thread, where the menu and mouse commands
    // run, and waits for it to end; at once when called there. What the
    // command throws reaches the caller.
    virtual void runOnWindowThread(const std::function<void()>& command) = 0;
    // Pauses the calling thread. On the GUI thread the window keeps being
    // painted and user input is served: a command the user starts meanwhile
    // is kept and runs once the running command has ended (mouse events are
    // dropped), as in every wait on the GUI thread.
    virtual void sleepMs(int ms) = 0;

    // --- End --------------------------------------------------------------
    virtual void setExitMode(ExitMode mode) = 0;
    // Ends the program with `code`. Quiet: the frame closes at once. Default:
    // the frame asks whether to close; answered No it stays, and closing it
    // later ends with `code`. Does not return: it throws ProgramAborted, on
    // either thread, so that the caller unwinds (the platform's own callers
    // of callbacks catch it).
    [[noreturn]] virtual void exitProgram(int code) = 0;

    // --- Tests ------------------------------------------------------------
    Script script;

protected:
    std::unique_ptr<Surface> surface_;
};

// What a program hands the platform to run.
struct ProgramHooks {
    // Builds the menu bar; runs on the GUI thread before the main routine.
    std::function<bool(Platform&)> initialSettings;
    // The main routine; runs on the program thread.
    std::function<void(Platform&)> main;
    // In place of `main`, for a program whose commands all run on the GUI
    // thread: the main routine runs there, once the frame is shown and the
    // event loop serves it, and no program thread is started. It runs as a
    // command: what the user picks during its pauses and boxes is kept and
    // runs, in order, once it has returned. The program then goes on
    // serving the window until exitProgram or the close box ends it.
    std::function<void(Platform&)> windowMain;
};

// Creates the application and frame, runs the program and returns its exit
// code.
int runProgram(int argc, char** argv, const ProgramHooks& hooks);

}  // namespace plat
