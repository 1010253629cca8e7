/*
 * Builds a modal Qt window from a Dialog's template and keeps the two in step. The constructor
 * makes one widget for each template control, records the first control for each id, lowers the
 * group boxes, fills every widget from the Dialog and then registers the window as the Dialog's
 * listener. The destructor unregisters it. User edits, checks and clicks go straight into the
 * Dialog, and the Dialog's own changes come back through controlChanged, captionChanged and
 * exitRequested, which refresh widgets or close the window. An exception from a button callback is
 * stored and closes the window with 2, and runDialogWindow rethrows it once exec has returned.
 */
#include "platform/qt_dialog_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <map>
#include <vector>

namespace plat {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A label shows '&' literally; the templates write it as a mnemonic marker.
QString withoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' followed by another character is dropped and that character is kept, so "&&" gives
        // "&" and "&Name" gives "Name"; a '&' at the very end is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// A Dialog shown as widgets. Every user change goes into the Dialog at once;
// changes that button callbacks make to the Dialog come back through the
// listener.
class DialogWindow : public QDialog, public Dialog::Listener {
public:
    DialogWindow(Dialog& dlg, QWidget* parent) : QDialog(parent), dlg_(dlg) {
        const DialogTemplate& tpl = dlg.tpl();
        setWindowTitle(qs(dlg.caption()));
        setFixedSize(tpl.width, tpl.height);
        setModal(true);
        std::vector<QWidget*> groupBoxes;
        for (const ControlTemplate& c : tpl.controls) {
            QWidget* w = makeControl(c);
            w->setObjectName(QStringLiteral("c%1").arg(c.id));
            w->setGeometry(c.x, c.y, c.width, c.height);
            if (c.kind == ControlKind::GroupBox) groupBoxes.push_back(w);
            if (controls_.count(c.id)) {
                // A number used twice (labels often share one) names the
                // first control; the others keep their template text.
                setWidgetText(c.kind, w, QString::fromUtf8(c.text ? c.text : ""));
            } else {
                controls_[c.id] = Control{c.kind, w};
            }
        }
        // Group boxes only frame other controls: keep them beneath and let
        // clicks through, whatever their place in the template.
        for (QWidget* g : groupBoxes) g->lower();
        // This runs only after every control exists, because refreshing a radio button sets the
        // marks of its whole group.
        for (const auto& [id, control] : controls_) refresh(id);
        dlg_.setListener(this);
    }
    // Without this the Dialog would keep calling into a destroyed window.
    ~DialogWindow() override { dlg_.setListener(nullptr); }

    void rethrowIfFailed() {
        if (failure_) std::rethrow_exception(failure_);
    }

    // Dialog::Listener
    void controlChanged(int id) override { refresh(id); }
    void captionChanged() override { setWindowTitle(qs(dlg_.caption())); }
    void exitRequested(int result) override { finish(result); }

    // Escape and the close box end up here: the Dialog is told it exited with 2 before the window
    // closes with the same number.
    void reject() override {
        dlg_.exit(2);
        finish(2);
    }

private:
    struct Control {
        ControlKind kind;
        QWidget* widget;
    };

    QWidget* makeControl(const ControlTemplate& c) {
        const int id = c.id;
        switch (c.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* b = new QPushButton(this);
            // With auto-default off, a button that has focus does not take Enter; only the
            // DefaultButton answers it.
            b->setAutoDefault(false);
            b->setDefault(c.kind == ControlKind::DefaultButton);
            connect(b, &QPushButton::clicked, this, [this, id] { press(id); });
            return b;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(this);
            // textEdited fires only for user typing, not for setText, so a refresh never writes
            // back into the Dialog.
            connect(e, &QLineEdit::textEdited, this,
                    [this, id](const QString& t) { dlg_.setText(id, t.toStdString()); });
            return e;
        }
        case ControlKind::MultiEdit: {
            auto* e = new QPlainTextEdit(this);
            e->setReadOnly(true);
            e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return e;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(this);
            // The refresh after the click shows the Dialog's state, which may differ from what the
            // click set.
            connect(b, &QCheckBox::clicked, this, [this, id](bool on) {
                dlg_.setChecked(id, on);
                refresh(id);
            });
            return b;
        }
        case ControlKind::Radio:
        case ControlKind::RadioGroupStart: {
            auto* b = new QRadioButton(this);
            // An exclusive group: the arrow keys move the check mark within
            // it, and a click checks one and unchecks the others.
            QButtonGroup*& group = groups_[dlg_.radioGroup(id)];
            if (!group) group = new QButtonGroup(this);
            group->addButton(b, id);
            connect(b, &QRadioButton::clicked, this, [this, id] {
                dlg_.setChecked(id, true);
                refresh(id);
            });
            return b;
        }
        case ControlKind::GroupBox: {
            auto* g = new QGroupBox(this);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            return g;
        }
        case ControlKind::Picture: {
            auto* l = new QLabel(this);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        }
        case ControlKind::Static: {
            auto* l = new QLabel(this);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        }
        }
        // Used only for a kind that no case above handles: an empty widget that still takes the
        // geometry.
        return new QWidget(this);
    }

