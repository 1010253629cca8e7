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

#include <sys/stat.h>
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

    fmtio::FileSetRule rule = fmtio::onlyTheseFiles({dir / "a", dir / "b", dir / "c"});
    fmtio::AsideNames names;

    explicit SetUnderTest(fmtio::AsideNames n = fmtio::AsideNames::Fixed) : names(n) {
        for (const auto& [name, text] : oldSet) std::ofstream(dir.path / name) << text;
    }
    std::optional<fmtio::FileSetError> write() {
        std::vector<fmtio::FileToWrite> files;
        for (const auto& [name, text] : newSet) files.push_back({(dir.path / name).string(), text});
        return fmtio::writeFileSet(files, journal, rule, names);
    }
    fmtio::Recovery recover() { return fmtio::recoverFileSet(journal, rule, names); }
};

constexpr fmtio::AsideNames kBothNamings[] = {fmtio::AsideNames::Fixed, fmtio::AsideNames::Tokened};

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
    for (const fmtio::AsideNames names : kBothNamings) {
        SCOPED_TRACE(int(names));
        SetUnderTest s(names);
        EXPECT_FALSE(s.write().has_value());
        EXPECT_EQ(contents(s.dir.path), s.newSet);
    }
}

TEST(FileSet, AFailureAtAnyStepLeavesTheOldSet) {
    HookReset reset;
    const Point points[] = {{FileSetStep::WriteAside, 0}, {FileSetStep::WriteAside, 1}, {FileSetStep::WriteAside, 2},
                            {FileSetStep::Commit, 0},     {FileSetStep::MoveOld, 0},    {FileSetStep::Rename, 0},
                            {FileSetStep::MoveOld, 1},    {FileSetStep::Rename, 1},     {FileSetStep::MoveOld, 2},
                            {FileSetStep::Rename, 2}};
    const char* names[] = {"a", "b", "c"};
    for (const fmtio::AsideNames naming : kBothNamings)
        for (const bool journal : {true, false})
            for (const Point& p : points) {
                if (!journal && p.step == FileSetStep::Commit) continue;  // no journal to mark
                SCOPED_TRACE(testing::Message() << "step " << int(p.step) << " file " << p.index << " journal "
                                                << journal << " naming " << int(naming));
                SetUnderTest s(naming);
                g_failAt = p;
                fmtio::setFileSetHook(journal ? failAt : +[](FileSetStep step, std::size_t index) {
                    return step == FileSetStep::Journal ? EACCES : failAt(step, index);
                });
                const auto error = s.write();
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(error->path,
                          p.step == FileSetStep::Commit ? s.journal : (s.dir.path / names[p.index]).string());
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

// Copies of another program's beside the files (a.tmp, b.old.tmp, ...):
// a save with tokened names neither writes through them nor removes them,
// whether it ends or fails.
TEST(FileSet, ATokenedSaveLeavesOtherCopiesOfItsNamesAlone) {
    HookReset reset;
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        SetUnderTest s(fmtio::AsideNames::Tokened);
        std::map<std::string, std::string> others;
        for (const char* name : {"a.tmp", "a.old.tmp", "b.tmp", "b.old.tmp", "c.tmp", "c.old.tmp"}) {
            others[name] = std::string("another program's ") + name;
            std::ofstream(s.dir.path / name) << others[name];
        }
        g_failAt = {FileSetStep::Rename, 2};
        fmtio::setFileSetHook(fails ? failAt : nullptr);
        EXPECT_EQ(s.write().has_value(), fails);
        auto expected = fails ? s.oldSet : s.newSet;
        expected.insert(others.begin(), others.end());
        EXPECT_EQ(contents(s.dir.path), expected);
    }
}

// Someone who reads the journal of a running save learns its token and can
// put files at its aside names before the save makes them: the save then
// fails when it makes such a copy (exclusively), and neither on its way
// back nor at its end takes such a file for its new copy or an old one.
std::string g_plantBeside;
std::string g_plantedToken;
std::vector<std::string> g_planted;  // file names with "T" for the token
std::string withToken(std::string name) { return name.replace(name.find('T'), 1, g_plantedToken); }
int plantAtTheTokensNames(FileSetStep step, std::size_t index) {
    if (step != FileSetStep::WriteAside || index != 0) return 0;
    const std::string journal = testfiles::contentOf(g_plantBeside + "/journal");
    g_plantedToken = journal.substr(journal.find("\naside ") + 7, 32);
    for (const std::string& name : g_planted)
        std::ofstream(g_plantBeside + "/" + withToken(name)) << "planted " << name;
    return 0;
}

TEST(FileSet, ATokenedSaveTakesNoFileAtItsNamesThatItDidNotMake) {
    HookReset reset;
    const struct {
        std::vector<std::string> planted;
        bool fails;  // at b, whose new copy cannot be made
    } cases[] = {
        {{"b.T.tmp", "a.T.old.tmp"}, true},
        {{"b.T.old.tmp"}, false},  // b is new: the save makes no old copy of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted[0]);
        SetUnderTest s(fmtio::AsideNames::Tokened);
        g_plantBeside = s.dir.path.string();
        g_planted = c.planted;
        fmtio::setFileSetHook(plantAtTheTokensNames);
        const auto error = s.write();
        ASSERT_EQ(error.has_value(), c.fails);
        if (c.fails) {
            EXPECT_EQ(error->path, (s.dir.path / "b").string());
            EXPECT_EQ(error->reason, "File exists");
        }
        auto expected = c.fails ? s.oldSet : s.newSet;
        for (const std::string& name : c.planted) expected[withToken(name)] = "planted " + name;
        EXPECT_EQ(contents(s.dir.path), expected);
    }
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
    for (const fmtio::AsideNames names : kBothNamings) {
        SCOPED_TRACE(int(names));
        int oldSets = 0, newSets = 0;
        for (int n = 0;; ++n) {
            SCOPED_TRACE(n);
            SetUnderTest s(names);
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
            s.recover();
            const auto after = contents(s.dir.path);
            if (after == s.oldSet)
                ++oldSets;
            else if (after == s.newSet)
                ++newSets;
            else
                ADD_FAILURE() << "a mixed set after a kill at step " << n;
            // A second start changes nothing more.
            s.recover();
            EXPECT_EQ(contents(s.dir.path), after);
        }
        // Kills before the journal goes ahead give the old set, later ones the new.
        EXPECT_EQ(oldSets, 5);  // journal, three files aside, commit
        EXPECT_EQ(newSets, 7);  // old a moved, a, b, old c moved, c, finish
    }
}

// A save that fails while renaming goes back to the old set; killed once
// its journal says so, the next start finds the old set too. No new file is
// left in its place for that start, which never removes a file there.
TEST(FileSet, AKillWhileAFailedSaveGoesBackIsSettledToTheOldSet) {
    const Point points[] = {{FileSetStep::MoveOld, 0}, {FileSetStep::Rename, 0}, {FileSetStep::MoveOld, 1},
                            {FileSetStep::Rename, 1},  {FileSetStep::MoveOld, 2}, {FileSetStep::Rename, 2}};
    for (const fmtio::AsideNames names : kBothNamings)
        for (const Point& p : points) {
            SCOPED_TRACE(testing::Message() << "step " << int(p.step) << " file " << p.index << " naming "
                                            << int(names));
            SetUnderTest s(names);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_failAt = p;
                fmtio::setFileSetHook([](FileSetStep step, std::size_t index) {
                    if (step == FileSetStep::GoBack) ::raise(SIGKILL);
                    return failAt(step, index);
                });
                ::_exit(s.write().has_value() ? 1 : 0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(s.recover(), fmtio::Recovery::Settled);
            EXPECT_EQ(contents(s.dir.path), s.oldSet);
        }
}

TEST(FileSet, AnEarlierSaveCutShortIsSettledBeforeTheNextOne) {
    HookReset reset;
    SetUnderTest s;
    // A save killed after its journal went ahead: a and c in place, b
    // still aside. Its journal names the whole set, as every journal of the
    // set does.
    std::ofstream(s.dir.path / "b.tmp") << "b of the earlier save";
    std::ofstream(s.journal) << "forward\n1 " << s.dir / "a" << "\n0 " << s.dir / "b" << "\n1 " << s.dir / "c" << "\n";
    EXPECT_EQ(s.recover(), fmtio::Recovery::Settled);
    EXPECT_EQ(contents(s.dir.path)["b"], "b of the earlier save");
    EXPECT_FALSE(fs::exists(s.journal));

    // A journal that is no journal of a set changes nothing and is removed
    // (it was kept before journals were read as the input they are).
    std::ofstream(s.journal) << "something else\n";
    EXPECT_EQ(s.recover(), fmtio::Recovery::Refused);
    EXPECT_FALSE(fs::exists(s.journal));

    EXPECT_FALSE(s.write().has_value());
    EXPECT_EQ(contents(s.dir.path), s.newSet);
}

// ---- Journals are input like any other file ----------------------------------

// Every entry under `root` by its path: a file's bytes, a link's target.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(e.path(), root).string();
        if (e.is_symlink())
            m[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            m[name] = "<folder>";
        else if (e.is_fifo())
            m[name] = "<fifo>";
        else
            m[name] = testfiles::contentOf(e.path());
    }
    return m;
}

// The folder of a save of a, b and c (a and c there before) beside a folder
// of bystanders; every name a recovery could be led to is planted with
// aside copies that would replace it.
struct PlantedFolders {
    testfiles::TempFolder root;
    fs::path prog = root.path / "prog";
    fs::path out = root.path / "outside";
    std::string journal = (prog / "journal").string();
    fmtio::FileSetRule rule = fmtio::onlyTheseFiles({(prog / "a").string(), (prog / "b").string(), (prog / "c").string()});

    PlantedFolders() {
        fs::create_directories(prog);
        fs::create_directories(out);
        auto plant = [](const fs::path& file, const std::string& text) {
            std::ofstream(file) << text;
            std::ofstream(file.string() + ".tmp") << "planted beside " << text;
            std::ofstream(file.string() + ".old.tmp") << "planted old " << text;
        };
        std::ofstream(prog / "a") << "old a";
        std::ofstream(prog / "c") << "old c";
        plant(prog / "idioma", " 1");
        plant(out / "victim", "a file of the user's");
        plant(out / "a", "another folder's a");
        fs::create_directory_symlink("../outside", prog / "link");
    }
    // The whole tree as a recovery that acts on nothing leaves it: only the
    // journal gone.
    auto treeWithoutJournal() const {
        auto t = tree(root.path);
        t.erase("prog/journal");
        return t;
    }
    // The journal's text with {prog} and {out} replaced by the folders.
    std::string expand(std::string text) const {
        for (const auto& [key, value] : {std::pair{std::string("{prog}"), prog.string()}, {"{out}", out.string()}})
            for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
        return text;
    }
};

// A journal that names anything but the files of its own save, or is no
// journal a save writes, changes no file and is removed. A journal of the
// right files that says a file was new never removes that file in its
// place: the save moves its new files aside again before its journal says
// "back".
TEST(FileSetJournal, AJournalChangesOnlyTheFilesOfItsSave) {
    const std::string set = "1 {prog}/a\n0 {prog}/b\n1 {prog}/c\n";
    const struct {
        const char* what;
        std::string journal;
        fmtio::Recovery result;
    } cases[] = {
        {"another file of the folder", "back\n0 {prog}/idioma\n", fmtio::Recovery::Refused},
        {"another file, forward", "forward\n1 {prog}/idioma\n", fmtio::Recovery::Refused},
        {"a file outside", "back\n0 {out}/victim\n", fmtio::Recovery::Refused},
        {"a file outside, forward", "forward\n1 {out}/victim\n", fmtio::Recovery::Refused},
        {"a way out through ..", "back\n1 {prog}/../outside/victim\n", fmtio::Recovery::Refused},
        {"the set's names through ..", "back\n1 {prog}/../prog/a\n0 {prog}/b\n1 {prog}/c\n", fmtio::Recovery::Refused},
        {"a way out through a link", "forward\n1 {prog}/link/victim\n", fmtio::Recovery::Refused},
        {"the set's names in another folder", "forward\n1 {out}/a\n0 {out}/b\n1 {out}/c\n", fmtio::Recovery::Refused},
        {"the set and one more", "back\n" + set + "1 {out}/victim\n", fmtio::Recovery::Refused},
        {"part of the set", "back\n0 {prog}/a\n", fmtio::Recovery::Refused},
        {"a relative name", "back\n0 a\n0 b\n0 c\n", fmtio::Recovery::Refused},
        {"a garbage line", "back\n" + set + "rm -rf {out}\n", fmtio::Recovery::Refused},
        {"no line end", "back\n1 {prog}/a\n0 {prog}/b\n1 {prog}/c", fmtio::Recovery::Refused},
        {"a NUL in a name", "forward\n1 {out}/victim" + std::string(1, '\0') + "/a\n", fmtio::Recovery::Refused},
        {"binary", std::string("\xff\xfe\0back\n\0\n", 10), fmtio::Recovery::Refused},
        {"huge", "back\n" + set + std::string(200000, '#') + "\n", fmtio::Recovery::Refused},
        {"new-file lines for files that existed", "back\n0 {prog}/a\n0 {prog}/b\n0 {prog}/c\n",
         fmtio::Recovery::Settled},
        {"forward with nothing aside", "forward\n" + set, fmtio::Recovery::Settled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlantedFolders f;
        std::ofstream(f.journal, std::ios::binary) << f.expand(c.journal);
        const auto expected = f.treeWithoutJournal();
        EXPECT_EQ(fmtio::recoverFileSet(f.journal, f.rule), c.result);
        EXPECT_EQ(tree(f.root.path), expected);
    }
}

// The journal's own name holding something a save never writes there: the
// thing is removed (a link, not what it leads to) and nothing else changes;
// a pipe is not waited on.
TEST(FileSetJournal, AJournalThatIsNoPlainFileIsRemoved) {
    for (const char* kind : {"link to a journal of the set", "dangling link", "pipe"}) {
        SCOPED_TRACE(kind);
        PlantedFolders f;
        const fs::path target = f.out / "journal";
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(::mkfifo(f.journal.c_str(), 0644), 0);
        } else {
            if (std::string(kind) != "dangling link")
                std::ofstream(target) << f.expand("back\n0 {prog}/a\n0 {prog}/b\n0 {prog}/c\n");
            fs::create_symlink(target, f.journal);
        }
        const auto expected = f.treeWithoutJournal();
        EXPECT_EQ(fmtio::recoverFileSet(f.journal, f.rule), fmtio::Recovery::Refused);
        EXPECT_EQ(tree(f.root.path), expected);
    }
}

// Aside copies that are no plain files (a link, a folder) are no files of
// the save: a recovery neither moves them into place nor removes them.
TEST(FileSetJournal, AsideCopiesThatAreNoFilesAreLeftAlone) {
    for (const char* state : {"forward", "back"}) {
        SCOPED_TRACE(state);
        PlantedFolders f;
        fs::create_symlink(f.out / "victim", f.prog / "a.tmp");
        fs::create_symlink(f.out / "victim", f.prog / "a.old.tmp");
        fs::create_directory(f.prog / "c.tmp");
        std::ofstream(f.journal) << f.expand(std::string(state) + "\n1 {prog}/a\n0 {prog}/b\n1 {prog}/c\n");
        const auto expected = f.treeWithoutJournal();
        fmtio::recoverFileSet(f.journal, f.rule);
        EXPECT_EQ(tree(f.root.path), expected);
    }
}

// ---- Tokened aside names ---------------------------------------------------------

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// A rule that admits any files: the token alone keeps a journal to the
// copies its save made.
const fmtio::FileSetRule kAnyFiles = [](const std::vector<std::string>& paths) { return !paths.empty(); };

// A tokened journal reaches no copy but those that carry its token and are
// plain files of this user: not the plain copies of another program, not
// another token's, not a link or a folder of the token's name. A token
// line that is not exactly "aside " and 32 lowercase hexadecimal digits
// makes no journal at all. Every case plants copies named with the token it
// writes, for a reader that would take it.
TEST(FileSetJournal, ATokenedJournalReachesOnlyTheCopiesOfItsToken) {
    const std::string other = "fedcba9876543210fedcba9876543210";
    enum Copies { PlainFiles, LinkAndFolder, OtherUsers };
    const struct {
        const char* what;
        std::string token;  // the token of the planted copies
        std::string journal;
        Copies copies;
        fmtio::Recovery result;
    } cases[] = {
        {"another program's copies, forward", "", "forward\naside {token}\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Settled},
        {"another program's copies, back", "", "back\naside {token}\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Settled},
        {"another token's copies", other, "forward\naside {token}\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Settled},
        {"the token's names as a link and a folder", kToken, "forward\naside {token}\n1 {out}/victim\n",
         LinkAndFolder, fmtio::Recovery::Settled},
        {"no token line", "", "forward\n1 {out}/victim\n", PlainFiles, fmtio::Recovery::Refused},
        {"capital digits", "0123456789ABCDEF0123456789ABCDEF",
         "forward\naside 0123456789ABCDEF0123456789ABCDEF\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"31 digits", "0123456789abcdef0123456789abcde",
         "forward\naside 0123456789abcdef0123456789abcde\n1 {out}/victim\n", PlainFiles, fmtio::Recovery::Refused},
        {"33 digits", "0123456789abcdef0123456789abcdef0",
         "back\naside 0123456789abcdef0123456789abcdef0\n1 {out}/victim\n", PlainFiles, fmtio::Recovery::Refused},
        {"not hexadecimal", "0123456789abcdef0123456789abcdeg",
         "forward\naside 0123456789abcdef0123456789abcdeg\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"a path for a token", "x/../..", "forward\naside x/../..\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"a space after it", kToken, "forward\naside {token} \n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"another word", kToken, "forward\ntoken {token}\n1 {out}/victim\n", PlainFiles, fmtio::Recovery::Refused},
        {"after the files", kToken, "forward\n1 {out}/victim\naside {token}\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"twice", kToken, "forward\naside {token}\naside {token}\n1 {out}/victim\n", PlainFiles,
         fmtio::Recovery::Refused},
        {"the token's copies of another user", kToken, "forward\naside {token}\n1 {out}/victim\n", OtherUsers,
         fmtio::Recovery::Settled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can give a file to another user.
        if (c.copies == OtherUsers && ::geteuid() != 0) continue;
        PlantedFolders f;
        const std::string victim = (f.out / "victim").string();
        const std::string dot = c.token.empty() ? "" : "." + c.token;
        if (c.copies == LinkAndFolder) {
            fs::create_symlink(f.out / "a", victim + dot + ".tmp");
            fs::create_directory(victim + dot + ".old.tmp");
        } else if (!c.token.empty()) {
            std::ofstream(victim + dot + ".tmp") << "planted beside, " << c.what;
            std::ofstream(victim + dot + ".old.tmp") << "planted old, " << c.what;
            if (c.copies == OtherUsers) {
                for (const char* end : {".tmp", ".old.tmp"}) {
                    ASSERT_EQ(::chown((victim + dot + end).c_str(), 65534, 65534), 0);
                }
            }
        }
        std::string journal = f.expand(c.journal);
        for (std::size_t at; (at = journal.find("{token}")) != std::string::npos;) journal.replace(at, 7, kToken);
        std::ofstream(f.journal, std::ios::binary) << journal;
        const auto expected = f.treeWithoutJournal();
        EXPECT_EQ(fmtio::recoverFileSet(f.journal, kAnyFiles, fmtio::AsideNames::Tokened), c.result);
        EXPECT_EQ(tree(f.root.path), expected);
    }
}

// The copies that carry the journal's token are the save's: they go in
// place (forward) or back (back), and the other copies beside them stay.
// A fixed-name journal takes no token line.
TEST(FileSetJournal, ATokenedJournalSettlesTheCopiesOfItsToken) {
    for (const char* state : {"forward", "back"}) {
        SCOPED_TRACE(state);
        PlantedFolders f;
        const std::string victim = (f.out / "victim").string();
        std::ofstream(victim + "." + kToken + ".tmp") << "the save's new file";
        std::ofstream(victim + "." + kToken + ".old.tmp") << "the save's old file";
        std::ofstream(f.journal) << state << "\naside " << kToken << "\n1 " << victim << "\n";
        auto expected = f.treeWithoutJournal();
        expected.erase(std::string("outside/victim.") + kToken + ".tmp");
        expected.erase(std::string("outside/victim.") + kToken + ".old.tmp");
        expected["outside/victim"] = std::string(state) == "forward" ? "the save's new file" : "the save's old file";
        EXPECT_EQ(fmtio::recoverFileSet(f.journal, kAnyFiles, fmtio::AsideNames::Tokened), fmtio::Recovery::Settled);
        EXPECT_EQ(tree(f.root.path), expected);

        std::ofstream(f.journal) << state << "\naside " << kToken << "\n1 " << victim << "\n";
        expected = f.treeWithoutJournal();
        EXPECT_EQ(fmtio::recoverFileSet(f.journal, kAnyFiles, fmtio::AsideNames::Fixed), fmtio::Recovery::Refused);
        EXPECT_EQ(tree(f.root.path), expected);
    }
}

// ---- The size of a journal ---------------------------------------------------------

// A set of files whose journal says "forward" and is exactly `size` bytes
// long, each file with its new content aside: a journal the set's save
// could have written, but for its length.
struct SetOfJournalSize {
    testfiles::TempFolder dir;
    std::string journal = (dir.path / "journal").string();
    std::vector<std::string> paths;
    fmtio::AsideNames names;

    SetOfJournalSize(std::size_t size, fmtio::AsideNames n) : names(n) {
        const bool tokened = names == fmtio::AsideNames::Tokened;
        std::string text = std::string("forward\n") + (tokened ? std::string("aside ") + kToken + "\n" : "");
        const std::size_t perLine = dir.path.string().size() + 4;  // "1 ", "/" and the line feed
        auto add = [&](std::size_t nameLength) {
            std::string name = std::to_string(paths.size()) + "_";
            name.resize(nameLength, 'x');
            paths.push_back((dir.path / name).string());
            text += "1 " + paths.back() + "\n";
        };
        while (size - text.size() > 2 * (perLine + 200)) add(200);
        // The last two names take what is left, both well within a name's
        // 255 bytes.
        const std::size_t left = size - text.size() - 2 * perLine;
        add(left / 2);
        add(left - left / 2);
        EXPECT_EQ(text.size(), size);
        for (std::size_t k = 0; k < paths.size(); ++k) {
            std::ofstream(paths[k]) << "old " << k;
            std::ofstream(paths[k] + (tokened ? std::string(".") + kToken : "") + ".tmp") << "new " << k;
        }
        std::ofstream(journal, std::ios::binary) << text;
    }
    fmtio::Recovery recover() { return fmtio::recoverFileSet(journal, fmtio::onlyTheseFiles(paths), names); }
};

// The reader takes a journal of up to 64 KiB: one a byte longer is refused
// whole, though it is a journal of the set in every other way.
TEST(FileSetJournal, AJournalOverTheSizeLimitIsRefused) {
    constexpr std::size_t kLimit = 64 * 1024;
    for (const fmtio::AsideNames names : kBothNamings) {
        SCOPED_TRACE(int(names));
        {
            SetOfJournalSize s(kLimit, names);
            const auto before = tree(s.dir.path);
            EXPECT_EQ(s.recover(), fmtio::Recovery::Settled);
            const auto after = tree(s.dir.path);
            EXPECT_EQ(after.size(), s.paths.size());  // every file in place, nothing aside
            EXPECT_EQ(after.at(fs::path(s.paths.back()).filename().string()),
                      "new " + std::to_string(s.paths.size() - 1));
            EXPECT_NE(after, before);
        }
        {
            SetOfJournalSize s(kLimit + 1, names);
            auto expected = tree(s.dir.path);
            expected.erase("journal");
            EXPECT_EQ(s.recover(), fmtio::Recovery::Refused);
            EXPECT_EQ(tree(s.dir.path), expected);
        }
    }
}

}  // namespace
