#include "platform/dialog.h"

namespace plat {

namespace {

bool isRadio(ControlKind k) { return k == ControlKind::Radio || k == ControlKind::RadioGroupStart; }

// Number of UTF-8 characters in `s` (continuation bytes do not count).
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Byte length of the first `chars` UTF-8 characters of `s`.
std::size_t bytesOfChars(const std::string& s, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars)
                break;
            ++n;
        }
    }
    return i;
}

}  // namespace

const DialogTemplate* findTemplate(const std::vector<DialogTemplate>& table, int id) {
    for (const DialogTemplate& t : table)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Radios form groups: RadioGroupStart opens a new one, and so does a Radio
// that does not directly follow another radio in the control list.
Dialog::Dialog(const DialogTemplate& tpl) : tpl_(&tpl), caption_(tpl.caption ? tpl.caption : "") {
    int group = -1;
    bool previousWasRadio = false;
    for (const ControlTemplate& c : tpl.controls) {
        const bool radio = isRadio(c.kind);
        const bool opensGroup = radio && (c.kind == ControlKind::RadioGroupStart || !previousWasRadio);
        previousWasRadio = radio;
        if (opensGroup)
            ++group;
        // A number used twice (labels often share one) names the first control.
        if (states_.count(c.id))
            continue;
        State& s = states_[c.id];
        s.text = c.text ? c.text : "";
        if (radio) {
            radioGroups_[c.id] = group;
            s.checked = opensGroup;
        }
    }
}

void Dialog::setCaption(const std::string& text) {
    caption_ = text;
    if (listener_)
        listener_->captionChanged();
}

void Dialog::setText(int id, const std::string& text) {
    if (!hasControl(id))
        return;
    state(id).text = text;
    notify(id);
}

std::string Dialog::text(int id) const {
    const State* s = findState(id);
    return s ? s->text : std::string();
}

std::string Dialog::text(int id, std::size_t length) const {
    std::string t = text(id);
    const std::size_t chars = charCount(t);
    if (chars > length)
        t.resize(bytesOfChars(t, length));
    else
        t.append(length - chars, ' ');
    return t;
}

void Dialog::setChecked(int id, bool on) {
    if (!hasControl(id))
        return;
    const int group = radioGroup(id);
    if (on && group >= 0) {
        for (const auto& [other, otherGroup] : radioGroups_) {
            if (other == id || otherGroup != group)
                continue;
            State& s = state(other);
            if (s.checked) {
                s.checked = false;
                notify(other);
            }
        }
    }
    state(id).checked = on;
    notify(id);
}

bool Dialog::checked(int id) const {
    const State* s = findState(id);
    return s && s->checked;
}

void Dialog::setEnabled(int id, bool on) {
    if (!hasControl(id))
        return;
    state(id).enabled = on;
    notify(id);
}

bool Dialog::enabled(int id) const {
    const State* s = findState(id);
    return s && s->enabled;
}

void Dialog::setCallback(int buttonId, ButtonCallback cb) {
    if (cb)
        callbacks_[buttonId] = std::move(cb);
    else
        callbacks_.erase(buttonId);
}

bool Dialog::hasCallback(int buttonId) const { return callbacks_.count(buttonId) != 0; }

// A greyed button cannot be pressed. A number without a control (2, the close
// box) still closes the dialog.
void Dialog::press(int buttonId) {
    if (hasControl(buttonId) && !enabled(buttonId))
        return;
    const auto it = callbacks_.find(buttonId);
    if (it == callbacks_.end()) {
        exit(buttonId);
        return;
    }
    // A copy, so that the routine may replace its own callback.
    const ButtonCallback cb = it->second;
    cb(*this, buttonId);
}

void Dialog::exit(int id) {
    exitRequested_ = true;
    result_ = id;
    if (listener_)
        listener_->exitRequested(id);
}

void Dialog::resetRun() {
    exitRequested_ = false;
    result_ = 0;
}

bool Dialog::hasControl(int id) const { return states_.count(id) != 0; }

const ControlTemplate* Dialog::control(int id) const {
    for (const ControlTemplate& c : tpl_->controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

int Dialog::radioGroup(int id) const {
    const auto it = radioGroups_.find(id);
    return it == radioGroups_.end() ? -1 : it->second;
}

Dialog::State& Dialog::state(int id) { return states_[id]; }

const Dialog::State* Dialog::findState(int id) const {
    const auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

void Dialog::notify(int id) {
    if (listener_)
        listener_->controlChanged(id);
}

}  // namespace plat
