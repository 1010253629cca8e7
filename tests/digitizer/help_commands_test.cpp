// The Help menu commands (what each opens, in each language) and the point
// colour: the file cor_p, dialog 103, MARK_COLOR and the repaint after OK.
#include <gtest/gtest.h>

#include <cctype>

#include <QAbstractButton>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>

#include "common/settings_file.h"
#include "digitizer/frame/help_commands.h"
#include "docs/project_info.h"
#include "tests/digitizer/fixture.h"
#include "tests/digitizer/menu_positions.h"
#include "tests/platform/gui_helpers.h"
#include "digitizer/frame/startup.h"

namespace {

using quelvo_test::QuelvoFixture;
namespace fs = std::filesystem;

using namespace quelvo_test::menu;

// Records every target handed to the desktop and the menus' state then.
class HelpCommands : public QuelvoFixture {
protected:
    struct Opened {
        std::string target;
        bool menusEnabled[4];
    };

    // Plays the desktop: addresses open, local files only when they are
    // there.
    void recordOpens() {
        platform().script.openDocument = [this](const std::string& target) {
            Opened o{target, {}};
            for (int m = 1; m <= 3; ++m)
                o.menusEnabled[m] = platform().menuItemEnabled(m, 0);
            opened.push_back(o);
            return target.rfind("mailto:", 0) == 0 || target.rfind("https:", 0) == 0 || fs::exists(target);
        };
    }
    void copyFromProgramFolder(const std::string& name) {
        fs::copy_file(fs::path(TEST_PROGRAM_FOLDER) / name, dir() / name);
    }
    void expectAllMenusEnabled() {
        for (int m = 1; m <= 3; ++m)
            EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << "menu " << m;
    }

    std::vector<Opened> opened;
};

struct HelpItemCase {
    int language;
    int item;
    std::string file;     // in the program folder; "" for an address
    std::string address;
};

void PrintTo(const HelpItemCase& c, std::ostream* os) {
    *os << "language " << c.language << ", item " << c.item << ": " << (c.file.empty() ? c.address : c.file);
}

class HelpItem : public HelpCommands, public ::testing::WithParamInterface<HelpItemCase> {};

// Each Help item opens one target, with only the Help menu grey meanwhile;
// file targets are documents that the build puts into the program folder.
TEST_P(HelpItem, OpensItsTarget) {
    const HelpItemCase& c = GetParam();
    writeFile("idioma", " " + std::to_string(c.language) + "\n");
    auto& q = start();
    ASSERT_EQ(q.settings.uiLanguage, c.language);
    recordOpens();

    platform().triggerMenuItem(kHelpMenu, c.item);

    ASSERT_EQ(opened.size(), 1u);
    if (c.file.empty()) {
        EXPECT_EQ(opened[0].target, c.address);
    } else {
        EXPECT_EQ(opened[0].target, (dir() / c.file).string());
        EXPECT_TRUE(fs::exists(fs::path(TEST_PROGRAM_FOLDER) / c.file)) << c.file << " is not built";
    }
    EXPECT_TRUE(opened[0].menusEnabled[1]);
    EXPECT_TRUE(opened[0].menusEnabled[2]);
    EXPECT_FALSE(opened[0].menusEnabled[3]);
    expectAllMenusEnabled();
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ByLanguage, HelpItem,
    ::testing::Values(HelpItemCase{1, 1, "Ajuda.pdf", ""}, HelpItemCase{2, 1, "Help.pdf", ""},
                      HelpItemCase{1, 3, "Steps.htm", ""}, HelpItemCase{2, 3, "Steps.htm", ""},
                      HelpItemCase{1, 7, "Home.htm", ""}, HelpItemCase{2, 7, "Home.htm", ""}));

class UsingHelp : public HelpCommands, public ::testing::WithParamInterface<int> {};

// Using Help shows the platform's own box in the language of the run and
// hands nothing to the desktop; the Help menu comes back at once, before
// the box is answered.
TEST_P(UsingHelp, ShowsThePlatformsBoxAndOpensNoDocument) {
    const int language = GetParam();
    writeFile("idioma", " " + std::to_string(language) + "\n");
    copyFromProgramFolder(quelvo::helpDocumentName(language));
    start();
    recordOpens();
    messages.clear();

    platform().triggerMenuItem(kHelpMenu, 5);
    expectAllMenusEnabled();

    QMessageBox* box = nullptr;
    ASSERT_TRUE(guitest::spinUntil([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr;
    }));
    EXPECT_EQ(box->windowTitle().toStdString(), language == 1 ? "Usando a Ajuda" : "Using Help");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_TRUE(box->text().startsWith(language == 1 ? "Todos os comandos" : "Every command")) << box->text().toStdString();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.empty());
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(guitest::spinUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, UsingHelp, ::testing::Values(1, 2));

class HelpDocument : public HelpCommands, public ::testing::WithParamInterface<bool> {};

// A help document that is missing (or present) gives no message of ours, and
// the Help menu comes back either way.
TEST_P(HelpDocument, MissingOrPresentShowsNoMessage) {
    const bool present = GetParam();
    if (present)
        copyFromProgramFolder("Help.pdf");
    start();
    recordOpens();
    messages.clear();

    platform().triggerMenuItem(kHelpMenu, 1);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::exists(opened[0].target), present);
    EXPECT_TRUE(messages.empty());
    expectAllMenusEnabled();
}

