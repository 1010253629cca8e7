// A digitizer on the real platform with a chart picture to work on: dialogs
// answered from a queue, questions answered as the test says, clicks sent to
// the drawing window, and a click clock that the test moves.
#pragma once

#include <QPainter>
#include <deque>
#include <map>
#include <optional>

#include "digitizer/core/status_texts.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/resources/digitizing_dialogs.h"
#include "platform/surface.h"
#include "tests/digitizer/fixture.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo_test {

// One answer to a dialog: the fields to type, the check box, the button.
struct Answer {
    int dialog = 0;
    std::optional<std::string> first = {};   // edit 1000
    std::optional<std::string> second = {};  // edit 1001
    std::optional<bool> log = {};            // check box 1002
    int press = 1;
    bool existingProject = false;       // dialog 114: check "Existing Project"
    std::vector<std::pair<int, bool>> checks = {};         // further check boxes
    std::vector<std::pair<int, std::string>> texts = {};   // further edit boxes
    std::function<void(plat::Dialog&)> inspect = {};       // looks at the dialog first
    std::vector<int> pressFirst = {};                      // buttons pressed before `press`
};

// What a dialog showed when it opened.
struct Seen {
    int dialog;
    std::string first, second;
    bool log;
    std::string cancelText, groupText;
};

inline Answer ok(int dialog, std::string first) { return {dialog, std::move(first)}; }
inline Answer ok(int dialog, std::string first, std::string second, bool log = false) {
    return {dialog, std::move(first), std::move(second), log};
}
inline Answer cancel(int dialog) { return {dialog, std::nullopt, std::nullopt, std::nullopt, 2}; }

// The hint after an accepted value, as the box records it.
inline std::string hintAfter(const std::string& nextMark) {
    return "Attention: Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n" +
           nextMark;
}
inline const std::string kHintXmax = hintAfter("Put the cursor on the mark of Xmax and click the mouse!");
inline const std::string kHintYmin = hintAfter("Put the cursor on the mark of Ymin and click the mouse!");
inline const std::string kHintYmax = hintAfter("Put the cursor on the mark of Ymax and click the mouse!");
inline const std::string kHintPoints = hintAfter("Put the cursor on the center of each point and click the mouse!");
inline const std::string kFirstPrompt =
    "Attention: Click on OK. After...\n\nPut the cursor on the mark of Xmin and click the mouse!";

class DigitizingFixture : public QuelvoFixture {
protected:
    void SetUp() override {
        QuelvoFixture::SetUp();
        platform().script.messageBox = [this](const std::string& text, const std::string& caption,
                                              plat::MsgType type) {
            messages.push_back(caption + ": " + text);
            if (type == plat::MsgType::YesNo)
                return int(questionAnswer);
            return int(plat::MsgOk);
        };
        platform().script.dialog = [this](plat::Dialog& d) { answerDialog(d); };
        platform().script.fileDialog = [this](const plat::FileDialogSpec& spec, bool save) {
            if (save) {
                saveDialogs.push_back(spec);
                if (savedFiles.empty())
                    return std::optional<std::string>();
                const std::optional<std::string> name = savedFiles.front();
                savedFiles.pop_front();
                return name;
            }
            fileDialogs.push_back(spec);
            return chosenFile;
        };
        platform().script.openDocument = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
    }

