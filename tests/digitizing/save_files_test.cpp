#include "digitizer/core/save_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/digitizing/temp_dir_scope.h"

namespace {

using quelvo_test::TempDirAndCurrentFolder;

namespace fs = std::filesystem;

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(TEST_BINARY_DIR) / "work" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path dir;
};

TEST_F(SaveFiles, TheNameProbeTellsExistingFromFailing) {
    std::ofstream(dir / "there.txt") << "x";
    std::ofstream(dir / "plain") << "a file, not a folder";
    const struct {
        std::string name;
        quelvo::NameProbe::Kind kind;
        std::string reason;
    } cases[] = {
        {"free.txt", quelvo::NameProbe::Free, ""},
        {"there.txt", quelvo::NameProbe::Exists, ""},
        {"missing/free.txt", quelvo::NameProbe::Failed, "No such file or directory"},
        {"plain/free.txt", quelvo::NameProbe::Failed, "Not a directory"},
    };
    for (const auto& c : cases) {
        const quelvo::NameProbe probe = quelvo::probeNewFile(path(c.name));
        EXPECT_EQ(probe.kind, c.kind) << c.name;
        EXPECT_EQ(probe.reason, c.reason) << c.name;
    }
    // The probe leaves nothing behind and does not touch an existing file.
    EXPECT_FALSE(fs::exists(dir / "free.txt"));
    EXPECT_EQ(read("there.txt"), "x");
}

TEST_F(SaveFiles, AWholeFileReplacesTheOldOneOrLeavesItAsItWas) {
    std::ofstream(dir / "data.txt") << "old content\n";
    EXPECT_EQ(quelvo::writeWholeFile(path("data.txt"), "new\n"), "");
    EXPECT_EQ(read("data.txt"), "new\n");
    EXPECT_FALSE(fs::exists(dir / "data.txt.tmp"));
    // A name the file cannot take: the reason, and nothing left beside it.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_NE(quelvo::writeWholeFile(path("taken"), "x"), "");
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
    EXPECT_EQ(quelvo::writeWholeFile(path("missing/data.txt"), "x"), "No such file or directory");
}

TEST_F(SaveFiles, FailureTextNamesTheFileAndTheReason) {
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", "Permission denied", 2),
              "The file \"/r/a.txt\" could not be saved: Permission denied.\nNothing was lost: the marks stay as "
              "they were.");
    // In Portuguese the common reasons are in Portuguese words too.
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", std::strerror(EACCES), 1),
              "Não foi possível salvar o arquivo \"/r/a.txt\": permissão negada.\nNada foi perdido: as marcas "
              "continuam como estavam.");
    const std::string missing = quelvo::writeWholeFile(path("missing/data.txt"), "x");
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", missing, 1),
              "Não foi possível salvar o arquivo \"/r/a.txt\": o arquivo ou a pasta não existe.\nNada foi "
              "perdido: as marcas continuam como estavam.");
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", missing, 2),
              "The file \"/r/a.txt\" could not be saved: No such file or directory.\nNothing was lost: the marks "
              "stay as they were.");
}

// The export folder of a run killed during its export: a child makes one and
// is killed while it holds it. Its pid is then that of an ended process.
struct KilledExport {
    std::string folder;
    pid_t pid = 0;
};
KilledExport exportKilledMeanwhile(const fs::path& temp) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        quelvo::ExportFolder folder(temp.string());
        std::ofstream(folder.path() + "/dt_temp") << "half a working fi";
        const std::string path = folder.path() + "\n";
        (void)!::write(pipeEnds[1], path.data(), path.size());
        ::pause();  // killed here, the folder still held
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    std::string path;
    char c;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        path += c;
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return {path, child};
}

