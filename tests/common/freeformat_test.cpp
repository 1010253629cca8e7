#include "common/freeformat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "common/settings_file.h"

namespace {

struct ReadCase {
    const char* text;
    std::optional<int> value;
};

TEST(FreeFormat, ReadsTheFirstIntegerOfARecord) {
    const ReadCase cases[] = {
        {"2", 2},
        {" 1\n", 1},
        {"           1\n", 1},  // an integer written in a 12-character field
        {"\n\n  2\r\n", 2},     // blank records are skipped
        {"1,2", 1},
        {"3 4", 3},
        {"-3", -3},
        {"+4", 4},
        {"", std::nullopt},
        {"   \n", std::nullopt},
        {"abc", std::nullopt},
        {"2.5", std::nullopt},
        {"1a", std::nullopt},
        {",5", std::nullopt},  // a null value leaves the variable unset
        {"-", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::readFreeInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(FreeFormat, WritesTextAndIntegerItems) {
    EXPECT_EQ(fmtio::writeFreeText("1"), " 1");
    EXPECT_EQ(fmtio::writeFreeInt(2), "           2");
    EXPECT_EQ(fmtio::readFreeInt(fmtio::writeFreeInt(-17)), -17);
}

TEST(SettingsFile, MissingFileIsCreatedEmptyAndGivesNoValue) {
    // Under the build folder: a folder in /tmp is shared with every other
    // build of the project that runs its tests at the same time.
    const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "work" / "settings_file_missing";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "idioma").string();

    EXPECT_EQ(fmtio::readSettingInt(path), std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    ASSERT_TRUE(fmtio::writeSettingLine(path, " 1"));
    EXPECT_EQ(fmtio::readSettingInt(path), 1);
    ASSERT_TRUE(fmtio::writeSettingLine(path, " 2"));  // replaces the whole content
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, " 2\n");

    EXPECT_FALSE(fmtio::writeSettingLine((dir / "missing" / "cor_p").string(), " 1"));
    std::filesystem::remove_all(dir);
}

// Bytes this process has asked the kernel to read so far.
long long bytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

TEST(SettingsFile, AHugeFileIsReadOnlyAsFarAsItsFirstRecord) {
    const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "work" / "settings_file_huge";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "idioma").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "           1\n";
    }
    // 64 MB of zero bytes after the record, without writing them: a sparse file.
    const std::uintmax_t size = std::uintmax_t(64) << 20;
    std::filesystem::resize_file(path, size);
    ASSERT_EQ(std::filesystem::file_size(path), size);

    const long long before = bytesReadByProcess();
    ASSERT_GE(before, 0) << "no read count for this process";
    EXPECT_EQ(fmtio::readSettingInt(path), 1);
    const long long read = bytesReadByProcess() - before;
    EXPECT_LT(read, 1 << 20) << "the reader went on past the first record";
    std::filesystem::remove_all(dir);
}

// A stream of `size` bytes made as they are asked for: `start`, then blanks
// and digits; counts how many were taken.
class EndlessText : public std::streambuf {
public:
    EndlessText(std::string start, long long size) : start_(std::move(start)), left_(size) {}
    long long taken() const { return taken_; }

protected:
    int_type underflow() override {
        if (left_ <= 0)
            return traits_type::eof();
        std::size_t n = 0;
        for (; n < sizeof(buffer_) && left_ > 0; ++n, --left_, ++taken_) {
            const long long at = taken_;
            buffer_[n] = at < static_cast<long long>(start_.size()) ? start_[std::size_t(at)] : (at % 2 ? ' ' : '7');
        }
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::string start_;
    long long left_;
    long long taken_ = 0;
    char buffer_[512];
};

TEST(SettingsFile, TheValueComesFromABoundedHead) {
    const std::size_t limit = fmtio::kSettingBytes;
    struct Case {
        std::string text;
        long long size;  // of the whole stream; the text repeats "7 " after `text`
        std::optional<int> value;
    };
    const Case cases[] = {
        {"           2\n", 1LL << 32, 2},                     // 4 GB never taken in
        {"\n\n  1", 1LL << 32, 1},                            // blank records skipped
        {std::string(limit - 2, ' ') + "12", 1LL << 32, std::nullopt},  // the head ends in "12" of 127
        {std::string(limit - 4, ' ') + "12 ", 1LL << 32, 12},  // a value that ends inside the head
        {std::string(limit - 3, ' ') + "12", static_cast<long long>(limit) - 1, 12},  // the whole stream is the head
        {std::string(limit, '\n') + "2", 1LL << 32, std::nullopt},  // no value in the head
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EndlessText text(c.text, c.size);
        std::istream in(&text);
        EXPECT_EQ(fmtio::readSettingValue(in), c.value);
        EXPECT_LE(text.taken(), static_cast<long long>(limit + 512)) << "taken past the head and one buffer";
    }
}

}  // namespace
