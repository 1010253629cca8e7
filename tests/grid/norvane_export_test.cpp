/*
 * Tests the grid export. exportFileText renders a header with the two counts and then one
 * tab-separated E12.6 pair per node, i outer and j inner, and readAllPointsFile must read that
 * text back. writeExportFiles writes the chosen file, then a copy named Malha.txt in the work
 * folder, then the info file holding the chosen path. It stops at the first file it cannot write.
 * A grid with a value that is not finite gives no text, and no file is written for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "grid/core/data_files.h"
#include "grid/core/norvane_export.h"
#include "temp_folder.h"

using namespace tramora;
namespace fs = std::filesystem;

namespace {

// A 3 x 3 grid with values whose E12.6 texts are written out below.
std::unique_ptr<GridData> smallGrid() {
    auto g = std::make_unique<GridData>();
    g->nEta = 3;
    g->nQsi = 3;
    // Each array is filled row by row through (i - 1) * 3 + (j - 1). So xs[5] = 1e100 lands at (2,
    // 3), the one value whose exponent needs three digits.
    const double xs[9] = {1.5, 0.0, 123.456, -0.001, 2.25, 1e100, -7.0, 0.5, 99999.9};
    const double ys[9] = {-1.5, 10.0, -123.456, 0.001, -2.25, 3.0, 1e-5, -0.5, 4.0};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            g->x(i, j) = xs[(i - 1) * 3 + (j - 1)];
            g->y(i, j) = ys[(i - 1) * 3 + (j - 1)];
        }
    return g;
}

// The header is two counts of 12 columns each, followed by the Portuguese comment. A minus sign
// takes the place of the leading zero, so -1.5 gives -.150000E+01. A three-digit exponent drops
// the E, so 1e100 gives 0.100000+101.
const char* const kExpected =
    "           3           3   <- número de linhas eta e número de linhas qsi\n"
    "0.150000E+01\t-.150000E+01\n"
    "0.000000E+00\t0.100000E+02\n"
    "0.123456E+03\t-.123456E+03\n"
    "-.100000E-02\t0.100000E-02\n"
    "0.225000E+01\t-.225000E+01\n"
    "0.100000+101\t0.300000E+01\n"
    "-.700000E+01\t0.100000E-04\n"
    "0.500000E+00\t-.500000E+00\n"
    "0.999999E+05\t0.400000E+01\n";

TEST(ExportFile, AllPointsFormWithThePortugueseComment) {
    // exportFileText takes no language, so the header comment is Portuguese whatever the user's
    // language.
    const std::optional<std::string> text = exportFileText(*smallGrid());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, kExpected);
}

TEST(ExportFile, OpensAgainAsAnAllPointsFile) {
    auto g = smallGrid();
    // Each value then has at most six significant digits. Parsing its E12.6 text gives the same
    // double, which is why the loop below compares with EXPECT_EQ and no tolerance.
    g->x(2, 3) = 4.5;  // within six digits, so every value comes back exactly
    std::istringstream in(*exportFileText(*g));
    auto back = std::make_unique<GridData>();
    ASSERT_EQ(readAllPointsFile(in, *back), DataFileError::None);
    EXPECT_EQ(back->nEta, 3);
    EXPECT_EQ(back->nQsi, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(back->x(i, j), g->x(i, j)) << i << "," << j;
            EXPECT_EQ(back->y(i, j), g->y(i, j)) << i << "," << j;
        }
}

TEST(ExportFile, ARefinedSizeAndAnUnwritableGrid) {
    auto g = std::make_unique<GridData>();
    g->nEta = 5;
    g->nQsi = 19;
    // The counts are right-aligned, so the first 24 characters are just the two numbers. Then
    // there is one header line and one line per node: 1 + 5 * 19 = 96 newlines.
    const std::string text = *exportFileText(*g);
    EXPECT_EQ(text.substr(0, 24), "           5          19");
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 1u + 5u * 19u);
    // A single NaN at the very last node removes the whole text, so the check covers every node.
    g->y(5, 19) = std::nan("");
    EXPECT_FALSE(exportFileText(*g).has_value());
}

TEST(ExportFiles, TheExportThenItsCopyThenThePathFile) {
    testfiles::TempFolder dir;
    fs::create_directory(dir.path / "Grid");
    const std::string chosen = (dir.path / "Grid" / "mesh.txt").string();
    // Both files start longer than what will be written. The exact-content checks below therefore
    // show each file replaced whole, with no old tail left.
    std::ofstream(dir.path / "Malha.txt") << std::string(5000, 'o');
    std::ofstream(dir.path / "info") << "an older path that was much longer than the new one\n";

    // The trailing spaces are dropped both from the path the export goes to and from the path
    // stored in info, as exportPathText shows. Spaces inside a path are kept.
    const auto error = writeExportFiles(chosen + "      ", dir.path.string(), *smallGrid(), 2);
    ASSERT_FALSE(error.has_value()) << error->path << ": " << error->reason;
    EXPECT_EQ(testfiles::contentOf(chosen), kExpected);
    EXPECT_EQ(testfiles::contentOf(dir.path / "Malha.txt"), kExpected);
    EXPECT_EQ(testfiles::contentOf(dir.path / "info"), chosen + "\n");
    EXPECT_EQ(exportPathText("C:/a b/c.txt   "), "C:/a b/c.txt\n");
}

TEST(ExportFiles, StopsAtTheFirstFileThatCannotBeWritten) {
    struct Case {
        const char* name;
        bool exportFails;  // the chosen folder is missing
        bool copyFails;    // Malha.txt is taken by a folder
        const char* failing;
        bool exportWritten, copyWritten;
    };
    const Case cases[] = {
        {"export file", true, false, "export", false, false},
        {"copy", false, true, "Malha.txt", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::TempFolder dir;
        // The export fails when the chosen folder does not exist. The copy fails when a directory
        // already holds the name Malha.txt.
        const fs::path chosen = c.exportFails ? dir.path / "missing" / "mesh.txt" : dir.path / "mesh.txt";
        if (c.copyFails) fs::create_directories(dir.path / "Malha.txt" / "inside");
        const auto error = writeExportFiles(chosen.string(), dir.path.string(), *smallGrid(), 2);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->path, c.exportFails ? chosen.string() : (dir.path / "Malha.txt").string());
        EXPECT_NE(error->reason, "");
        EXPECT_EQ(fs::is_regular_file(chosen), c.exportWritten);
        EXPECT_EQ(fs::is_regular_file(dir.path / "Malha.txt"), c.copyWritten);
        // In both cases info is never written, so the path file is only written after both grid
        // files succeed.
        EXPECT_FALSE(fs::exists(dir.path / "info"));
    }
    testfiles::TempFolder dir;
    auto g = smallGrid();
    // A non-finite value is caught before any file is opened: the error names the chosen path, yet
    // the folder stays empty.
    g->x(1, 1) = INFINITY;
    const auto error = writeExportFiles((dir.path / "mesh.txt").string(), dir.path.string(), *g, 1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, (dir.path / "mesh.txt").string());
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(ExportFiles, SaveDialogTitle) {
    // Language 1 gives the Portuguese title and 2 the English one.
    EXPECT_EQ(exportSaveTitle(1), "Salvar Malha para \"Norvane\"");
    EXPECT_EQ(exportSaveTitle(2), "Save Grid to \"Norvane\"");
}

}  // namespace