    void answerDialog(plat::Dialog& d) {
        seen.push_back({d.tpl().id, d.text(1000), d.text(1001), d.checked(1002), d.text(2), d.text(1007)});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog " << d.tpl().id;
            d.press(2);
            return;
        }
        const Answer a = answers.front();
        answers.pop_front();
        EXPECT_EQ(d.tpl().id, a.dialog);
        if (a.first)
            d.setText(1000, *a.first);
        if (a.second)
            d.setText(1001, *a.second);
        if (a.log)
            d.setChecked(1002, *a.log);
        if (a.inspect)
            a.inspect(d);
        if (a.existingProject)
            d.setChecked(1004, true);
        for (const auto& [id, on] : a.checks)
            d.setChecked(id, on);
        for (const auto& [id, text] : a.texts)
            d.setText(id, text);
        for (int id : a.pressFirst)
            d.press(id);
        d.press(a.press);
    }

    // Starts the program with the click clock under the test's control.
    quelvo::Quelvo& startProgram() {
        auto& q = start();
        q.digitizing.clock = [this] { return clockNow; };
        return q;
    }

    // Draws a chart picture with `draw` on white and saves it as a BMP.
    std::string writeChart(const std::string& name, int width, int height,
                           const std::function<void(QPainter&)>& draw = {}) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::white);
        if (draw) {
            QPainter painter(&img);
            draw(painter);
        }
        fs::create_directories((dir() / name).parent_path());
        const std::string path = (dir() / name).string();
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // File, "&1 Load Graphic Bitmap" with dialog 114 answered OK (new
    // project) or Existing Project, and `file` chosen in the open dialog.
    void loadChart(const std::string& file, bool existing = false) {
        Answer a{quelvo::kDialogBitmap};
        a.existingProject = existing;
        answers.push_front(a);
        chosenFile = file;
        platform().triggerMenuItem(1, 1);
    }

    // A left click in the drawing window; `later` moves the click clock past
    // the dead time first.
    void click(int x, int y, bool later = true) {
        if (later)
            clockNow += 1.0;
        QWidget* v = view();
        ASSERT_NE(v, nullptr);
        QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x, y));
    }

    // The four axis marks with their values, all accepted.
    void placeAxes(const int (&xy)[4][2], const quelvo::Calibration& c) {
        answers.push_back(ok(quelvo::kDialogXmin, std::to_string(c.xMin)));
        answers.push_back(ok(quelvo::kDialogXAxis, std::to_string(c.xMin), std::to_string(c.xMax), c.xLog));
        answers.push_back(ok(quelvo::kDialogYmin, std::to_string(c.yMin)));
        answers.push_back(ok(quelvo::kDialogYAxis, std::to_string(c.yMin), std::to_string(c.yMax), c.yLog));
        for (const auto& p : xy)
            click(p[0], p[1]);
    }

    // Pixels of the inclusive rectangle that differ from the same rectangle
    // of a box filled #FFFFDD inside a black outline, with `text` drawn in
    // black at (textX, textY) in the toolbar font.
    int boxMismatches(int x1, int y1, int x2, int y2, int textX, int textY, const std::string& text) {
        plat::Surface expected(x2 + 20, y2 + 20);
        expected.setColorRgb(0xFFFFDD);
        expected.rectangle(true, x1, y1, x2, y2);
        expected.setColorRgb(0x000000);
        expected.rectangle(false, x1, y1, x2, y2);
        quelvo::selectFirstFont(expected, quelvo::fontChain("h14"));
        expected.moveTo(textX, textY);
        expected.outText(text);
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                count += pixel(x, y) != expected.pixel(x, y);
        return count;
    }
    int pixelBoxMismatches(const std::string& text) { return boxMismatches(2, 32, 155, 52, 10, 36, text); }
    int valueBoxMismatches(const std::string& text) { return boxMismatches(2, 5, 155, 25, 10, 8, text); }
    int angleBoxMismatches(const std::string& text) { return boxMismatches(595, 5, 751, 25, 610, 8, text); }
    int scaleBoxMismatches(const std::string& text, int textX = 625) {
        return boxMismatches(595, 32, 751, 52, textX, 35, text);
    }
    // Pixels of the rectangle that are not `color`.
    int notColored(int x1, int y1, int x2, int y2, plat::Rgb color) {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                count += pixel(x, y) != color;
        return count;
    }
    // The dot of a mark: its centre and the four pixels beside it.
    bool dotAt(int x, int y, plat::Rgb color) {
        return pixel(x, y) == color && pixel(x - 1, y) == color && pixel(x + 1, y) == color &&
               pixel(x, y - 1) == color && pixel(x, y + 1) == color;
    }

    std::deque<Answer> answers;
    std::vector<Seen> seen;
    std::vector<plat::FileDialogSpec> fileDialogs;
    std::vector<plat::FileDialogSpec> saveDialogs;
    std::deque<std::optional<std::string>> savedFiles;  // answers of the save dialogs, in turn
    std::vector<std::string> opened;                    // what the desktop was asked to open
    std::optional<std::string> chosenFile;
    plat::MsgResult questionAnswer = plat::MsgNo;
    double clockNow = 50.0;
};

}  // namespace quelvo_test
