#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/tramora/fixture.h"
#include "grid/frame/file_dialogs.h"
#include "tests/support/unwritten_pipe.h"

namespace {

using tramora_test::TramoraFixture;
namespace fs = std::filesystem;

// The file dialogs with scripted answers: each answer is a path, or nothing
// for Cancel.
class FileDialogs : public TramoraFixture {
protected:
    void answerWith(std::vector<std::optional<std::string>> answers) {
        platform().script.fileDialog = [this, answers](const plat::FileDialogSpec& spec,
                                                       bool save) -> std::optional<std::string> {
            specs.push_back(spec);
            saves.push_back(save);
            currentDirs.push_back(fs::current_path().string());
            if (shown >= answers.size())
                return std::nullopt;
            return answers[shown++];
        };
    }
    std::string path(const std::string& name) { return (dir() / name).string(); }

    std::size_t shown = 0;
    std::vector<plat::FileDialogSpec> specs;
    std::vector<bool> saves;
    std::vector<std::string> currentDirs;
};

TEST_F(FileDialogs, OpenAsksAgainUntilAnExistingFileIsChosen) {
    auto& t = start();
    fs::create_directory(dir() / "Grid");
    writeFile("Grid/channel.txt", "3 3\n");
    answerWith({path("Grid/missing.txt"), path("Grid"), path("Grid/channel.txt")});
    std::string name;
    int status = 7;
    tramora::OPEN1(t, name, status, tramora::padded("Open Data with All the Points", 255),
                   tramora::padded(path("Grid"), 255));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(name, tramora::padded(path("Grid/channel.txt"), 512));
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs[0].title, "Open Data with All the Points");
    EXPECT_EQ(specs[0].initialDir, path("Grid"));
    EXPECT_EQ(specs[0].fileName, "");
    EXPECT_EQ(specs[0].defaultExt, "txt");
    ASSERT_EQ(specs[0].filters.size(), 2u);
    EXPECT_EQ(specs[0].filters[0].name, "Text Files");
    EXPECT_EQ(specs[0].filters[0].pattern, "*.txt");
    EXPECT_EQ(specs[0].filters[1].name, "All Files");
    EXPECT_FALSE(saves[0]);
    // The proposed folder is handed to the dialog, not made current: the
    // program names its files by full path.
    EXPECT_EQ(currentDirs[0], dir().string());
    // Each retry shows the name last typed.
    EXPECT_EQ(specs[1].fileName, path("Grid/missing.txt"));
    EXPECT_EQ(specs[2].fileName, path("Grid"));
    EXPECT_EQ(messages, (std::vector<std::string>{"Attention: The file does not exist!",
                                                  "Attention: This is not a plain file!"}));
}

