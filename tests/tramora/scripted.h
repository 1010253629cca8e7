// A grid generator whose dialogs, file dialogs, message boxes and opened
// documents are answered from queues that a test fills, and that records
// what each dialog showed.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grid/frame/view_math.h"
#include "tests/tramora/fixture.h"
#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"

namespace tramora_test {

// A dialog as it was shown: its template, caption, texts, check and enabled
// states of every control.
struct ShownDialog {
    int id = 0;
    std::string caption;
    std::map<int, std::string> text;
    std::map<int, bool> checked;
    std::map<int, bool> enabled;
};

class ScriptedFixture : public TramoraFixture {
protected:
    using Act = std::function<void(plat::Dialog&)>;

    // Installs the answering scripts; call before start().
    void script() {
        auto& p = platform();
        p.script.dialog = [this](plat::Dialog& d) {
            ShownDialog seen;
            seen.id = d.tpl().id;
            seen.caption = d.caption();
            for (const plat::ControlTemplate& c : d.tpl().controls) {
                seen.text[c.id] = d.text(c.id);
                seen.checked[c.id] = d.checked(c.id);
                seen.enabled[c.id] = d.enabled(c.id);
            }
            shown.push_back(seen);
            if (acts.empty()) {
                d.press(2);
                return;
            }
            auto [want, act] = acts.front();
            acts.pop_front();
            EXPECT_EQ(seen.id, want) << "dialog shown";
            act(d);
        };
        p.script.fileDialog = [this](const plat::FileDialogSpec& spec, bool save) -> std::optional<std::string> {
            fileSpecs.push_back(spec);
            fileSaves.push_back(save);
            if (files.empty())
                return std::nullopt;
            std::string f = files.front();
            files.pop_front();
            return f;
        };
        p.script.messageBox = [this](const std::string& text, const std::string& caption, plat::MsgType type) {
            messages.push_back(caption + ": " + text);
            messageTypes.push_back(type);
            if (type != plat::MsgType::YesNo)
                return int(plat::MsgOk);
            if (questionAnswers.empty())
                return int(plat::MsgNo);
            const int a = questionAnswers.front();
            questionAnswers.pop_front();
            return a;
        };
        p.script.openDocument = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
    }

    // The next dialog must be `id`; `act` plays the user's part.
    void answer(int id, Act act) { acts.push_back({id, std::move(act)}); }
    // The next dialog must be `id`; `button` is pressed after `set` ran.
    void press(int id, int button, Act set = nullptr) {
        acts.push_back({id, [button, set](plat::Dialog& d) {
                            if (set)
                                set(d);
                            d.press(button);
                        }});
    }

    bool enabled(int menu, int item) { return platform().menuItemEnabled(menu, item); }

    // A finished grid on the window, as after File, Open and one block: a
    // rectangle with uneven line spacing, kept as the first finished grid,
    // drawn, with the item states of a shown grid.
    static void shownGrid(tramora::Tramora& t, int nEta, int nQsi) {
        auto& g = t.grid();
        g.nEta = g.nEtaSaved = nEta;  // as a data file's reader leaves them
        g.nQsi = g.nQsiSaved = nQsi;
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                g.x(i, j) = (j - 1) * 0.75 + 0.01 * (j - 1) * (j - 1) + 0.03 * (i - 1);
                g.y(i, j) = (i - 1) * 0.5 + 0.02 * (i - 1) * (i - 1) + 0.01 * (j - 1);
            }
        g.keepFirstFinishedGrid();
        g.sweepCount = 32;
        t.smoothing.attraction.setDefaults(nEta, nQsi);
        tramora::ViewState& v = t.view;
        v.pictureTitle = tramora::padded("shown", tramora::kTitleLength);
        v.plotOriginX = 200;
        v.plotOriginY = tramora::plotOriginY(t.window.config.width);
        tramora::computeExtents(g, v);
        tramora::computeScales(v);
        v.scaleY0 = v.scaleY;
        tramora::REDRAW_REQUEST(t);
        tramora::MAIN_LOOP_HEAD(t, tramora::kOpenData, true);
    }

    // Every message box shown so far, then forgets them.
    std::vector<std::string> takeMessages() {
        std::vector<std::string> out;
        out.swap(messages);
        messageTypes.clear();
        return out;
    }

    std::deque<std::pair<int, Act>> acts;
    std::vector<ShownDialog> shown;
    std::deque<std::string> files;
    std::vector<plat::FileDialogSpec> fileSpecs;
    std::vector<bool> fileSaves;
    std::deque<int> questionAnswers;  // Yes/No answers, No when empty
    std::vector<std::string> opened;
};

}  // namespace tramora_test
