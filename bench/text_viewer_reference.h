// The text viewer the platform had before it painted its own lines: the
// whole file handed to a QPlainTextEdit. Kept to time the viewer against.
#pragma once

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

#include "platform/qt_text_viewer.h"

namespace reference {

inline QPlainTextEdit* showWithTextEdit(QWidget* owner, const QString& path, const QFont& font) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QString text = plat::TextViewers::decode(file.readAll());
    auto* view = new QPlainTextEdit(owner);
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->document()->setUndoRedoEnabled(false);
    view->setFont(font);
    const QFontMetrics metrics(view->font());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    view->resize(std::min(metrics.horizontalAdvance(QLatin1Char('0')) * 100, avail.width() * 3 / 4),
                 avail.height() * 2 / 3);
    view->setWindowTitle(QStringLiteral("grid.txt"));
    view->setPlainText(text);
    view->show();
    return view;
}

}  // namespace reference
