/*
 * Checks how a system error text becomes a reason in a chosen language: `systemErrorText` turns an
 * error number into the system's text, and `reasonText(text, language)` gives Portuguese words for
 * language 1 where `commonReasonWords` has an entry, and otherwise the text unchanged. The
 * parameterized suite makes a fresh temporary folder holding a subfolder and a one-byte file. Each
 * case then provokes a real failing `open` there and feeds its errno through the same path. The
 * last tests check the full messages built around a path and a reason.
 */
#include "common/file_errors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The error numbers the table covers, so the loop below can tell which errors must change in
// Portuguese; a number listed twice counts once.
std::set<int> errorsWithOwnWords() {
    std::set<int> out;
    for (const fmtio::ReasonWords& w : fmtio::commonReasonWords())
        out.insert(w.error);
    return out;
}

// Every error number: a reason in both languages, never empty. Portuguese
// has words of its own exactly for the errors of the table; every other
// error, and every error in English, keeps the system's text.
TEST(FileErrors, EveryErrorHasAReasonInBothLanguages) {
    const std::set<int> own = errorsWithOwnWords();
    // Each system text must equal `strerror`, so `reasonText` gets exactly what a caller passing
    // errno would; language 2 must always return it untouched.
    for (int error = 1; error < 134; ++error) {
        const std::string system = fmtio::systemErrorText(error);
        ASSERT_EQ(system, std::strerror(error));
        const std::string portuguese = fmtio::reasonText(system, 1);
        const std::string english = fmtio::reasonText(system, 2);
        EXPECT_FALSE(portuguese.empty()) << error;
        EXPECT_EQ(english, system) << error;
        // Aliases of one number (EWOULDBLOCK, EDEADLOCK) give the same text.
        if (own.count(error))
            EXPECT_NE(portuguese, system) << error << " " << system;
        else
            EXPECT_EQ(portuguese, system) << error << " " << system;
    }
}

// Each entry of the table is what its error's reason becomes in Portuguese.
TEST(FileErrors, TableWordsAreOwnWords) {
    ASSERT_FALSE(fmtio::commonReasonWords().empty());
    for (const fmtio::ReasonWords& w : fmtio::commonReasonWords()) {
        EXPECT_STRNE(w.portuguese, "") << w.error;
        EXPECT_EQ(fmtio::reasonText(fmtio::systemErrorText(w.error), 1), w.portuguese) << w.error;
    }
}

TEST(FileErrors, UnknownReasonsStayAsGiven) {
    for (int language : {1, 2}) {
        EXPECT_EQ(fmtio::reasonText("não pode ser aberto", language), "não pode ser aberto");
        EXPECT_EQ(fmtio::reasonText("", language), "");
        // A number far past any errno yields a system text that no table holds, so it must pass
        // through in both languages.
        const std::string unknown = fmtio::systemErrorText(100000);  // "Unknown error 100000"
        EXPECT_EQ(fmtio::reasonText(unknown, language), unknown);
    }
}

// The failures the programs' file operations really meet get Portuguese
// words of the programs' own.
struct Provoked {
    const char* name;
    std::function<int(const fs::path& dir)> fail;  // the errno of a failing call
};

// Lets gtest print a failing parameter by its name rather than by the struct's raw bytes.
void PrintTo(const Provoked& p, std::ostream* os) { *os << p.name; }

// Answers 0 when the open succeeds, closing the descriptor at once, and errno otherwise. The mode
// 0644 matters only when `O_CREAT` makes a file.
int openErrno(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno;
}

