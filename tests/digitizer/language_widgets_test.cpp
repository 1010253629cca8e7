// The Language command reaches every text the user sees: the buttons of the
// questions and Qt's file dialog follow it, both ways.
#include <gtest/gtest.h>

#include <QDialog>

#include "tests/digitizer/fixture.h"
#include "tests/platform/gui_helpers.h"
#include "tests/support/language_widgets.h"

namespace {

using quelvo_test::QuelvoFixture;

class UserLanguage : public QuelvoFixture {
protected:
    // Preferences, Language: select the radio and press OK.
    void chooseLanguage(int radio) {
        platform().script.dialog = [radio](plat::Dialog& d) {
            d.setChecked(radio, true);
            d.press(1);
        };
        platform().triggerMenuItem(2, 4);
    }
    // File, Clear the Screen on a loaded chart: the question's buttons,
    // answered No.
    QStringList clearQuestionButtons(quelvo::Quelvo& q) {
        platform().script.messageBox = nullptr;
        q.flags.bitmapLoaded = 1;
        QStringList seen;
        guitest::ModalAnswer answer([&](QWidget* w) {
            seen = langtest::boxButtons(w);
            langtest::answerNo(w);
        });
        platform().triggerMenuItem(1, 8);
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(q.flags.bitmapLoaded, 1);  // answered No: nothing cleared
        return seen;
    }
    // File, Load Graphic Bitmap, new project: the open dialog's texts; the
    // dialog is cancelled.
    langtest::FileDialogTexts openDialogTexts() {
        platform().script.fileDialog = nullptr;
        platform().script.dialog = [](plat::Dialog& d) { d.press(1); };
        langtest::FileDialogTexts seen;
        guitest::ModalAnswer answer([&](QWidget* w) {
            seen = langtest::fileDialogTexts(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        platform().triggerMenuItem(1, 1);
        EXPECT_TRUE(answer.answered());
        return seen;
    }
};

TEST_F(UserLanguage, QuestionsAndTheFileDialogFollowTheLanguageCommand) {
    auto& q = start();
    EXPECT_EQ(clearQuestionButtons(q), langtest::kEnglishYesNo);
    EXPECT_EQ(openDialogTexts(), langtest::englishFileDialog("Open"));

    chooseLanguage(1003);
    ASSERT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(clearQuestionButtons(q), langtest::kPortugueseYesNo);
    EXPECT_EQ(openDialogTexts(), langtest::portugueseFileDialog("Abrir"));

    chooseLanguage(1004);
    ASSERT_EQ(q.settings.uiLanguage, 2);
    EXPECT_EQ(clearQuestionButtons(q), langtest::kEnglishYesNo);
    EXPECT_EQ(openDialogTexts(), langtest::englishFileDialog("Open"));
}

TEST_F(UserLanguage, PortugueseFromTheStart) {
    writeFile("idioma", " 1\n");
    auto& q = start();
    EXPECT_TRUE(platform().portuguese());
    EXPECT_EQ(clearQuestionButtons(q), langtest::kPortugueseYesNo);
    EXPECT_EQ(openDialogTexts(), langtest::portugueseFileDialog("Abrir"));
}

}  // namespace