// A name that exists but leads to no plain file is refused with a message
// that says so, and the dialog comes back; such a name is never opened (a
// pipe would wait for a writer). A link is what it leads to.
TEST_F(FileDialogs, OpenRefusesANameThatIsNoPlainFile) {
    auto& t = start();
    fs::create_directory(dir() / "Grid");
    writeFile("Grid/channel.txt", "3 3\n");
    UnwrittenPipe pipe(dir() / "Grid/pipe.txt");
    fs::create_symlink(pipe.path(), dir() / "Grid/link-to-pipe.txt");
    fs::create_symlink(dir() / "Grid/channel.txt", dir() / "Grid/link.txt");
    fs::create_symlink("/dev/null", dir() / "Grid/link-to-null.txt");
    const std::string missing[] = {"Atenção: O arquivo não existe!", "Attention: The file does not exist!"};
    const std::string notPlain[] = {"Atenção: Isto não é um arquivo comum!", "Attention: This is not a plain file!"};
    const struct {
        std::string name;
        const std::string* message;  // by language; none: the name is taken
    } cases[] = {
        {pipe.path(), notPlain},
        {path("Grid/link-to-pipe.txt"), notPlain},
        {"/dev/null", notPlain},
        {path("Grid/link-to-null.txt"), notPlain},
        {path("Grid"), notPlain},
        {path("Grid/missing.txt"), missing},
        {path("Grid/link.txt"), nullptr},
    };
    for (const int language : {1, 2}) {
        t.prefs.uiLanguage = language;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", language " << language);
            messages.clear();
            messageTypes.clear();
            specs.clear();
            shown = 0;
            answerWith({c.name, std::nullopt});
            std::string name = "kept";
            int status = 7;
            tramora::OPEN1(t, name, status, "Open Data with All the Points", path("Grid"));
            if (!c.message) {
                EXPECT_EQ(status, -1);
                EXPECT_EQ(name, tramora::padded(c.name, 512));
                EXPECT_TRUE(messages.empty());
                continue;
            }
            EXPECT_EQ(status, 0);
            EXPECT_EQ(name, "kept");
            EXPECT_EQ(messages, std::vector<std::string>{c.message[language - 1]});
            EXPECT_EQ(messageTypes, std::vector<plat::MsgType>{plat::MsgType::Warning});
            ASSERT_EQ(specs.size(), 2u);
            EXPECT_EQ(specs[1].fileName, c.name);
        }
    }
    EXPECT_EQ(pipe.readersSeen(), 0);
}

