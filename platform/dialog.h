// Modal dialogs built from templates that each program keeps as data.
//
// A Dialog holds the state of every control (text, check mark, enabled). The
// platform shows it as widgets while it runs and writes every change the user
// makes back here, so values read after the dialog closed are the ones it had
// when it closed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

enum class ControlKind {
    PushButton,
    DefaultButton,  // the push button that Return presses
    Edit,           // one-line edit box
    MultiEdit,      // read-only, several lines, vertical scroll bar, wrapping
    CheckBox,
    Radio,          // radios that follow each other form one group ...
    RadioGroupStart,// ... and this one starts a new group
    GroupBox,
    Static,
    Picture,        // a bitmap file, named by the control's text relative to the current folder
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    // Position and size in dialog pixels.
    int x, y, width, height;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    std::vector<ControlTemplate> controls;
};

// Looks a template up by number in a program's table; nullptr when absent.
const DialogTemplate* findTemplate(const std::vector<DialogTemplate>& table, int id);

class Dialog;
using ButtonCallback = std::function<void(Dialog&, int controlId)>;

class Dialog {
public:
    // The first radio of each group starts checked, the others not.
    explicit Dialog(const DialogTemplate& tpl);

    const DialogTemplate& tpl() const { return *tpl_; }

    void setCaption(const std::string& text);
    const std::string& caption() const { return caption_; }

    void setText(int id, const std::string& text);
    std::string text(int id) const;
    // The control's text blank-padded (or cut) to `length` characters.
    std::string text(int id, std::size_t length) const;

    // Checking a radio unchecks the others of its group; unchecking it may
    // leave the group with none checked.
    void setChecked(int id, bool on);
    bool checked(int id) const;

    void setEnabled(int id, bool on);
    bool enabled(int id) const;

    // A push button with a callback keeps the dialog open when pressed;
    // every other push button closes it with its own number.
    void setCallback(int buttonId, ButtonCallback cb);
    bool hasCallback(int buttonId) const;

    // Presses a button as the user would: runs its callback or closes the
    // dialog with its number.
    void press(int buttonId);

    // Closes the running dialog with `id` as the result.
    void exit(int id);
    bool exitRequested() const { return exitRequested_; }
    int result() const { return result_; }
    void resetRun();

    bool hasControl(int id) const;
    const ControlTemplate* control(int id) const;

    // The platform listens while the dialog runs, to mirror changes made by
    // button callbacks onto the widgets.
    struct Listener {
        virtual ~Listener() = default;
        virtual void controlChanged(int id) = 0;
        virtual void captionChanged() = 0;
        virtual void exitRequested(int result) = 0;
    };
    void setListener(Listener* l) { listener_ = l; }

    // Group index of a radio (controls in one group share it), -1 otherwise.
    int radioGroup(int id) const;

private:
    struct State {
        std::string text;
        bool checked = false;
        bool enabled = true;
    };
    State& state(int id);
    const State* findState(int id) const;
    void notify(int id);

    const DialogTemplate* tpl_;
    std::string caption_;
    std::map<int, State> states_;
    std::map<int, int> radioGroups_;
    std::map<int, ButtonCallback> callbacks_;
    bool exitRequested_ = false;
    int result_ = 0;
    Listener* listener_ = nullptr;
};

}  // namespace plat
