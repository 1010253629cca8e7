// The Language command reaches every text the user sees: the buttons of the
// questions and Qt's file dialog follow it, both ways.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "tests/support/language_widgets.h"
#include "tests/tramora/fixture.h"
#include "grid/frame/file_dialogs.h"

namespace {

using tramora_test::TramoraFixture;
namespace fs = std::filesystem;

// Switches the language as the user does and runs one save over an existing file, recording the
// texts the two modals showed.
class UserLanguage : public TramoraFixture {
protected:
    // Preferences, Language: select the radio (1000 English, 1001
    // Portuguese) and press OK.
    void chooseLanguage(int radio) {
        // Set before the pick, so the script is in place when the Language dialog opens.
        platform().script.dialog = [radio](plat::Dialog& d) {
            d.setChecked(radio, true);
            d.press(1);
        };
        pick(tramora::kPreferencesMenu, tramora::kLanguageItem1);
    }
    // Holds the file dialog's texts and the question's buttons, compared afterwards with the
    // expected language.
    struct Seen {
        langtest::FileDialogTexts dialog;
        QStringList question;
    };
    // A save dialog that gets the name of an existing file, then the
    // question whether to keep it, answered No.
    Seen saveOverAnExistingFile(tramora::Tramora& t) {
        platform().script.messageBox = nullptr;
        platform().script.fileDialog = nullptr;
        fs::create_directories(dir() / "Contour Points");
        // The file must exist beforehand so that naming it in the dialog raises the question
        // whether to keep it.
        writeFile("Contour Points/taken.txt", "3 3\n");
        Seen seen;
        // The handlers answer the modals in order: first the file dialog, then the question.
        langtest::ModalSequence answers({
            [&](QWidget* w) {
                seen.dialog = langtest::fileDialogTexts(w);
                auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // A failing ASSERT returns only from this handler.
                ASSERT_NE(name, nullptr);
                name->setText(QStringLiteral("taken.txt"));
                QTest::keyClick(name, Qt::Key_Return);
            },
            [&](QWidget* w) {
                seen.question = langtest::boxButtons(w);
                langtest::answerNo(w);
            },
        });
        std::string name(tramora::kFileNameLength, ' ');
        int status = 0;
        tramora::SAVE1(t, name, status, "Save", (dir() / "Contour Points").string());
        EXPECT_EQ(answers.answered(), 2u);
        // After No the status is -1 and name still holds the full path, padded with blanks to
        // kFileNameLength.
        EXPECT_EQ(status, -1);
        EXPECT_EQ(tramora::trimRight(name), (dir() / "Contour Points" / "taken.txt").string());
        return seen;
    }
    static void expectEnglish(const Seen& s) {
        EXPECT_EQ(s.question, langtest::kEnglishYesNo);
        EXPECT_EQ(s.dialog, langtest::englishFileDialog("Save"));
    }
    static void expectPortuguese(const Seen& s) {
        EXPECT_EQ(s.question, langtest::kPortugueseYesNo);
        EXPECT_EQ(s.dialog, langtest::portugueseFileDialog("Salvar"));
    }
};

// Both directions are checked: English at start, Portuguese after radio 1001, English again after
// 1000.
TEST_F(UserLanguage, QuestionsAndTheFileDialogFollowTheLanguageCommand) {
    auto& t = start();
    expectEnglish(saveOverAnExistingFile(t));

    chooseLanguage(1001);
    ASSERT_TRUE(t.portuguese());
    expectPortuguese(saveOverAnExistingFile(t));

    chooseLanguage(1000);
    ASSERT_FALSE(t.portuguese());
    expectEnglish(saveOverAnExistingFile(t));
}

TEST_F(UserLanguage, PortugueseFromTheStart) {
    // The idioma file holds 1 right-aligned in twelve columns, which starts the program in
    // Portuguese.
    writeFile("idioma", "           1\n");
    auto& t = start();
    expectPortuguese(saveOverAnExistingFile(t));
}

}  // namespace