    // A callback that throws closes the window with 2 and is rethrown later by runDialogWindow. A
    // callback that asks to exit closes it with the Dialog's result.
    void press(int id) {
        try {
            dlg_.press(id);
        } catch (...) {
            failure_ = std::current_exception();
            finish(2);
            return;
        }
        if (dlg_.exitRequested()) finish(dlg_.result());
    }

    // Both exitRequested and press can ask to close for the same button; only the first call
    // reaches done.
    void finish(int result) {
        if (finished_) return;
        finished_ = true;
        QDialog::done(result);
    }

    static void setWidgetText(ControlKind kind, QWidget* w, const QString& text) {
        switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
        case ControlKind::CheckBox:
        case ControlKind::Radio:
        case ControlKind::RadioGroupStart:
            static_cast<QAbstractButton*>(w)->setText(text);
            break;
        case ControlKind::Edit: {
            auto* e = static_cast<QLineEdit*>(w);
            if (e->text() != text) e->setText(text);  // keeps the cursor while typing
            break;
        }
        case ControlKind::MultiEdit: {
            auto* e = static_cast<QPlainTextEdit*>(w);
            QString plain = text;
            plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Normalising "\r\n" first lets unchanged text compare equal, so setPlainText is not
            // called and the view is not reset.
            if (e->toPlainText() != plain) e->setPlainText(plain);
            break;
        }
        case ControlKind::GroupBox:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case ControlKind::Static:
            static_cast<QLabel*>(w)->setText(withoutMnemonics(text));
            break;
        case ControlKind::Picture:
            // A file that cannot be read shows nothing.
            static_cast<QLabel*>(w)->setPixmap(QPixmap(text));
            break;
        }
    }

    void refresh(int id) {
        auto it = controls_.find(id);
        // Only the first control of a shared id is recorded, so ids of later duplicates and
        // unknown ids do nothing.
        if (it == controls_.end()) return;
        const ControlKind kind = it->second.kind;
        QWidget* w = it->second.widget;
        setWidgetText(kind, w, qs(dlg_.text(id)));
        if (kind == ControlKind::CheckBox) static_cast<QCheckBox*>(w)->setChecked(dlg_.checked(id));
        if (kind == ControlKind::Radio || kind == ControlKind::RadioGroupStart) {
            refreshRadioGroup(dlg_.radioGroup(id));
        }
        w->setEnabled(dlg_.enabled(id));
    }

    void refreshRadioGroup(int group) {
        auto it = groups_.find(group);
        if (it == groups_.end()) return;
        // The Dialog may leave a group with none checked, which an exclusive
        // group does not allow: exclusivity is off while the marks are set.
        QButtonGroup* buttons = it->second;
        buttons->setExclusive(false);
        for (QAbstractButton* b : buttons->buttons()) b->setChecked(dlg_.checked(buttons->id(b)));
        buttons->setExclusive(true);
    }

    Dialog& dlg_;
    std::map<int, Control> controls_;
    std::map<int, QButtonGroup*> groups_;
    bool finished_ = false;
    std::exception_ptr failure_;
};

}  // namespace

// exec blocks until finish or reject. A stored failure is rethrown while the window still exists,
// and its destructor then unregisters it as the stack unwinds.
int runDialogWindow(Dialog& dlg, QWidget* parent) {
    DialogWindow window(dlg, parent);
    const int result = window.exec();
    window.rethrowIfFailed();
    return result;
}

}  // namespace plat
