// Every text that the digitizer puts into its dialogs shows whole in its
// control, in both languages, and a message box shows each line of its text
// on one line.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digitizer/resources/dialogs.h"
#include "platform/qt_platform.h"
#include "tests/platform/gui_helpers.h"

namespace {

struct DialogTexts {
    int dialog;
    std::vector<std::pair<int, std::string>> texts;  // control, text
};

QString withoutMnemonic(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.remove(QLatin1Char('&'));
    return s;
}

// The controls of `texts` whose text does not fit, as "id: text (needed > width)".
std::vector<std::string> clipped(plat::QtPlatform& platform, const DialogTexts& texts) {
    plat::Dialog dlg(quelvo::dialogTemplate(texts.dialog));
    for (const auto& [id, text] : texts.texts)
        dlg.setText(id, text);
    std::vector<std::string> out;
    guitest::ModalAnswer answer([&](QWidget* w) {
        for (const auto& [id, text] : texts.texts) {
            QWidget* c = w->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
            if (!c) {
                out.push_back(std::to_string(id) + ": no control");
                continue;
            }
            int needed = 0;
            if (auto* g = qobject_cast<QGroupBox*>(c))
                needed = g->minimumSizeHint().width();
            else if (auto* b = qobject_cast<QPushButton*>(c))
                needed = b->fontMetrics().horizontalAdvance(withoutMnemonic(text)) + 8;
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                needed = b->sizeHint().width();
            else if (auto* l = qobject_cast<QLabel*>(c))
                needed = l->fontMetrics().horizontalAdvance(withoutMnemonic(text));
            if (needed > c->width())
                out.push_back(std::to_string(id) + ": " + text + " (" + std::to_string(needed) + " > " +
                              std::to_string(c->width()) + ")");
        }
        w->close();
    });
    platform.runDialog(dlg);
    return out;
}

TEST(DialogTexts, EveryTextShowsWholeInBothLanguages) {
    const std::vector<DialogTexts> portuguese = {
        {quelvo::kDialogBitmap, {{1007, "Abrir Bitmap..."}, {1003, "Novo Projeto"}, {1004, "Projeto existente"}, {2, "&Cancelar"}}},
        {quelvo::kDialogXmin, {{1007, "Escala: valor de Xmin"}, {2, "&Cancelar"}}},
        {quelvo::kDialogYmin, {{1007, "Escala: valor de Ymin"}, {2, "&Cancelar"}}},
        {quelvo::kDialogXAxis, {{1007, "Escala: valores limites"}, {2, "&Cancelar"}}},
        {quelvo::kDialogYAxis, {{1007, "Escala: valores limites"}, {2, "&Cancelar"}}},
        {quelvo::kDialogCheck, {{1007, "Escalas - valores limites: por favor confira!"}, {2, "&Cancelar"}}},
        {quelvo::kDialogXyData,
         {{1002, "Mude o delimitador 'Space' para 'Tab'"}, {1008, "Mude o 'Ponto' flutuante para 'Vírgula'"},
          {1011, "Ao salvar, substitua X por Log(X)"}, {1012, "Ao salvar, substitua Y por Log(Y)"},
          {1, "&Salvar"}, {2, "&Cancelar"}}},
        {quelvo::kDialogXyPages,
         {{1002, "Mude o delimitador 'Space' para 'Tab'"}, {1008, "Mude o 'Ponto' flutuante para 'Vírgula'"},
          {1011, "Ao salvar, substitua X por Log(X)"}, {1012, "Ao salvar, substitua Y por Log(Y)"},
          {1, "&Salvar"}, {2, "&Cancelar"}}},
        {quelvo::kDialogPixel, {{1007, "Mover marca de P 1500"}, {1007, "Mover marca de Ymax"}, {2, "&Fechar"}}},
        {quelvo::kDialogColor,
         {{1007, "Informação"}, {1003, "Padrão"}, {1004, "Azul"}, {1005, "Vermelho"}, {1006, "Amarelo"}, {2, "&Cancelar"}}},
        {quelvo::kDialogLanguage, {{1007, "Escolha do idioma"}, {1003, "Português"}, {1004, "English"}, {2, "&Cancelar"}}},
    };
    const std::vector<DialogTexts> english = {
        {quelvo::kDialogBitmap, {{1007, "Open Bitmap..."}, {1003, "New Project"}, {1004, "Existing Project"}, {2, "&Cancel"}}},
        {quelvo::kDialogXmin, {{1007, "Scale: Xmin value"}, {2, "&Cancel"}}},
        {quelvo::kDialogYmin, {{1007, "Scale: Ymin value"}, {2, "&Cancel"}}},
        {quelvo::kDialogXAxis, {{1007, "Scale: limit values"}, {2, "&Cancel"}}},
        {quelvo::kDialogYAxis, {{1007, "Scale: limit values"}, {2, "&Cancel"}}},
        {quelvo::kDialogCheck, {{1007, "Scales - limit values: please check!"}, {2, "&Cancel"}}},
        {quelvo::kDialogXyData,
         {{1002, "Change the delimiter 'Space' for 'Tab'"}, {1008, "Change the floating 'Point' for 'Comma'"},
          {1011, "When saving, substitute X for Log(X)"}, {1012, "When saving, substitute Y for Log(Y)"},
          {1, "&Save"}, {2, "&Cancel"}}},
        {quelvo::kDialogXyPages,
         {{1002, "Change the delimiter 'Space' for 'Tab'"}, {1008, "Change the floating 'Point' for 'Comma'"},
          {1011, "When saving, substitute X for Log(X)"}, {1012, "When saving, substitute Y for Log(Y)"},
          {1, "&Save"}, {2, "&Cancel"}}},
        {quelvo::kDialogPixel, {{1007, "Move mark on P 1500"}, {1007, "Move mark on Ymax"}, {2, "&Close"}}},
        {quelvo::kDialogColor,
         {{1007, "Information"}, {1003, "Standard"}, {1004, "Blue"}, {1005, "Red"}, {1006, "Yellow"}, {2, "&Cancel"}}},
        {quelvo::kDialogLanguage, {{1007, "Choose of the language"}, {1003, "Português"}, {1004, "English"}, {2, "&Cancel"}}},
    };
    plat::QtPlatform platform;
    for (const auto* set : {&portuguese, &english})
        for (const DialogTexts& texts : *set) {
            // A group box text set twice: the last one shows; check each alone.
            for (const auto& entry : texts.texts) {
                const auto problems = clipped(platform, {texts.dialog, {entry}});
                EXPECT_TRUE(problems.empty()) << "dialog " << texts.dialog << ": " << problems.front();
            }
        }
}

// The two-line prompts keep their first line whole: no line of a message
// box's text wraps.
TEST(MessageBoxTexts, EachLineStaysOnOneLine) {
    const std::string texts[] = {
        "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\nPut the cursor on the "
        "center of each point and click the mouse!",
        "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\nColoque o cursor no centro "
        "de cada ponto e clique o mouse!",
        "Very close two points were detected (see the circle), and that it can \ncharacterize a flaw of the "
        "mouse. Do you want undo this action?",
        "It exists incompatible values with the logarithmic scale (X). Please repeat!",
    };
    plat::QtPlatform platform;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        int lines = 0, fitting = 0;
        guitest::ModalAnswer answer([&](QWidget* w) {
            auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
                ++lines;
                fitting += label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
            }
            w->close();
        });
        platform.messageBox(text, "Attention", plat::MsgType::Warning);
        EXPECT_TRUE(answer.answered());
        EXPECT_GE(lines, 1);
        EXPECT_EQ(fitting, lines);
    }
}

}  // namespace
