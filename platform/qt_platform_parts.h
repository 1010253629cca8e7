// Helpers shared by the files of the Qt platform; not part of its interface.
#pragma once

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QString>
#include <exception>

#include "platform/platform.h"

namespace plat::qt_parts {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

inline Rect toRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }

inline QScreen* primaryScreen() { return QGuiApplication::primaryScreen(); }

inline QRect screenGeometry() {
    QScreen* s = primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

// Commands run from Qt's event handlers, which exceptions must not cross.
template <class F>
void runCommand(const char* what, F&& command) {
    try {
        command();
    } catch (const ProgramAborted&) {
    } catch (const std::exception& e) {
        qWarning("%s failed: %s", what, e.what());
    }
}

// The platform's own texts in the two languages.
struct OwnText {
    const char* pt;
    const char* en;
    QString in(bool portuguese) const { return QString::fromUtf8(portuguese ? pt : en); }
};
inline const OwnText kYes{"&Sim", "&Yes"};
inline const OwnText kNo{"&Não", "&No"};

// Gives a question box its Yes and No buttons in the language.
inline void addYesNo(QMessageBox& box, bool portuguese) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(kYes.in(portuguese));
    box.button(QMessageBox::No)->setText(kNo.in(portuguese));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);  // the close box answers No
}

}  // namespace plat::qt_parts