TEST_F(FileDialogs, OpenCancelledAfterAMissingFile) {
    writeFile("idioma", "1");
    auto& t = start();
    answerWith({path("nothing.txt"), std::nullopt});
    std::string name = "kept";
    int status = 7;
    tramora::OPEN1(t, name, status, "Abrir Dados com Contorno Somente", path("Contour Points"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(messages, std::vector<std::string>{"Atenção: O arquivo não existe!"});
}

TEST_F(FileDialogs, OpenTakesAPathLongerThanTheNameFieldWhole) {
    auto& t = start();
    fs::path deep = dir();
    while (deep.string().size() < 600)
        deep /= std::string(60, 'p');
    fs::create_directories(deep);
    const std::string file = (deep / "grid.txt").string();
    std::ofstream(file) << "3 3\n";
    answerWith({file});
    std::string name;
    int status = 0;
    tramora::OPEN1(t, name, status, "Open", dir().string());
    EXPECT_EQ(status, -1);
    EXPECT_EQ(name, file);
}

// With the real dialog: a typed name that does not exist gets the program's
// own message in the user's language, and the dialog again with that name;
// no box of the dialog's own comes first.
TEST_F(FileDialogs, RealOpenDialogLeavesTheMissingFileToTheProgram) {
    fs::create_directories(dir() / "Contour Points");
    auto& t = start();
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        messages.clear();
        t.prefs.uiLanguage = language;
        int dialogBoxes = 0, dialogs = 0;
        QString secondName;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                ++dialogBoxes;
                box->button(QMessageBox::Ok)->click();
                return;
            }
            if (!qobject_cast<QFileDialog*>(w)) return;
            auto* field = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            if (dialogs++ == 0) {
                field->setText(QStringLiteral("nothing.txt"));
                // Pressed after this tick, so the watch keeps ticking
                // through whatever the key opens.
                QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
            } else {
                secondName = field->text();
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        watch.start(10);
        std::string name = "kept";
        int status = 7;
        tramora::OPEN1(t, name, status, "Open Data with Contour Only", path("Contour Points"));
        watch.stop();
        EXPECT_EQ(dialogBoxes, 0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(name, "kept");
        EXPECT_EQ(messages, std::vector<std::string>{language == 1 ? "Atenção: O arquivo não existe!"
                                                                   : "Attention: The file does not exist!"});
        EXPECT_EQ(dialogs, 2);
        EXPECT_EQ(secondName.toStdString(), "nothing.txt");
    }
}

// The proposed folder is missing: the open dialog's name field starts empty.
TEST_F(FileDialogs, RealOpenDialogInAMissingFolderStartsWithAnEmptyName) {
    auto& t = start();
    QString field = QStringLiteral("(not shown)");
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        field = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    watch.start(10);
    std::string name;
    int status = 7;
    tramora::OPEN1(t, name, status, "Open Data with Contour Only", path("Contour Points"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(field.toStdString(), "");
}

// The name test of the save dialog: a new name is free, an existing file is
// asked about; the file is created exclusively, so only a file that really
// exists counts as existing.
TEST_F(FileDialogs, SaveNameTest) {
    struct Case {
        const char* name;
        bool exists;        // a file of that name is there before
        std::vector<int> replies;  // answers to the existing-file question
        int status;
        bool fileAfter;     // the file is there afterwards
        int questions;
        int dialogs;
    };
    const Case cases[] = {
        // New name: no question, the test file is gone again.
        {"new.txt", false, {}, -1, false, 0, 1},
        // Existing, No: the caller replaces it; until then it stays whole.
        {"old.txt", true, {plat::MsgNo}, -1, true, 1, 1},
        // Existing, Yes: the dialog again (then Cancel), the file kept.
        {"keep.txt", true, {plat::MsgYes}, 0, true, 1, 2},
    };
    for (const Case& c : cases) {
        resetPlatform();
        messages.clear();
        answers = c.replies;
        shown = 0;
        specs.clear();
        auto& t = make();
        fs::create_directories(dir() / "Contour Points");
        const std::string target = path("Contour Points/" + std::string(c.name));
        if (c.exists)
            std::ofstream(target) << "content";
        answerWith({target});
        std::string name;
        int status = 7;
        tramora::SAVE1(t, name, status, "Save Data with Contour Only", path("Contour Points"));
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(fs::exists(target), c.fileAfter) << c.name;
        if (c.fileAfter) {
            std::ifstream in(target);
            std::string content;
            in >> content;
            EXPECT_EQ(content, "content") << c.name;
        }
        if (c.status == -1) {
            EXPECT_EQ(name, tramora::padded(target, 512)) << c.name;
        }
        EXPECT_EQ(int(messages.size()), c.questions) << c.name;
        for (const std::string& m : messages)
            EXPECT_EQ(m, "Attention: The file already exists. Do you want to maintain the existent file?");
        ASSERT_EQ(int(specs.size()), c.dialogs) << c.name;
        EXPECT_EQ(specs[0].fileName, "Untitled");
        EXPECT_TRUE(saves[0]);
        EXPECT_EQ(specs[0].initialDir, path("Contour Points"));
        if (c.dialogs > 1) {
            EXPECT_EQ(specs[1].fileName, target);
        }
    }
}

TEST_F(FileDialogs, SaveQuestionIsAYesNoBoxWithoutIcon) {
    writeFile("idioma", "1");
    auto& t = start();
    writeFile("a.txt", "x");
    answers = {plat::MsgNo};
    answerWith({path("a.txt")});
    std::string name;
    int status = 0;
    tramora::SAVE1(t, name, status, "Salvar", dir().string());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Atenção: O arquivo já existe. Você deseja manter o arquivo existente?");
    EXPECT_EQ(messageTypes[0], plat::MsgType::YesNo);
}

// A name that cannot be created for another reason than existing (here a
// folder that is not there) is not taken as an existing file: the reason is
// shown and the dialog comes back.
TEST_F(FileDialogs, SaveInAMissingFolderSaysWhyAndAsksAgain) {
    auto& t = start();
    const std::string target = path("no such folder/grid.txt");
    answerWith({target, std::nullopt});
    std::string name;
    int status = 7;
    tramora::SAVE1(t, name, status, "Save", dir().string());
    EXPECT_EQ(status, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(target), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("No such file or directory"), std::string::npos) << messages[0];
    EXPECT_EQ(messageTypes[0], plat::MsgType::Warning);
    EXPECT_EQ(specs.size(), 2u);
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