class ProvokedFailure : public ::testing::TestWithParam<Provoked> {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at once apart. `remove_all`
        // first clears a folder left by an earlier run that had the same id.
        dir_ = fs::temp_directory_path() / ("file_errors_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "file") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(ProvokedFailure, HasPortugueseWordsOfItsOwn) {
    // A call that unexpectedly succeeds returns 0; the assertion stops there rather than looking
    // up a reason for error 0.
    const int error = GetParam().fail(dir_);
    ASSERT_NE(error, 0);
    const std::string system = fmtio::systemErrorText(error);
    const std::string portuguese = fmtio::reasonText(system, 1);
    EXPECT_NE(portuguese, system);
    EXPECT_FALSE(portuguese.empty());
    EXPECT_EQ(fmtio::reasonText(system, 2), system);
}

// Each case fails a different way: "FolderForAFile" opens the subfolder for writing, and
// "FileForAFolder" uses the plain file as a folder on the way to a name. The last lambda names
// each test after its case, for example "MissingFile".
INSTANTIATE_TEST_SUITE_P(
    Operations, ProvokedFailure,
    ::testing::Values(
        Provoked{"MissingFile", [](const fs::path& d) { return openErrno(d / "missing", O_RDONLY); }},
        Provoked{"MissingFolder", [](const fs::path& d) { return openErrno(d / "none" / "f", O_WRONLY | O_CREAT); }},
        Provoked{"FolderForAFile", [](const fs::path& d) { return openErrno(d / "folder", O_WRONLY); }},
        Provoked{"FileForAFolder", [](const fs::path& d) { return openErrno(d / "file" / "f", O_WRONLY | O_CREAT); }},
        Provoked{"NewFileThatExists",
                 [](const fs::path& d) { return openErrno(d / "file", O_WRONLY | O_CREAT | O_EXCL); }},
        Provoked{"NameTooLong",
                 [](const fs::path& d) { return openErrno(d / std::string(300, 'n'), O_WRONLY | O_CREAT); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that could not be written and one that could not be created where
// none was say so in their own words, with the path and the reason.
TEST(FileErrors, NotWrittenAndNotCreatedMessagesNameThePathAndTheReason) {
    const std::string reason = fmtio::systemErrorText(ENOSPC);
    const std::string portuguese = fmtio::reasonText(reason, 1);
    const std::string denied = fmtio::systemErrorText(EACCES);
    struct Case {
        std::string (*message)(const std::string&, const std::string&, int);
        const char* path;
        std::string reason;
        int language;
        std::string expected;
    };
    // Language 3 gets the English message, as 2 does. A reason missing from the table, such as
    // "odd", goes into the Portuguese message unchanged.
    const Case cases[] = {
        {fmtio::notWrittenMessage, "/d/g.txt", reason, 1, "Não foi possível gravar o arquivo \"/d/g.txt\": " + portuguese},
        {fmtio::notWrittenMessage, "/d/g.txt", reason, 2, "The file \"/d/g.txt\" could not be written: " + reason},
        {fmtio::notWrittenMessage, "g", "odd", 1, "Não foi possível gravar o arquivo \"g\": odd"},
        {fmtio::notCreatedMessage, "/d/g.txt", reason, 1, "Não foi possível criar o arquivo \"/d/g.txt\": " + portuguese},
        {fmtio::notCreatedMessage, "idioma", denied, 1, "Não foi possível criar o arquivo \"idioma\": permissão negada"},
        {fmtio::notCreatedMessage, "idioma", denied, 2, "The file \"idioma\" cannot be created: " + denied},
        {fmtio::notCreatedMessage, "idioma", denied, 3, "The file \"idioma\" cannot be created: " + denied},
        {fmtio::notCreatedMessage, "g", "odd", 1, "Não foi possível criar o arquivo \"g\": odd"},
        {fmtio::notCreatedMessage, "/a/b.txt", "No such file or directory", 1,
         "Não foi possível criar o arquivo \"/a/b.txt\": o arquivo ou a pasta não existe"},
        {fmtio::notCreatedMessage, "/a/b.txt", "No such file or directory", 2,
         "The file \"/a/b.txt\" cannot be created: No such file or directory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message(c.path, c.reason, c.language), c.expected) << c.expected;
}

TEST(FileErrors, WriteFailureWithoutAnErrorNumber) {
    // Error number 0 has no system text, so fixed words stand in each language; a real number such
    // as `EIO` gives the system text in both.
    EXPECT_EQ(fmtio::writeFailureReason(0, 1), "erro de gravação");
    EXPECT_EQ(fmtio::writeFailureReason(0, 2), "write error");
    for (int language : {1, 2})
        EXPECT_EQ(fmtio::writeFailureReason(EIO, language), fmtio::systemErrorText(EIO));
}

}  // namespace
