// Read-only windows that show text files: one window per file, monospaced,
// scrollable, not modal. Qt widgets: GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <map>

class QPlainTextEdit;
class QWidget;

namespace plat {

class TextViewers {
public:
    // Windows are owned by `owner` (they close with it) but stand on their own.
    explicit TextViewers(QWidget* owner) : owner_(owner) {}

    // Shows the file in its window, reading it again when the window is open
    // already; the window is raised. False, and nothing shown, when the file
    // cannot be read.
    bool show(const QString& path);
    // Closes every window.
    void closeAll();

    // The file's text as a window shows it: UTF-8, or Latin-1 when the bytes
    // are no valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    QWidget* owner_;
    std::map<QString, QPointer<QPlainTextEdit>> windows_;  // by absolute path
};

}  // namespace plat
