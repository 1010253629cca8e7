// Documents, text files, sounds and pauses.
#include "platform/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>

#include "platform/qt_platform_parts.h"
#include "platform/qt_text_viewer.h"
#include "platform/runtime.h"

namespace plat {

using namespace qt_parts;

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
        // Painting, hand-overs and input go on; what the user starts meanwhile
        // waits at the command gate for the running command to end.
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    pauseOffGuiThread(ms);
}

void QtPlatform::pauseOffGuiThread(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    std::unique_lock<std::mutex> lock(mutex_);
    if (cv_.wait_until(lock, until, [&] { return aborting_; })) throw ProgramAborted();
}

}  // namespace plat