// Only the folders of ended runs go: not one a running export holds, not a
// link, not another user's, not a name the program does not make.
TEST_F(SaveFiles, ExportFoldersOfEndedRunsAreRemovedAndNoOther) {
    const fs::path temp = dir / "tmp";
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(temp);
    fs::create_directories(elsewhere / "precious");
    std::ofstream(elsewhere / "precious" / "file") << "kept";

    const KilledExport killed = exportKilledMeanwhile(temp);
    ASSERT_FALSE(killed.folder.empty());
    ASSERT_TRUE(fs::exists(killed.folder + "/dt_temp"));
    const std::string dead = std::to_string(killed.pid);
    const std::string mine = std::to_string(::getpid());

    // A running export of this process: its lock is held.
    const quelvo::ExportFolder running(temp.string());
    ASSERT_FALSE(running.path().empty());

    auto plantFolder = [&](const std::string& name, bool withLock) {
        fs::create_directories(temp / name);
        std::ofstream(temp / name / "dt_temp") << "x";
        if (withLock)
            std::ofstream(temp / name / quelvo::kExportFolderLock);
    };
    // The name of an ended process, the lock held by a running one (a copy
    // whose pid this system does not see).
    plantFolder("quelvo-" + dead + "-heldLk", true);
    const int held = ::open((temp / ("quelvo-" + dead + "-heldLk") / quelvo::kExportFolderLock).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Made by a running process that has not yet locked it.
    plantFolder("quelvo-" + mine + "-noLock", false);
    // An ended run that never locked it.
    plantFolder("quelvo-" + dead + "-noLock", false);
    // Names of another program, or not of the program's pattern.
    const std::vector<std::string> otherNames = {"other-" + dead + "-abcdef", "quelvo-abcdef", "quelvo--abcdef",
                                                 "quelvo-" + dead + "-abcdefg", "quelvo-" + dead + "-abc.ef"};
    for (const std::string& name : otherNames)
        plantFolder(name, false);
    // A link of the pattern's name to a folder elsewhere, and a plain file.
    fs::create_directory_symlink(elsewhere / "precious", temp / ("quelvo-" + dead + "-linkIt"));
    std::ofstream(temp / ("quelvo-" + dead + "-plainF")) << "a file";
    // Another user's folder (only root can make one).
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        plantFolder("quelvo-" + dead + "-others", true);
        ASSERT_EQ(::chown((temp / ("quelvo-" + dead + "-others")).c_str(), 65534, 65534), 0);
    }

    quelvo::removeAbandonedExportFolders(temp.string());

    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(temp))
        left.insert(e.path().filename().string());
    std::set<std::string> expected = {fs::path(running.path()).filename().string(),
                                      "quelvo-" + dead + "-heldLk",
                                      "quelvo-" + mine + "-noLock",
                                      "quelvo-" + dead + "-linkIt",
                                      "quelvo-" + dead + "-plainF"};
    expected.insert(otherNames.begin(), otherNames.end());
    if (asRoot)
        expected.insert("quelvo-" + dead + "-others");
    EXPECT_EQ(left, expected);
    EXPECT_FALSE(fs::exists(killed.folder));
    EXPECT_EQ(read("elsewhere/precious/file"), "kept");
    EXPECT_TRUE(fs::exists(running.path() + "/" + quelvo::kExportFolderLock));
    ::close(held);
}

// An export folder goes with its object, and the start removes those of
// earlier runs from the system's temporary folder.
TEST_F(SaveFiles, TheStartRemovesExportFoldersLeftInTheTemporaryFolder) {
    const fs::path temp = dir / "tmp";
    const TempDirAndCurrentFolder scope(temp, dir);

    std::string gone;
    {
        const quelvo::ExportFolder folder;
        gone = folder.path();
        EXPECT_EQ(fs::path(gone).parent_path(), temp);
        EXPECT_EQ(fs::path(gone).filename().string().rfind("quelvo-" + std::to_string(::getpid()) + "-", 0), 0u);
    }
    EXPECT_FALSE(fs::exists(gone));

    const KilledExport killed = exportKilledMeanwhile(temp);
    ASSERT_TRUE(fs::exists(killed.folder));
    quelvo::settleInterruptedSaves(dir.string());
    EXPECT_FALSE(fs::exists(killed.folder));
}

}  // namespace

