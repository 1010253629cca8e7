// Every dialog of the digitizer gets its texts in the run's language, each
// shows whole in its control in both languages, and a message box shows each
// line of its text on one line.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "digitizer/core/adjustment.h"
#include "digitizer/core/axis_checks.h"
#include "digitizer/core/marks.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"
#include "platform/qt_platform.h"
#include "tests/platform/gui_helpers.h"

namespace {

struct DialogTexts {
    int dialog;
    std::vector<std::pair<int, std::string>> texts;  // control, text
};

// Every '&' is removed before measuring, because Qt draws the mnemonic marker as an underline and
// not as a character. For example, "&Cancel" is measured as "Cancel".
QString withoutMnemonic(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.remove(QLatin1Char('&'));
    return s;
}

// The controls of `texts` whose text does not fit, as "id: text (needed > width)".
std::vector<std::string> clipped(plat::QtPlatform& platform, const DialogTexts& texts) {
    // The texts are set before runDialog so that the widgets built for the dialog carry them. The
    // measuring happens in the modal answer, while the dialog is on screen.
    plat::Dialog dlg(quelvo::dialogTemplate(texts.dialog));
    for (const auto& [id, text] : texts.texts)
        dlg.setText(id, text);
    std::vector<std::string> out;
    // Controls are found by the object name "c" followed by the id, so id 1007 is looked up as
    // "c1007". A missing control is reported and not skipped, so a text meant for a control that
    // the template lacks fails the test.
    guitest::ModalAnswer answer([&](QWidget* w) {
        for (const auto& [id, text] : texts.texts) {
            QWidget* c = w->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
            if (!c) {
                out.push_back(std::to_string(id) + ": no control");
                continue;
            }
            // The needed width depends on the kind of control. A group box uses its minimum size
            // hint, which covers the title and the frame. A push button uses its text advance plus
            // 8 pixels. Any other button uses its size hint, which includes the indicator. A label
            // uses the bare text advance. QPushButton must be tested before QAbstractButton
            // because it is one. Any other widget keeps a need of 0 and is never reported.
            int needed = 0;
            if (auto* g = qobject_cast<QGroupBox*>(c))
                needed = g->minimumSizeHint().width();
            else if (auto* b = qobject_cast<QPushButton*>(c))
                needed = b->fontMetrics().horizontalAdvance(withoutMnemonic(text)) + 8;
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                needed = b->sizeHint().width();
            else if (auto* l = qobject_cast<QLabel*>(c))
                needed = l->fontMetrics().horizontalAdvance(withoutMnemonic(text));
            // A clipped control is reported as "id: text (needed > width)", for example "1007:
            // Scale: limit values (140 > 120)".
            if (needed > c->width())
                out.push_back(std::to_string(id) + ": " + text + " (" + std::to_string(needed) + " > " +
                              std::to_string(c->width()) + ")");
        }
        // Closing the dialog ends the modal loop, so runDialog returns with out already filled.
        w->close();
    });
    platform.runDialog(dlg);
    return out;
}

// The ids come from the general templates first and then from the digitizing templates, in
// template order.
std::vector<int> everyDialog() {
    std::vector<int> ids;
    for (const auto* templates : {&quelvo::dialogTemplates(), &quelvo::digitizingDialogTemplates()})
        for (const plat::DialogTemplate& t : *templates)
            ids.push_back(t.id);
    return ids;
}

// The texts a dialog shows in the language: the fixed ones as the product
// sets them, those it builds from values at their longest, and the language
// names the Language dialog keeps from its template.
std::vector<std::pair<int, std::string>> shownTexts(int dialog, int language) {
    // The dialog is built from its template and the fixed texts are applied in the language. Each
    // fixed control's text is then read back from the dialog, not from a table.
    plat::Dialog dlg(quelvo::dialogTemplate(dialog));
    quelvo::setFixedTexts(dlg, dialog, language);
    std::vector<std::pair<int, std::string>> texts;
    for (const quelvo::ControlText& t : quelvo::fixedTexts(dialog))
        texts.emplace_back(t.control, dlg.text(t.control));
    // The Pixel dialog's group title is built by adjustmentTitle for two marks. Both texts target
    // ctl::kGroup, which is why the caller checks each entry in a dialog of its own.
    if (dialog == quelvo::kDialogPixel)
        for (int mark : {quelvo::kYmaxMark, quelvo::kMarkCapacity})
            texts.emplace_back(quelvo::ctl::kGroup, quelvo::adjustmentTitle(mark, language));
    if (dialog == quelvo::kDialogXyData || dialog == quelvo::kDialogXyPages)
        texts.emplace_back(quelvo::ctl::kOk, "&OK");  // hosted
    // The two language names do not appear in fixedTexts, so they are added here with the text the
    // template keeps.
    if (dialog == quelvo::kDialogLanguage) {
        texts.emplace_back(quelvo::ctl::language::kPortuguese, "Português");
        texts.emplace_back(quelvo::ctl::language::kEnglish, "English");
    }
    return texts;
}

// The texts fixed for the dialogs, in both languages.
struct Expected {
    int dialog;
    int control;
    // Language 1 takes pt and language 2 takes en, as the tests below pick them.
    const char* pt;
    const char* en;
};
// Each dialog from everyDialog needs at least one row here. Control 2 is the Cancel or Close
// button, and control 1 is Save.
const Expected kExpected[] = {
    {quelvo::kDialogBitmap, 1007, "Abrir Bitmap...", "Open Bitmap..."},
    {quelvo::kDialogBitmap, 1003, "Novo Projeto", "New Project"},
    {quelvo::kDialogBitmap, 1004, "Projeto existente", "Existing Project"},
    {quelvo::kDialogBitmap, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogXmin, 1007, "Escala: valor de Xmin", "Scale: Xmin value"},
    {quelvo::kDialogXmin, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogYmin, 1007, "Escala: valor de Ymin", "Scale: Ymin value"},
    {quelvo::kDialogYmin, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogXAxis, 1007, "Escala: valores limites", "Scale: limit values"},
    {quelvo::kDialogXAxis, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogYAxis, 1007, "Escala: valores limites", "Scale: limit values"},
    {quelvo::kDialogYAxis, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogCheck, 1007, "Escalas - valores limites: por favor confira!", "Scales - limit values: please check!"},
    {quelvo::kDialogCheck, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogXyData, 1002, "Mude o delimitador 'Space' para 'Tab'", "Change the delimiter 'Space' for 'Tab'"},
    {quelvo::kDialogXyData, 1008, "Mude o 'Ponto' flutuante para 'Vírgula'", "Change the floating 'Point' for 'Comma'"},
    {quelvo::kDialogXyData, 1011, "Ao salvar, substitua X por Log(X)", "When saving, substitute X for Log(X)"},
    {quelvo::kDialogXyData, 1012, "Ao salvar, substitua Y por Log(Y)", "When saving, substitute Y for Log(Y)"},
    {quelvo::kDialogXyData, 1, "&Salvar", "&Save"},
    {quelvo::kDialogXyData, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogXyPages, 1002, "Mude o delimitador 'Space' para 'Tab'", "Change the delimiter 'Space' for 'Tab'"},
    {quelvo::kDialogXyPages, 1008, "Mude o 'Ponto' flutuante para 'Vírgula'", "Change the floating 'Point' for 'Comma'"},
    {quelvo::kDialogXyPages, 1011, "Ao salvar, substitua X por Log(X)", "When saving, substitute X for Log(X)"},
    {quelvo::kDialogXyPages, 1012, "Ao salvar, substitua Y por Log(Y)", "When saving, substitute Y for Log(Y)"},
    {quelvo::kDialogXyPages, 1, "&Salvar", "&Save"},
    {quelvo::kDialogXyPages, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogPixel, 2, "&Fechar", "&Close"},
    {quelvo::kDialogColor, 1007, "Informação", "Information"},
    {quelvo::kDialogColor, 1003, "Padrão", "Standard"},
    {quelvo::kDialogColor, 1004, "Azul", "Blue"},
    {quelvo::kDialogColor, 1005, "Vermelho", "Red"},
    {quelvo::kDialogColor, 1006, "Amarelo", "Yellow"},
    {quelvo::kDialogColor, 2, "&Cancelar", "&Cancel"},
    {quelvo::kDialogLanguage, 1007, "Escolha do idioma", "Choose of the language"},
    {quelvo::kDialogLanguage, 2, "&Cancelar", "&Cancel"},
};

// Every dialog gets its texts in the language, exactly these, on these
// controls, and no others.
TEST(DialogTexts, EachDialogGetsItsTextsInTheLanguage) {
    for (int dialog : everyDialog()) {
        SCOPED_TRACE("dialog " + std::to_string(dialog));
        // Language 1 is Portuguese and language 2 is English, matching the pt/en choice below.
        for (int language : {1, 2}) {
            std::vector<std::pair<int, std::string>> expected;
            for (const Expected& e : kExpected)
                if (e.dialog == dialog)
                    expected.emplace_back(e.control, language == 1 ? e.pt : e.en);
            // A dialog with no rows in kExpected stops the test here, so adding a dialog means
            // adding its rows.
            ASSERT_FALSE(expected.empty());
            plat::Dialog dlg(quelvo::dialogTemplate(dialog));
            quelvo::setFixedTexts(dlg, dialog, language);
            // The texts are read back only for the controls that fixedTexts lists. The comparison
            // therefore catches both missing texts and extra ones.
            std::vector<std::pair<int, std::string>> set;
            for (const quelvo::ControlText& t : quelvo::fixedTexts(dialog))
                set.emplace_back(t.control, dlg.text(t.control));
            // Both lists are sorted by control and then by text, so the order of kExpected and of
            // fixedTexts does not matter.
            std::sort(expected.begin(), expected.end());
            std::sort(set.begin(), set.end());
            EXPECT_EQ(set, expected) << "language " << language;
        }
    }
}

TEST(DialogTexts, EveryTextShowsWholeInBothLanguages) {
    // One platform serves every dialog that is shown.
    plat::QtPlatform platform;
    for (int dialog : everyDialog())
        for (int language : {1, 2})
            // A group box text set twice: the last one shows; check each alone.
            for (const auto& entry : shownTexts(dialog, language)) {
                // Each text is measured in a fresh dialog that holds only that text. A later text
                // on the same control, such as the second kGroup title, therefore cannot hide an
                // earlier one.
                const auto problems = clipped(platform, {dialog, {entry}});
                // gtest streams the message only when the expectation fails, so front() is reached
                // only on a non-empty list. Only the first problem is printed.
                EXPECT_TRUE(problems.empty()) << "dialog " << dialog << ": " << problems.front();
            }
}

// The two-line prompts keep their first line whole: no line of a message
// box's text wraps, in either language.
TEST(MessageBoxTexts, EachLineStaysOnOneLine) {
    using quelvo::Msg;
    // Each language contributes 2×5 joined prompts plus two single texts, which makes 12 texts per
    // language and 24 in all.
    std::vector<std::string> texts;
    for (int language : {1, 2}) {
        for (Msg first : {Msg::ClickOk, Msg::ClickOkAdjust})
            for (Msg where : {Msg::PutOnXmin, Msg::PutOnXmax, Msg::PutOnYmin, Msg::PutOnYmax, Msg::PutOnPoints})
                texts.push_back(std::string(quelvo::text(first, language)) + "\n\n" + quelvo::text(where, language));
        texts.push_back(quelvo::text(Msg::CloseTwoPoints, language));
        texts.push_back(std::string(quelvo::axisMessageText(quelvo::AxisMessage::LogIncompatibleX, language)));
    }
    plat::QtPlatform platform;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Both counters start again at zero for each text.
        int lines = 0, fitting = 0;
        guitest::ModalAnswer answer([&](QWidget* w) {
            // "qt_msgbox_label" is the object name that QMessageBox gives its text label.
            auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // This ASSERT can only leave the lambda, not the test.
            ASSERT_NE(label, nullptr);
            for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
                ++lines;
                // A line fits when its advance in the label's font is no wider than the label's
                // contents rectangle. The bool result adds 0 or 1.
                fitting += label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
            }
            w->close();
        });
        // The message box blocks while the answer callback measures it and then closes it.
        platform.messageBox(text, "Attention", plat::MsgType::Warning);
        EXPECT_TRUE(answer.answered());
        // This guards against the case where the callback never ran, in which fitting == lines
        // would hold trivially at 0.
        EXPECT_GE(lines, 1);
        EXPECT_EQ(fitting, lines);
    }
}

}  // namespace
