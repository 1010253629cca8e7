// Reads the texts a user sees on the platform's question boxes and on Qt's
// file dialog, for the tests that switch the programs' language.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace langtest {

// The buttons of a message box, in their order on the box.
inline QStringList boxButtons(QWidget* w) {
    QStringList out;
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box)
        return out;
    for (QAbstractButton* b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

// Presses a message box's No (or its only button).
inline void answerNo(QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box)
        return;
    QAbstractButton* no = box->button(QMessageBox::No);
    (no ? no : box->buttons().value(0))->click();
}

struct FileDialogTexts {
    QString lookIn, fileName, fileType, accept, reject;
    bool operator==(const FileDialogTexts&) const = default;
};

inline void PrintTo(const FileDialogTexts& t, std::ostream* os) {
    *os << '{' << t.lookIn.toStdString() << " | " << t.fileName.toStdString() << " | "
        << t.fileType.toStdString() << " | " << t.accept.toStdString() << " | " << t.reject.toStdString() << '}';
}

// Qt's open and save dialogs in English and through its Portuguese
// translation.
inline FileDialogTexts englishFileDialog(const char* accept) {
    return {"Look in:", "File &name:", "Files of type:", accept, "Cancel"};
}
inline FileDialogTexts portugueseFileDialog(const char* accept) {
    return {"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", accept, "Cancelar"};
}
inline const QStringList kEnglishYesNo{"&No", "&Yes"};
inline const QStringList kPortugueseYesNo{QString::fromUtf8("&Não"), "&Sim"};

// The labels and buttons of Qt's own (non-native) file dialog.
inline FileDialogTexts fileDialogTexts(QWidget* w) {
    FileDialogTexts t;
    auto text = [w](const char* name) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    t.lookIn = text("lookInLabel");
    t.fileName = text("fileNameLabel");
    t.fileType = text("fileTypeLabel");
    if (auto* box = w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        for (QAbstractButton* b : box->buttons()) {
            // Without the mnemonic mark, which Qt sets or not by the state.
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                t.accept = b->text().remove(u'&');
            else if (box->buttonRole(b) == QDialogButtonBox::RejectRole)
                t.reject = b->text().remove(u'&');
        }
    }
    return t;
}

// Answers the modal windows that show one after the other, each with its
// own action, in order. Armed before the call that opens the first.
class ModalSequence {
public:
    explicit ModalSequence(std::vector<std::function<void(QWidget*)>> acts) : acts_(std::move(acts)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == last_.data() || done_ == acts_.size())
                return;
            last_ = w;
            acts_[done_++](w);
        });
        timer_.start();
    }
    std::size_t answered() const { return done_; }

private:
    QTimer timer_;
    std::vector<std::function<void(QWidget*)>> acts_;
    QPointer<QWidget> last_;
    std::size_t done_ = 0;
};

}  // namespace langtest
