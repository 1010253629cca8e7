// Folders, files, the clock, starting programs and the instance lock.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>
#include <thread>
#include <unistd.h>

namespace {

// A fresh temporary folder, removed afterwards; the current folder is
// restored whatever the test did to it.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDir_ = plat::currentDir();
        ASSERT_FALSE(savedDir_.empty());
        char pattern[] = "/tmp/runtime_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(savedDir_.c_str()), 0);
        std::string command = "rm -rf '" + dir_ + "'";
        (void)std::system(command.c_str());
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void writeFile(const std::string& name, const std::string& text, mode_t mode = 0644) const {
        std::ofstream(path(name)) << text;
        ASSERT_EQ(::chmod(path(name).c_str(), mode), 0);
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string savedDir_;
    std::string dir_;
};

// ---- folders and files ------------------------------------------------------

TEST_F(RuntimeTest, CurrentFolderFollowsSetCurrentDir) {
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    EXPECT_EQ(plat::currentDir(), dir_);
    ASSERT_EQ(::mkdir(path("sub").c_str(), 0755), 0);
    ASSERT_TRUE(plat::setCurrentDir("sub"));  // relative to the current folder
    EXPECT_EQ(plat::currentDir(), path("sub"));

    EXPECT_FALSE(plat::setCurrentDir(path("missing")));
    EXPECT_FALSE(plat::setCurrentDir(""));
    EXPECT_EQ(plat::currentDir(), path("sub"));  // a failed change leaves the folder as it was
}

TEST_F(RuntimeTest, CurrentFolderLongerThanAFixedBuffer) {
    // A path of more than 4096 characters, built one level at a time.
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    const std::string level(60, 'd');
    std::string expected = dir_;
    for (int i = 0; i < 80; ++i) {
        ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(level.c_str()), 0);
        expected += "/" + level;
    }
    ASSERT_GT(expected.size(), 4096u);
    EXPECT_EQ(plat::currentDir(), expected);
}

TEST_F(RuntimeTest, FileExistsOnlyForRegularFiles) {
    writeFile("data.txt", "x");
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_TRUE(plat::fileExists(path("data.txt")));
    EXPECT_FALSE(plat::fileExists(path("folder")));
    EXPECT_FALSE(plat::fileExists(path("absent.txt")));
    EXPECT_FALSE(plat::fileExists(""));

    ASSERT_TRUE(plat::setCurrentDir(dir_));
    EXPECT_TRUE(plat::fileExists("data.txt"));  // relative names resolve in the current folder
}

TEST_F(RuntimeTest, DeleteFileRemovesOnceThenReportsFailure) {
    writeFile("data.txt", "x");
    EXPECT_TRUE(plat::deleteFile(path("data.txt")));
    EXPECT_FALSE(plat::fileExists(path("data.txt")));
    EXPECT_FALSE(plat::deleteFile(path("data.txt")));
    EXPECT_FALSE(plat::deleteFile(path("absent.txt")));
    EXPECT_FALSE(plat::deleteFile(""));

    ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_FALSE(plat::deleteFile(path("folder")));  // folders are not files
    struct stat st {};
    EXPECT_EQ(::stat(path("folder").c_str(), &st), 0);
}

// ---- the clock --------------------------------------------------------------

