// Plain types shared by the window and dialog services.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// A 24-bit colour written 0xRRGGBB (red in the high byte).
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}

// The 16 colours that palette entries 0..15 hold when the program starts.
extern const Rgb kStandardColors[16];

// Configuration of the drawing window. -1 asks for the platform's choice
// (a surface as large as the screen); reading it back gives the sizes in force.
struct WindowConfig {
    int width = -1;
    int height = -1;
    int textCols = -1;
    int textRows = -1;
    int colors = -1;
    int fontSize = -1;
    std::string title;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Message box kinds: a warning (exclamation icon, OK), a plain OK box and a
// Yes/No question (no icon).
enum class MsgType { Warning, Ok, YesNo };
enum MsgResult { MsgOk = 1, MsgYes = 6, MsgNo = 7 };

// Mouse events delivered to the program's mouse callback.
enum MouseEvent : int { MouseLeftDown = 1, MouseRightDown = 2, MouseMove = 4 };
// Key state bits passed with an event: 1 left button held, 2 right button
// held, 4 Shift held, 8 Ctrl held.
enum MouseKeys : int { KeyLeft = 1, KeyRight = 2, KeyShift = 4, KeyControl = 8 };

using MouseCallback = std::function<void(int event, int keys, int x, int y)>;
using MenuCallback = std::function<void(bool checked)>;

// How the program ends: quietly (the frame closes at once) or the default
// way (the frame stays and asks whether to close).
enum class ExitMode { Quiet, Default };

struct FileFilter {
    std::string name;     // e.g. "Bitmap Files"
    std::string pattern;  // e.g. "*.bmp"
};

struct FileDialogSpec {
    std::string title;
    std::string initialDir;        // empty: the current folder
    std::string fileName;          // proposed name, may be empty
    std::vector<FileFilter> filters;
    std::string defaultExt;        // without the dot, added when the name has none
};

}  // namespace plat
