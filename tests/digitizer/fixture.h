// A digitizer on the real platform (offscreen), run from a fresh program
// folder that holds the pictures, with the pauses off.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "digitizer/digitizing/digitizing.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "digitizer/digitizing/mouse.h"
#include "platform/qt_platform.h"
#include "platform/runtime.h"

namespace quelvo_test {

namespace fs = std::filesystem;

// The platform with the program's pauses in the test's hands.
class TestPlatform : public plat::QtPlatform {
public:
    // Called in place of a pause when set (the pause is then skipped).
    void sleepMs(int ms) override {
        if (beforePause)
            beforePause(ms);
        if (onSleep)
            onSleep(ms);
        else
            QtPlatform::sleepMs(ms);
    }
    std::function<void(int ms)> onSleep;
    // Called before each pause, which then takes place.
    std::function<void(int ms)> beforePause;
};

class QuelvoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(TEST_BINARY_DIR) / "work" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fs::path(TEST_PROGRAM_FOLDER) / "TB", dir_ / "TB", fs::copy_options::recursive);
        fs::copy_file(fs::path(TEST_PROGRAM_FOLDER) / "Points.bmp", dir_ / "Points.bmp");
        fs::current_path(dir_);
        platform_ = std::make_unique<TestPlatform>();
        platform_->script.messageBox = [this](const std::string& text, const std::string& caption,
                                              plat::MsgType) {
            messages.push_back(caption + ": " + text);
            return int(plat::MsgOk);
        };
        platform_->script.about = [this](const std::string& text) { aboutShown.push_back(text); };
        // Dialogs a test does not answer close as the close box would.
        platform_->script.dialog = [](plat::Dialog&) {};
        platform_->script.fileDialog = [](const plat::FileDialogSpec&, bool) { return std::nullopt; };
    }

    void TearDown() override {
        q_.reset();
        platform_.reset();
        fs::current_path(previousDir_);
    }

    quelvo::Quelvo& make(quelvo::HostMode mode = quelvo::HostMode::StandAlone) {
        q_ = std::make_unique<quelvo::Quelvo>(*platform_, mode);
        quelvo::installDigitizing(*q_);
        q_->pauses = false;
        return *q_;
    }

    // Builds the menus and runs the start-up, on the window thread as a
    // command, as the program does.
    quelvo::Quelvo& start(quelvo::HostMode mode = quelvo::HostMode::StandAlone) {
        auto& q = make(mode);
        quelvo::INITIALSETTINGS(q);
        runStartUp(q);
        return q;
    }
    void runStartUp(quelvo::Quelvo& q) {
        platform_->runAsCommand([&q] { quelvo::QUICKWIN_TOOLBAR_MODERNA(q); });
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    plat::Rgb pixel(int x, int y) { return platform_->surface().pixel(x, y); }
    QImage picture(const std::string& relative) { return QImage(QString::fromStdString((dir_ / relative).string())); }

    // Pixels of the picture that the surface does not show with the
    // picture's upper-left corner at (x, y); every pixel is compared.
    int mismatches(const QImage& picture, int x, int y) {
        int count = 0;
        for (int j = 0; j < picture.height(); ++j)
            for (int i = 0; i < picture.width(); ++i)
                count += pixel(x + i, y + j) != (picture.pixel(i, j) & 0xFFFFFFu);
        return count;
    }

    // The widget that shows the drawing surface and takes the mouse.
    QWidget* view() {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "surfaceView")
                return w;
        return nullptr;
    }
    // Presses the left button at (x1, y1) and releases it at (x2, y2).
    void pressAndRelease(int x1, int y1, int x2, int y2) {
        QWidget* v = view();
        ASSERT_NE(v, nullptr);
        QTimer::singleShot(30, v, [v, x2, y2] { QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x2, y2)); });
        QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x1, y1));
    }

    TestPlatform& platform() { return *platform_; }
    const fs::path& dir() const { return dir_; }

    std::vector<std::string> messages;
    std::vector<std::string> aboutShown;

private:
    fs::path previousDir_;
    fs::path dir_;
    std::unique_ptr<TestPlatform> platform_;
    std::unique_ptr<quelvo::Quelvo> q_;
};

inline plat::Rgb rgbOf(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Pixels in which two pictures of the same size differ.
inline int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
    return count;
}

}  // namespace quelvo_test
