// A set of files replaced together: all or none on a failure at any step,
// and after a kill at any step the next start finds the whole old or the
// whole new set, with no aside file or journal left.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "common/atomic_write.h"
#include "tests/grid/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using fmtio::FileSetStep;

// What the folder holds: file name -> content (folders as "<folder>").
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.is_directory()) {
            m[e.path().filename().string()] = "<folder>";
            continue;
        }
        m[e.path().filename().string()] = testfiles::contentOf(e.path());
    }
    return m;
}

// Three files: a replaces an old a, b is new, c replaces an old c.
struct SetUnderTest {
    testfiles::TempFolder dir;
    std::string journal = (dir.path / "journal").string();
    std::map<std::string, std::string> oldSet = {{"a", "old a"}, {"c", "old c, longer than the new one"}};
    std::map<std::string, std::string> newSet = {{"a", "new a, longer"}, {"b", "new b"}, {"c", "new c"}};

    SetUnderTest() {
        for (const auto& [name, text] : oldSet) std::ofstream(dir.path / name) << text;
    }
    std::optional<fmtio::FileSetError> write() {
        std::vector<fmtio::FileToWrite> files;
        for (const auto& [name, text] : newSet) files.push_back({(dir.path / name).string(), text});
        return fmtio::writeFileSet(files, journal);
    }
};

struct Point {
    FileSetStep step;
    std::size_t index;
};
Point g_failAt{};
int g_killAfter = -1;  // hook calls to let pass before the kill

int failAt(FileSetStep step, std::size_t index) {
    return step == g_failAt.step && index == g_failAt.index ? EIO : 0;
}
int killAt(FileSetStep, std::size_t) {
    if (g_killAfter-- == 0) ::raise(SIGKILL);
    return 0;
}
struct HookReset {
    ~HookReset() { fmtio::setFileSetHook(nullptr); }
};

TEST(FileSet, ReplacesTheWholeSetAndLeavesNothingAside) {
    SetUnderTest s;
    EXPECT_FALSE(s.write().has_value());
    EXPECT_EQ(contents(s.dir.path), s.newSet);
}

TEST(FileSet, AFailureAtAnyStepLeavesTheOldSet) {
    HookReset reset;
    const Point points[] = {{FileSetStep::WriteAside, 0}, {FileSetStep::WriteAside, 1}, {FileSetStep::WriteAside, 2},
                            {FileSetStep::Commit, 0},     {FileSetStep::MoveOld, 0},    {FileSetStep::Rename, 0},
                            {FileSetStep::MoveOld, 1},    {FileSetStep::Rename, 1},     {FileSetStep::MoveOld, 2},
                            {FileSetStep::Rename, 2}};
    const char* names[] = {"a", "b", "c"};
    for (const bool journal : {true, false})
        for (const Point& p : points) {
            if (!journal && p.step == FileSetStep::Commit) continue;  // no journal to mark
            SCOPED_TRACE(testing::Message() << "step " << int(p.step) << " file " << p.index << " journal " << journal);
            SetUnderTest s;
            g_failAt = p;
            fmtio::setFileSetHook(journal ? failAt : +[](FileSetStep step, std::size_t index) {
                return step == FileSetStep::Journal ? EACCES : failAt(step, index);
            });
            const auto error = s.write();
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->path, p.step == FileSetStep::Commit ? s.journal : (s.dir.path / names[p.index]).string());
            EXPECT_EQ(error->reason, "Input/output error");
            EXPECT_EQ(contents(s.dir.path), s.oldSet);
        }
}

// An old copy left beside a file that is new in the set (by a save that had
// no journal) is not taken for the file's old content when the save fails.
TEST(FileSet, AStaleOldCopyIsNotBroughtBack) {
    HookReset reset;
    SetUnderTest s;
    std::ofstream(s.dir.path / "b.old.tmp") << "stale";
    g_failAt = {FileSetStep::Rename, 2};
    fmtio::setFileSetHook(failAt);
    ASSERT_TRUE(s.write().has_value());
    EXPECT_EQ(contents(s.dir.path), s.oldSet);
}

TEST(FileSet, AFolderInPlaceOfAFileReplacesNone) {
    SetUnderTest s;
    fs::create_directory(s.dir.path / "b");
    const auto error = s.write();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, (s.dir.path / "b").string());
    EXPECT_EQ(error->reason, "Is a directory");
    auto expected = s.oldSet;
    expected["b"] = "<folder>";
    EXPECT_EQ(contents(s.dir.path), expected);
}

// The save runs in a child process killed at the n-th step; the recovery
// of the next start then finds one whole set.
TEST(FileSet, AKillAtAnyStepIsSettledAtTheNextStart) {
    int oldSets = 0, newSets = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        SetUnderTest s;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAfter = n;
            fmtio::setFileSetHook(killAt);
            ::_exit(s.write().has_value() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            // The save ran to its end before the n-th step: every step was tried.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(contents(s.dir.path), s.newSet);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        fmtio::recoverFileSet(s.journal);
        const auto after = contents(s.dir.path);
        if (after == s.oldSet)
            ++oldSets;
        else if (after == s.newSet)
            ++newSets;
        else
            ADD_FAILURE() << "a mixed set after a kill at step " << n;
        // A second start changes nothing more.
        fmtio::recoverFileSet(s.journal);
        EXPECT_EQ(contents(s.dir.path), after);
    }
    // Kills before the journal goes ahead give the old set, later ones the new.
    EXPECT_EQ(oldSets, 5);  // journal, three files aside, commit
    EXPECT_EQ(newSets, 7);  // old a moved, a, b, old c moved, c, finish
}

TEST(FileSet, AnEarlierSaveCutShortIsSettledBeforeTheNextOne) {
    HookReset reset;
    SetUnderTest s;
    // A save killed after its journal went ahead: b still aside.
    std::ofstream(s.dir.path / "b.tmp") << "b of the earlier save";
    std::ofstream(s.journal) << "forward\n0 " << (s.dir.path / "b").string() << "\n";
    fmtio::recoverFileSet(s.journal);
    EXPECT_EQ(contents(s.dir.path)["b"], "b of the earlier save");
    EXPECT_FALSE(fs::exists(s.journal));

    // A journal that is no journal of a set is left alone.
    std::ofstream(s.journal) << "something else\n";
    fmtio::recoverFileSet(s.journal);
    EXPECT_TRUE(fs::exists(s.journal));
    fs::remove(s.journal);

    EXPECT_FALSE(s.write().has_value());
    EXPECT_EQ(contents(s.dir.path), s.newSet);
}

}  // namespace