namespace {

// ---- The journal of a project save --------------------------------------------

TEST(ProjectJournal, NamesOneImageAndItsDataFile) {
    const std::string nul(1, '\0');
    const struct {
        std::vector<std::string> paths;
        bool pair;
    } cases[] = {
        {{"/p/TB/Projects/wing.bmp", "/p/TB/Projects/wing.dat"}, true},
        {{"/home/ana/gráficos com espaço/Asa.BMP", "/home/ana/gráficos com espaço/Asa.dat"}, true},
        {{"/w.bmp", "/w.dat"}, true},
        {{"/p/wing.dat", "/p/wing.bmp"}, false},                    // the other order
        {{"/p/wing.txt", "/p/wing.dat"}, false},                    // an image of another name
        {{"/p/wing.bmp", "/p/wing.txt"}, false},
        {{"/p/wing.bmp", "/q/wing.dat"}, false},                    // another folder
        {{"/p/wing.bmp", "/p/wing.bmp"}, false},
        {{"/p/.bmp", "/p/.dat"}, false},                            // no name
        {{"p/wing.bmp", "p/wing.dat"}, false},                      // relative
        {{"/p/../etc/wing.bmp", "/p/../etc/wing.dat"}, false},
        {{"/p/./wing.bmp", "/p/./wing.dat"}, false},
        {{"/p//wing.bmp", "/p//wing.dat"}, false},
        {{"/p/x" + nul + "/wing.bmp", "/p/x" + nul + "/wing.dat"}, false},
        {{"/p/wing.bmp"}, false},
        {{"/p/wing.bmp", "/p/wing.dat", "/p/wing.bmp.tmp"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& p : c.paths) shown += "[" + p + "] ";
        EXPECT_EQ(quelvo::isProjectPair(c.paths), c.pair) << shown;
    }
}

class ProjectJournalFolder : public SaveFiles {
protected:
    void SetUp() override {
        SaveFiles::SetUp();
        fs::create_directories(dir / "prog");
        fs::create_directories(dir / "outside");
        for (const char* name : {"outside/victim", "outside/victim.txt", "outside/victim.dat", "outside/victim.bmp"}) {
            std::ofstream(dir / name) << "the user's " << name;
            std::ofstream(dir / (std::string(name) + ".tmp")) << "planted beside " << name;
            std::ofstream(dir / (std::string(name) + ".old.tmp")) << "planted old " << name;
        }
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) m[fs::relative(e.path(), dir).string()] = read(fs::relative(e.path(), dir));
        return m;
    }
    std::string journal() const { return path("prog/Quelvo_saving"); }
};

// A project journal that names anything but one image X.bmp and its X.dat
// changes no file and is removed. One that names a pair reaches only the
// copies that carry its token: not the pair's X.bmp.tmp or X.dat.old.tmp of
// another program, in whatever folder.
TEST_F(ProjectJournalFolder, OtherFilesAreNeverTouched) {
    const std::string out = path("outside");
    const std::string nul(1, '\0');
    const std::string token = "aside 0123456789abcdef0123456789abcdef\n";
    const std::string pair = "1 " + out + "/victim.bmp\n1 " + out + "/victim.dat\n";
    const struct {
        std::string journal;
        fmtio::Recovery result;
    } cases[] = {
        {"forward\n" + token + "1 " + out + "/victim.txt\n1 " + out + "/victim.dat\n", fmtio::Recovery::Refused},
        {"back\n" + token + "1 " + out + "/victim.txt\n1 " + out + "/victim.dat\n", fmtio::Recovery::Refused},
        {"forward\n1 " + out + "/victim.txt\n1 " + out + "/victim.dat\n", fmtio::Recovery::Refused},
        // A NUL ends the name where the system reads it: the folder's victim.
        {"forward\n" + token + "1 " + out + "/victim" + nul + "/x.bmp\n1 " + out + "/victim" + nul + "/x.dat\n",
         fmtio::Recovery::Refused},
        {"back\n" + token + "1 " + out + "/victim\n", fmtio::Recovery::Refused},
        // The pair with no token: no journal a project save writes.
        {"forward\n" + pair, fmtio::Recovery::Refused},
        {"back\n" + pair, fmtio::Recovery::Refused},
        // The pair with a token whose copies are not there.
        {"forward\n" + token + pair, fmtio::Recovery::Settled},
        {"back\n" + token + pair, fmtio::Recovery::Settled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        std::ofstream(journal(), std::ios::binary) << c.journal;
        auto expected = files();
        expected.erase("prog/Quelvo_saving");
        EXPECT_EQ(quelvo::recoverProjectSave(journal()), c.result);
        EXPECT_EQ(files(), expected);
    }
}

// The start settles the program folder it is given, whatever folder is
// current: the journal and the hand-off file's aside there, and no file of
// the current folder.
TEST_F(ProjectJournalFolder, TheStartSettlesTheProgramFolderNotTheCurrentOne) {
    const fs::path temp = dir / "tmp";
    const TempDirAndCurrentFolder scope(temp, dir / "outside");

    const std::string refused = "back\n1 " + path("outside") + "/victim\n";
    for (const char* folder : {"prog", "outside"}) {
        std::ofstream(dir / folder / "Quelvo_saving", std::ios::binary) << refused;
        std::ofstream(dir / folder / "dt_temp.tmp") << "an aside hand-off file";
    }
    auto expected = files();
    expected.erase("prog/Quelvo_saving");
    expected.erase("prog/dt_temp.tmp");
    quelvo::settleInterruptedSaves(path("prog"));
    EXPECT_EQ(files(), expected);
}

int g_killAfter = -1;

// The pair written by a child process killed at its n-th step: the next
// start finds both old files or both new ones, and nothing aside.
// The copies of another program beside the pair stay as they were.
TEST_F(ProjectJournalFolder, AProjectSaveKilledAtAnyStepIsSettled) {
    const std::string image = path("outside/Asa.BMP");
    const std::string data = path("outside/Asa.dat");
    for (const std::string& copy : {image + ".tmp", image + ".old.tmp", data + ".tmp", data + ".old.tmp"})
        std::ofstream(copy) << "another program's " << copy;
    int oldPairs = 0, newPairs = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        std::ofstream(image) << "old image";
        std::ofstream(data) << "old data";
        const auto before = files();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAfter = n;
            fmtio::setFileSetHook([](fmtio::FileSetStep, std::size_t) {
                if (g_killAfter-- == 0) ::raise(SIGKILL);
                return 0;
            });
            ::_exit(quelvo::writeProjectPair(image, "new image", "new data", journal()) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            break;
        }
        // Killed before its journal was written, the save left nothing to settle.
        EXPECT_EQ(quelvo::recoverProjectSave(journal()),
                  n == 0 ? fmtio::Recovery::NoJournal : fmtio::Recovery::Settled);
        auto after = files();
        if (after == before) {
            ++oldPairs;
        } else {
            auto expected = before;
            expected["outside/Asa.BMP"] = "new image";
            expected["outside/Asa.dat"] = "new data";
            EXPECT_EQ(after, expected);
            ++newPairs;
        }
    }
    // Journal, two files aside, commit; then two old files moved, two
    // renames and the finish.
    EXPECT_EQ(oldPairs, 4);
    EXPECT_EQ(newPairs, 5);
}

}  // namespace