TEST(RuntimeClock, AdvancesWithElapsedTime) {
    const double start = plat::clockSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double elapsed = plat::clockSeconds() - start;
    EXPECT_GE(elapsed, 0.025);
    EXPECT_LT(elapsed, 5.0);
    double previous = plat::clockSeconds();
    for (int i = 0; i < 1000; ++i) {
        const double now = plat::clockSeconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

// ---- starting programs ------------------------------------------------------

TEST_F(RuntimeTest, ExitCodesOfProgramsFoundInDifferentWays) {
    writeFile("exit3.sh", "#!/bin/sh\nexit 3\n", 0755);
    writeFile("killed.sh", "#!/bin/sh\nkill -TERM $$\nexit 0\n", 0755);
    writeFile("not_executable.sh", "#!/bin/sh\nexit 0\n", 0644);
    ASSERT_TRUE(plat::setCurrentDir(dir_));

    struct Case {
        const char* program;
        int expected;
    };
    const Case cases[] = {
        {"exit3.sh", 3},             // bare name, found in the current folder
        {"./exit3.sh", 3},           // relative path
        {"/bin/true", 0},            // absolute path
        {"/bin/false", 1},
        {"true", 0},                 // bare name, found along PATH
        {"killed.sh", 128 + 15},     // ended by SIGTERM
        {"no_such_program_xyz", -1},
        {"/no/such/folder/prog", -1},
        {"not_executable.sh", -1},
        {"./not_executable.sh", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::runProgramAndWait(c.program, {}), c.expected) << c.program;
}

TEST_F(RuntimeTest, CurrentFolderIsSearchedBeforePath) {
    // A program named like one on PATH but placed in the current folder wins.
    writeFile("true", "#!/bin/sh\nexit 7\n", 0755);
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    EXPECT_EQ(plat::runProgramAndWait("true", {}), 7);
    ASSERT_TRUE(plat::setCurrentDir(savedDir_));
    EXPECT_EQ(plat::runProgramAndWait("true", {}), 0);
}

TEST_F(RuntimeTest, ProgramGetsBareNameArgumentsFolderAndEnvironment) {
    // Arguments are passed as they are, without a shell in between.
    writeFile("report.sh",
              "#!/bin/sh\n"
              "{ printf '%s\\n' \"$0\" \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done;"
              "  pwd; printf '%s\\n' \"$RUNTIME_TEST_MARK\"; } > out.txt\n",
              0755);
    ASSERT_EQ(::setenv("RUNTIME_TEST_MARK", "inherited", 1), 0);
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    EXPECT_EQ(plat::runProgramAndWait("report.sh", {"one two", "$HOME", "", "a;b"}), 0);
    ::unsetenv("RUNTIME_TEST_MARK");

    const std::string out = readFile("out.txt");
    // $0 is the path the shell was handed; argv[0] itself is checked below.
    EXPECT_NE(out.find("\n4\n[one two]\n[$HOME]\n[]\n[a;b]\n" + dir_ + "\ninherited\n"),
              std::string::npos)
        << out;
}

TEST_F(RuntimeTest, ArgumentZeroIsTheBareProgramName) {
    // /proc/<pid>/cmdline shows argv exactly as the program received it.
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    const std::string script = "cat /proc/$$/cmdline > cmdline.txt; exit 0";
    EXPECT_EQ(plat::runProgramAndWait("/bin/sh", {"-c", script}), 0);
    const std::string expected = std::string("sh") + '\0' + "-c" + '\0' + script + '\0';
    EXPECT_EQ(readFile("cmdline.txt"), expected);
}

// A wait that may be stopped still gives every exit code, and it asks
// whether to stop while the program runs.
TEST_F(RuntimeTest, StoppableWaitGivesTheExitCodes) {
    writeFile("exit3.sh", "#!/bin/sh\nexit 3\n", 0755);
    writeFile("killed.sh", "#!/bin/sh\nkill -TERM $$\nexit 0\n", 0755);
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    const struct {
        const char* program;
        std::vector<std::string> args;
        int expected;
    } cases[] = {
        {"exit3.sh", {}, 3},
        {"killed.sh", {}, 128 + 15},
        // Ends only once the wait has asked: the question makes the file.
        {"/bin/sh", {"-c", "while [ ! -e asked ]; do sleep 0.01; done; exit 5"}, 5},
        {"no_such_program_xyz", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::remove(path("asked").c_str());
        const auto ask = [&] {
            std::ofstream(path("asked")) << "";
            return false;
        };
        EXPECT_EQ(plat::runProgramAndWait(c.program, c.args, ask), c.expected);
    }
}

// Stopping the wait leaves the program running: the answer comes while it
// still runs, whatever the time it would take.
TEST_F(RuntimeTest, StoppedWaitLeavesTheProgramRunning) {
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    const std::string pidFile = path("pid");
    const int answer = plat::runProgramAndWait("/bin/sh", {"-c", "echo $$ > pid.tmp; mv pid.tmp pid; exec sleep 60"},
                                               [&] { return plat::fileExists(pidFile); });
    EXPECT_EQ(answer, plat::kStoppedWaiting);
    const pid_t pid = pid_t(std::atoi(readFile("pid").c_str()));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0) << "the started program still runs";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// A started program gets the standard streams only: were it left running
// after the end, it would hold none of this process's files or pipes.
TEST_F(RuntimeTest, StartedProgramInheritsNoOtherDescriptors) {
    ASSERT_TRUE(plat::setCurrentDir(dir_));
    const int file = ::open("/dev/null", O_RDONLY);  // inheritable: no O_CLOEXEC
    ASSERT_GE(file, 0);
    ASSERT_EQ(::dup2(file, 37), 37);
    ::close(file);
    const int answer =
        plat::runProgramAndWait("/bin/sh", {"-c", "ls /proc/$$/fd > fds.txt; [ -e /proc/$$/fd/2 ]"});
    ::close(37);
    EXPECT_EQ(answer, 0) << "the standard streams stay";
    std::stringstream listed(readFile("fds.txt"));
    std::vector<std::string> fds;
    for (std::string fd; listed >> fd;)
        fds.push_back(fd);
    EXPECT_FALSE(fds.empty());
    EXPECT_EQ(std::count(fds.begin(), fds.end(), "37"), 0);
}

// ---- the instance lock ------------------------------------------------------

TEST_F(RuntimeTest, InstanceLockIsExclusive) {
    const std::string lock = path("instance.lock");
    EXPECT_EQ(plat::acquireInstanceLock(lock), 0);
    EXPECT_TRUE(plat::fileExists(lock));
    // A second open of the same file conflicts even inside this process.
    EXPECT_EQ(plat::acquireInstanceLock(lock), 1);
    EXPECT_EQ(plat::acquireInstanceLock(lock), 1);
    // Another process cannot take it either: the lock is still held.
    if (plat::fileExists("/usr/bin/flock")) {
        EXPECT_EQ(plat::runProgramAndWait("/usr/bin/flock", {"-n", "-E", "9", lock, "true"}), 9);
    }
}

TEST_F(RuntimeTest, InstanceLockReusesALeftoverFile) {
    writeFile("left.lock", "from an earlier run");
    EXPECT_EQ(plat::acquireInstanceLock(path("left.lock")), 0);
    EXPECT_EQ(readFile("left.lock"), "from an earlier run");
}

TEST_F(RuntimeTest, InstanceLockFailsWhereNoFileCanBeCreated) {
    EXPECT_EQ(plat::acquireInstanceLock(path("missing/instance.lock")), -1);
    EXPECT_EQ(plat::acquireInstanceLock(dir_), -1);  // a folder cannot be opened for writing
    EXPECT_EQ(plat::acquireInstanceLock(""), -1);
}

// A link at the lock's name counts as a lock that cannot be made: the file
// it leads to is neither locked nor changed, and a dangling link's target is
// not created.
TEST_F(RuntimeTest, InstanceLockNeverFollowsALink) {
    writeFile("outside", "someone else's file");
    ASSERT_EQ(::symlink(path("outside").c_str(), path("to_a_file.lock").c_str()), 0);
    ASSERT_EQ(::symlink(path("nowhere").c_str(), path("dangling.lock").c_str()), 0);

    EXPECT_EQ(plat::acquireInstanceLock(path("to_a_file.lock")), -1);
    EXPECT_EQ(plat::acquireInstanceLock(path("dangling.lock")), -1);

    EXPECT_EQ(readFile("outside"), "someone else's file");
    EXPECT_EQ(plat::acquireInstanceLock(path("outside")), 0) << "the file behind the link was locked";
    struct stat st {};
    EXPECT_NE(::lstat(path("nowhere").c_str(), &st), 0) << "the dangling link's target was created";
}

}  // namespace
