// Trimming and filling fixed-width fields, and taking a path's file name.
#include <gtest/gtest.h>

#include "common/text.h"

namespace {

TEST(Text, TrimsBlanksOnly) {
    struct Case {
        const char* in;
        const char* right;
        const char* both;
    };
    const Case cases[] = {
        {"", "", ""},
        {"    ", "", ""},
        {"abc", "abc", "abc"},
        {"  a b  ", "  a b", "a b"},
        {"x\t ", "x\t", "x\t"},  // only blanks are trimmed
        {" 1.5E+00", " 1.5E+00", "1.5E+00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmtio::trimRight(c.in), c.right) << '"' << c.in << '"';
        EXPECT_EQ(fmtio::trimBlanks(c.in), c.both) << '"' << c.in << '"';
    }
}

TEST(Text, FileNameIsWhatFollowsTheLastSlash) {
    EXPECT_EQ(fmtio::fileNameOf("/home/u/charts/a.bmp"), "a.bmp");
    EXPECT_EQ(fmtio::fileNameOf("a.bmp"), "a.bmp");
    EXPECT_EQ(fmtio::fileNameOf("/a.b/c"), "c");
    EXPECT_EQ(fmtio::fileNameOf("dir/"), "");
}

// A field of fixed width: cut to it, or filled with blanks to it, keeping
// the text's own blanks.
TEST(Text, PaddedHasExactlyTheWidthAsked) {
    struct Case {
        const char* in;
        std::size_t length;
        const char* out;
    };
    const Case cases[] = {
        {"", 3, "   "},
        {"ab", 5, "ab   "},
        {"abc", 3, "abc"},
        {"abcdef", 3, "abc"},
        {"  x ", 6, "  x   "},
        {"  x ", 2, "  "},
        {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fmtio::padded(c.in, c.length), c.out) << '"' << c.in << "\" " << c.length;
}

}  // namespace