INSTANTIATE_TEST_SUITE_P(HelpPdf, HelpDocument, ::testing::Bool());

// Send Email opens a mail to the build's address; without one it says so
// and opens nothing.
TEST_F(HelpCommands, SendEmailNeedsAnAddress) {
    for (int language : {1, 2}) {
        writeFile("idioma", " " + std::to_string(language) + "\n");
        auto& q = start();
        ASSERT_EQ(q.settings.uiLanguage, language);
        recordOpens();
        messages.clear();
        platform().triggerMenuItem(kHelpMenu, 9);
        if (std::string(kMailAddress).empty()) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(messages, std::vector<std::string>{std::string(language == 1 ? "Atenção: " : "Attention: ") +
                                                         noMailAddressText(language == 1)});
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].target, std::string("mailto:") + kMailAddress);
        }
        expectAllMenusEnabled();
        TearDown();
        SetUp();
    }
}

TEST(HelpTargets, MailTargetIsTheProjectAddress) {
    EXPECT_EQ(quelvo::mailTarget(""), "");
    EXPECT_EQ(quelvo::mailTarget("someone@example.org"), "mailto:someone@example.org");
    EXPECT_EQ(quelvo::mailTarget(kMailAddress), std::string(kMailAddress).empty() ? std::string()
                                                                                    : std::string("mailto:") + kMailAddress);
    // Opened as an address, so nothing in it may start another argument or
    // command.
    for (char c : std::string(kMailAddress))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '.' || c == '-') << c;
}

// ---------------------------------------------------------------------------

// Plays the user on dialog 103: notes what it shows, then selects `radio` (0:
// none) and presses `button` (0: the close box).
class PointColor : public HelpCommands {
protected:
    struct Seen {
        int id = 0;
        std::string caption, cancel, group;
        std::string radioText[4];
        int checkedRadio = -1;  // 0: none
        int checkedCount = 0;
        bool menusGrey = true;
    };

    void answer(int radio, int button) {
        platform().script.dialog = [this, radio, button](plat::Dialog& d) {
            seen.id = d.tpl().id;
            seen.caption = d.caption();
            seen.cancel = d.text(2);
            seen.group = d.text(1007);
            seen.checkedRadio = 0;
            seen.checkedCount = 0;
            for (int k = 0; k < 4; ++k) {
                seen.radioText[k] = d.text(1003 + k);
                if (d.checked(1003 + k)) {
                    seen.checkedRadio = 1003 + k;
                    ++seen.checkedCount;
                }
            }
            for (int m = 1; m <= 3; ++m)
                seen.menusGrey = seen.menusGrey && !platform().menuItemEnabled(m, 0);
            if (radio)
                d.setChecked(radio, true);
            if (button)
                d.press(button);
        };
    }
    // Counts repaints and notes the colour and file content they see.
    void watchRepaint(quelvo::Quelvo& q) {
        q.plugins.redrawChart = [this, &q] {
            ++repaints;
            colorAtRepaint = q.settings.markColor;
            if (fs::is_regular_file(dir() / "cor_p"))
                fileAtRepaint = readFile("cor_p");
        };
    }
    void choosePointColor() { platform().triggerMenuItem(kPreferencesMenu, kPointColorItem); }

    Seen seen;
    int repaints = 0;
    plat::Rgb colorAtRepaint = 0;
    std::string fileAtRepaint;
};

