#include "platform/qt_text_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringDecoder>

namespace plat {

namespace {

QFont monospacedFont() {
    QFont font;
    for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font = QFont(QString::fromLatin1(family));
            break;
        }
    }
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(14);
    return font;
}

QPlainTextEdit* newWindow(QWidget* owner) {
    auto* view = new QPlainTextEdit(owner);
    view->setObjectName(QStringLiteral("textViewer"));
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setReadOnly(true);
    // Lines as the file has them; long files lay out much faster unwrapped.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->document()->setUndoRedoEnabled(false);
    view->setFont(monospacedFont());
    const QFontMetrics metrics(view->font());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    view->resize(std::min(metrics.horizontalAdvance(QLatin1Char('0')) * 100, avail.width() * 3 / 4),
                 avail.height() * 2 / 3);
    return view;
}

}  // namespace

QString TextViewers::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

bool TextViewers::show(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) return false;
    const QString text = decode(file.readAll());
    if (file.error() != QFileDevice::NoError) return false;

    const QString key = info.absoluteFilePath();
    QPointer<QPlainTextEdit>& window = windows_[key];
    if (!window) window = newWindow(owner_);
    window->setWindowTitle(info.fileName());
    window->setPlainText(text);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void TextViewers::closeAll() {
    for (auto& [path, window] : windows_)
        if (window) window->close();
    windows_.clear();
}

}  // namespace plat