struct FileCase {
    const char* name;
    std::optional<std::string> content;  // nothing: no file
    int checkedRadio;                    // 0: none
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DialogState : public PointColor, public ::testing::WithParamInterface<FileCase> {};

// What the dialog shows for each content of cor_p; Cancel keeps it all.
TEST_P(DialogState, FollowsTheFile) {
    const FileCase& c = GetParam();
    auto& q = start();
    // The file as the dialog finds it, written after start-up has read it.
    fs::remove(dir() / "cor_p");
    if (c.content)
        writeFile("cor_p", *c.content);
    const plat::Rgb colorBefore = q.settings.markColor;
    q.flags.bitmapLoaded = 1;
    watchRepaint(q);
    answer(1005, 2);

    choosePointColor();

    EXPECT_EQ(seen.id, 103);
    EXPECT_EQ(seen.checkedRadio, c.checkedRadio);
    EXPECT_LE(seen.checkedCount, 1);
    EXPECT_TRUE(seen.menusGrey);
    ASSERT_TRUE(fs::exists(dir() / "cor_p"));
    EXPECT_EQ(readFile("cor_p"), c.content.value_or(""));
    EXPECT_EQ(q.settings.markColor, colorBefore);
    EXPECT_EQ(repaints, 0);
    expectAllMenusEnabled();
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CorP, DialogState,
    ::testing::Values(FileCase{"no file", std::nullopt, 1003}, FileCase{"empty", "", 1003},
                      FileCase{"standard", " 1\n", 1003}, FileCase{"blue", " 2\n", 1004},
                      FileCase{"red", " 3\n", 1005}, FileCase{"yellow", " 4\n", 1006},
                      FileCase{"integer field", "           4\n", 1006},
                      FileCase{"leading blank line", "\n 2\n", 1004},
                      FileCase{"unreadable", "abc\n", 1003}, FileCase{"real number", " 2.5\n", 1003},
                      FileCase{"out of range", " 7\n", 0}, FileCase{"zero", " 0\n", 0},
                      FileCase{"negative", " -2\n", 0}));

class DialogTexts : public PointColor, public ::testing::WithParamInterface<int> {};

TEST_P(DialogTexts, OfTheLanguage) {
    const int language = GetParam();
    const char* const pt[] = {"&Cancelar", "Informação", "Padrão", "Azul", "Vermelho", "Amarelo"};
    const char* const en[] = {"&Cancel", "Information", "Standard", "Blue", "Red", "Yellow"};
    const char* const* texts = language == 1 ? pt : en;
    writeFile("idioma", " " + std::to_string(language) + "\n");
    start();
    answer(0, 2);
    choosePointColor();
    EXPECT_EQ(seen.caption, "Color");
    EXPECT_EQ(seen.cancel, texts[0]);
    EXPECT_EQ(seen.group, texts[1]);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(seen.radioText[k], texts[2 + k]);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTexts, ::testing::Values(1, 2));

struct ChoiceCase {
    int radio;
    const char* before;  // cor_p before the dialog
    const char* line;    // cor_p after OK
    plat::Rgb color;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "radio " << c.radio; }

class Choice : public PointColor, public ::testing::WithParamInterface<ChoiceCase> {};

// OK with each choice replaces the file with one blank and its digit and
// sets the colour of the table; nothing is drawn without a chart.
TEST_P(Choice, OkWritesTheChoiceAndSetsTheColor) {
    const ChoiceCase& c = GetParam();
    writeFile("cor_p", c.before);
    auto& q = start();
    watchRepaint(q);
    answer(c.radio, 1);

    choosePointColor();

    EXPECT_EQ(readFile("cor_p"), c.line);
    EXPECT_EQ(q.settings.markColor, c.color);
    EXPECT_EQ(repaints, 0);
    expectAllMenusEnabled();
    // The next run starts with the same colour.
    EXPECT_EQ(quelvo::markColorForChoice(quelvo::pointColorChoice(fmtio::readSettingInt("cor_p")), 0), c.color);
}

INSTANTIATE_TEST_SUITE_P(Choices, Choice,
                         ::testing::Values(ChoiceCase{1003, " 7\n", " 1\n", 0x00FFFF},
                                           ChoiceCase{1004, "           3\n", " 2\n", 0x0000FF},
                                           ChoiceCase{1005, "", " 3\n", 0xFF0000},
                                           ChoiceCase{1006, " 1\n 2\n", " 4\n", 0xFFCC00}));

// With a chart on the screen the dots are drawn again after OK, in the new
// colour, once the choice is in the file.
TEST_F(PointColor, ChartIsRepaintedInTheNewColor) {
    auto& q = start();
    q.flags.bitmapLoaded = 1;
    watchRepaint(q);
    answer(1005, 1);

    choosePointColor();

    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(colorAtRepaint, 0xFF0000u);
    EXPECT_EQ(fileAtRepaint, " 3\n");
    expectAllMenusEnabled();
}

// An out-of-range value selects nothing; OK without a selection keeps file
// and colour and still repaints the chart.
TEST_F(PointColor, OkWithoutSelectionKeepsFileAndColor) {
    writeFile("cor_p", " 7\n");
    auto& q = start();
    EXPECT_EQ(q.settings.markColor, 0x000000u);  // start-up kept the initial black
    q.flags.bitmapLoaded = 2;
    watchRepaint(q);
    answer(0, 1);

    choosePointColor();

    EXPECT_EQ(seen.checkedRadio, 0);
    EXPECT_EQ(readFile("cor_p"), " 7\n");
    EXPECT_EQ(q.settings.markColor, 0x000000u);
    EXPECT_EQ(repaints, 1);
    expectAllMenusEnabled();
}

class Dismiss : public PointColor, public ::testing::WithParamInterface<int> {};

// Cancel and the close box (no button pressed) leave file, colour and screen
// alone.
TEST_P(Dismiss, ChangesNothing) {
    writeFile("cor_p", " 2\n");
    auto& q = start();
    ASSERT_EQ(q.settings.markColor, 0x0000FFu);
    q.flags.bitmapLoaded = 1;
    watchRepaint(q);
    const QImage screen = platform().surface().snapshot();
    answer(1006, GetParam());

    choosePointColor();

    EXPECT_EQ(readFile("cor_p"), " 2\n");
    EXPECT_EQ(q.settings.markColor, 0x0000FFu);
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(platform().surface().snapshot(), screen);
    expectAllMenusEnabled();
}

INSTANTIATE_TEST_SUITE_P(CancelOrCloseBox, Dismiss, ::testing::Values(2, 0));

class Unwritable : public PointColor, public ::testing::WithParamInterface<int> {};

// A cor_p that cannot be written is reported by name and reason, in the
// language of the run; the colour holds for the run.
TEST_P(Unwritable, FileIsReportedAndTheColorHolds) {
    const int language = GetParam();
    writeFile("idioma", " " + std::to_string(language) + "\n");
    auto& q = start();
    // Nothing can replace a folder of that name.
    fs::remove(dir() / "cor_p");
    fs::create_directory(dir() / "cor_p");
    q.flags.bitmapLoaded = 1;
    watchRepaint(q);
    messages.clear();

    answer(0, 2);
    choosePointColor();
    EXPECT_TRUE(messages.empty()) << "Cancel writes nothing";
    EXPECT_EQ(seen.checkedRadio, 1003);

    answer(1005, 1);
    choosePointColor();
    EXPECT_EQ(messages, std::vector<std::string>{
                            language == 1 ? "Atenção: Não foi possível gravar o arquivo \"cor_p\": o nome é de uma pasta"
                                          : "Attention: The file \"cor_p\" could not be written: Is a directory"});
    EXPECT_EQ(q.settings.markColor, 0xFF0000u);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(fs::is_directory(dir() / "cor_p"));
    expectAllMenusEnabled();
}

INSTANTIATE_TEST_SUITE_P(Languages, Unwritable, ::testing::Values(1, 2));

// The real dialog from its template: the Portuguese texts, the current choice
// selected, and a click on another colour saved with OK.
TEST_F(PointColor, RealDialogSavesTheClickedColor) {
    writeFile("idioma", " 1\n");
    writeFile("cor_p", " 4\n");
    auto& q = start();
    platform().script.dialog = nullptr;  // the real widget answers
    std::string title, cancel, group, red;
    bool yellowChecked = false;
    guitest::ModalAnswer modal([&](QWidget* w) {
        title = w->windowTitle().toStdString();
        auto button = [w](int id) { return w->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(id)); };
        if (auto* b = button(2))
            cancel = b->text().toStdString();
        if (auto* g = w->findChild<QGroupBox*>(QStringLiteral("c1007")))
            group = g->title().toStdString();
        if (auto* b = button(1005))
            red = b->text().toStdString();
        if (auto* b = button(1006))
            yellowChecked = b->isChecked();
        if (auto* b = button(1004))
            b->click();
        if (auto* b = button(1))
            b->click();
    });

    choosePointColor();

    EXPECT_TRUE(modal.answered());
    EXPECT_EQ(title, "Color");
    EXPECT_EQ(cancel, "&Cancelar");
    EXPECT_EQ(group, "Informação");
    EXPECT_EQ(red, "Vermelho");
    EXPECT_TRUE(yellowChecked);
    EXPECT_EQ(readFile("cor_p"), " 2\n");
    EXPECT_EQ(q.settings.markColor, 0x0000FFu);
    expectAllMenusEnabled();
}

}  // namespace
