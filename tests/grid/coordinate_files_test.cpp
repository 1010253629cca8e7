#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "common/atomic_write.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"
#include "tests/grid/reference_coordinate_files.h"
#include "tests/grid/temp_folder.h"

using namespace tramora;
namespace fs = std::filesystem;

namespace {

// Ew.d with w = 12, d = 6, built from the exact decimal expansion of the
// value: 0.dddddd, then E and a signed two-digit exponent, or a signed
// three-digit exponent without the E; a half is rounded away from zero; a
// negative value drops the 0 before the point.
std::string e12_6(double v) {
    if (v == 0.0) return "0.000000E+00";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.60e", std::fabs(v));  // d.ddd...e+xx, exact enough
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(p + 1) + 1;  // 0.d... form
    std::string six = digits.substr(0, 6);
    if (digits[6] >= '5') {  // round half away from zero
        int k = 5;
        while (k >= 0 && six[std::size_t(k)] == '9') six[std::size_t(k--)] = '0';
        if (k < 0) {
            six = "100000";
            ++exponent;
        } else {
            ++six[std::size_t(k)];
        }
    }
    char exp[16];
    if (std::abs(exponent) <= 99)
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    else
        std::snprintf(exp, sizeof exp, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return (v < 0 ? "-." : "0.") + six + exp;
}

std::string i3(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", v);
    return buf;
}

TEST(Notation, TestFormatterAgreesWithWorkedExamples) {
    EXPECT_EQ(e12_6(1.5), "0.150000E+01");
    EXPECT_EQ(e12_6(-1.5), "-.150000E+01");
    EXPECT_EQ(e12_6(0.5078125), "0.507813E+00");
    EXPECT_EQ(e12_6(9.9999996), "0.100000E+02");
    EXPECT_EQ(e12_6(-1e-120), "-.100000-119");
}

// A 3 x 4 grid whose values test the notation and the centres: negative
// values, zero, exact halves, a three-digit exponent, and a cell whose centre
// needs extended precision (1e16 + 1 - 1e16 + 1).
std::unique_ptr<GridData> smallGrid() {
    auto g = std::make_unique<GridData>();
    g->nEta = 3;
    g->nQsi = 4;
    const double x[3][4] = {{1e16, 1.0, 0.5078125, -2.25},
                            {-1e16, 1.0, 0.5078125, 1e-120},
                            {1.00000498, 1.00000498, 7.0, -0.0}};
    const double y[3][4] = {{0.0, -1.5, 123456.75, 9.9999996},
                            {1.00000498, 1.00000498, 3.0e-5, -8.5},
                            {1.00000498, 1.00000498, -1e20, 2.5}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            g->x(i, j) = x[i - 1][j - 1];
            g->y(i, j) = y[i - 1][j - 1];
        }
    g->x(3, 5) = 99.0;  // outside the grid: never written
    return g;
}

TEST(CoordinateFiles, ByteForByteInBothLanguages) {
    auto g = smallGrid();
    for (int language : {1, 2}) {
        const std::optional<CoordinateFiles> f = coordinateFiles(*g, language);
        ASSERT_TRUE(f.has_value());
        const bool pt = language == 1;

        char counts[32];
        std::snprintf(counts, sizeof counts, "%12d%12d", 3, 4);
        std::string grid = std::string(counts) + " " +
                           (pt ? "  <- número de linhas eta e número de linhas qsi"
                               : "  <- number of eta lines and number of qsi lines") +
                           "\n";
        std::string gridQsiEta, node, nodeQsiEta;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 4; ++j) {
                const std::string xy = e12_6(g->x(i, j)) + "\t" + e12_6(g->y(i, j));
                grid += xy + "\n";
                gridQsiEta += xy + "\t" + (pt ? "<- x e y para:   qsi = " : "<- x and y for:   qsi = ") + i3(j) +
                              "   eta = " + i3(i) + "\n";
                if (i < 3 && j < 4) {
                    const long double sx =
                        ((long double)g->x(i, j) + g->x(i, j + 1) + (long double)g->x(i + 1, j)) + g->x(i + 1, j + 1);
                    const long double sy =
                        ((long double)g->y(i, j) + g->y(i, j + 1) + (long double)g->y(i + 1, j)) + g->y(i + 1, j + 1);
                    const std::string c = e12_6(float(sx / 4)) + "\t" + e12_6(float(sy / 4));
                    node += c + "\n";
                    nodeQsiEta += c + "\t" + (pt ? "<- x e y para o nó (" : "<- x and y for the node (") + i3(j) +
                                  " , " + i3(i) + ")\n";
                }
            }
        EXPECT_EQ(f->grid, grid);
        EXPECT_EQ(f->gridQsiEta, gridQsiEta);
        EXPECT_EQ(f->node, node);
        EXPECT_EQ(f->nodeQsiEta, nodeQsiEta);
    }
}

TEST(CoordinateFiles, CentresAreSummedInExtendedAndRoundedToSingle) {
    auto g = smallGrid();
    // Cell (1, 1): 1e16 + 1 - 1e16 + 1 is 2 in extended precision (0 in double).
    EXPECT_EQ(cellCentre(g->x, 1, 1), 0.5f);
    double d = 1e16;
    d += 1.0;
    d += -1e16;
    d += 1.0;
    EXPECT_EQ(d / 4, 0.25);  // what double precision would give
    // Cell (2, 1) in y: all four corners 1.00000498, whose float is
    // 1.0000050068 (the float nearest): E12.6 gives 0.100001E+01, the double
    // itself would give 0.100000E+01.
    EXPECT_EQ(cellCentre(g->y, 2, 1), 1.00000498f);
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 2);
    ASSERT_TRUE(f.has_value());
    std::istringstream node(f->node);
    std::string r1, r2, r3, r4;
    std::getline(node, r1);
    std::getline(node, r2);
    std::getline(node, r3);
    std::getline(node, r4);
    EXPECT_EQ(r1, "0.500000E+00\t" + e12_6(float((0.0L + -1.5 + 1.00000498L + 1.00000498L) / 4)));
    EXPECT_EQ(r4.substr(12), "\t0.100001E+01");
    EXPECT_EQ(e12_6(1.00000498), "0.100000E+01");
}

TEST(CoordinateFiles, WorkedExampleRecord) {
    auto g = std::make_unique<GridData>();
    g->nEta = 3;
    g->nQsi = 12;
    g->x(2, 10) = 1.5;
    g->y(2, 10) = -1.5;
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 2);
    ASSERT_TRUE(f.has_value());
    EXPECT_NE(f->grid.find("\n0.150000E+01\t-.150000E+01\n"), std::string::npos);
    EXPECT_NE(f->gridQsiEta.find("0.150000E+01\t-.150000E+01\t<- x and y for:   qsi =  10   eta =   2\n"),
              std::string::npos);
    // 3 eta lines of 12 nodes; 2 x 11 cells.
    EXPECT_EQ(std::count(f->grid.begin(), f->grid.end(), '\n'), 1 + 36);
    EXPECT_EQ(std::count(f->node.begin(), f->node.end(), '\n'), 22);
}

TEST(CoordinateFiles, SmallestGridHasFourCells) {
    auto g = std::make_unique<GridData>();
    g->nEta = g->nQsi = 3;
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 1);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->node, std::string("0.000000E+00\t0.000000E+00\n") + "0.000000E+00\t0.000000E+00\n" +
                           "0.000000E+00\t0.000000E+00\n" + "0.000000E+00\t0.000000E+00\n");
}

TEST(CoordinateFiles, GridFileReadsBackToItsPrecision) {
    auto g = smallGrid();
    g->x(1, 1) = 12345.678901;  // keep the centres within single precision
    g->x(2, 1) = -0.000123456789;
    g->y(3, 3) = -1.0e20;
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 2);
    ASSERT_TRUE(f.has_value());
    std::istringstream in(f->grid);
    auto back = std::make_unique<GridData>();
    ASSERT_EQ(readAllPointsFile(in, *back), DataFileError::None);
    ASSERT_EQ(back->nEta, 3);
    ASSERT_EQ(back->nQsi, 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            // Six significant digits.
            EXPECT_NEAR(back->x(i, j), g->x(i, j), 5e-6 * std::fabs(g->x(i, j))) << i << "," << j;
            EXPECT_NEAR(back->y(i, j), g->y(i, j), 5e-6 * std::fabs(g->y(i, j))) << i << "," << j;
        }
}

TEST(CoordinateFiles, NonFiniteValuesAreNeverWritten) {
    struct Bad {
        const char* name;
        double value;
    };
    for (Bad b : {Bad{"nan", std::nan("")}, Bad{"infinity", INFINITY}, Bad{"minus infinity", -INFINITY}}) {
        auto g = smallGrid();
        g->x(1, 1) = 0.0;
        g->y(2, 3) = b.value;
        EXPECT_FALSE(coordinateFiles(*g, 2).has_value()) << b.name;
    }
}

// Coordinates near 1e39 are finite numbers: the grid files hold them, and a
// centre beyond single precision does not fit its field.
TEST(CoordinateFiles, CentresBeyondSinglePrecisionAreAsterisks) {
    auto g = std::make_unique<GridData>();
    g->nEta = 3;
    g->nQsi = 3;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            g->x(i, j) = 1e39 * j;
            g->y(i, j) = i;
        }
    g->y(3, 3) = -4e300;
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 2);
    ASSERT_TRUE(f.has_value());
    EXPECT_NE(f->grid.find("\n0.300000E+40\t0.200000E+01\n"), std::string::npos);
    EXPECT_NE(f->grid.find("\n0.300000E+40\t-.400000+301\n"), std::string::npos);
    EXPECT_EQ(f->node, "************\t0.150000E+01\n"
                       "************\t0.150000E+01\n"
                       "************\t0.250000E+01\n"
                       "************\t************\n");
    EXPECT_EQ(f->nodeQsiEta.substr(0, f->nodeQsiEta.find('\n') + 1),
              "************\t0.150000E+01\t<- x and y for the node (  1 ,   1)\n");
    for (const std::string* text : {&f->grid, &f->gridQsiEta, &f->node, &f->nodeQsiEta}) {
        EXPECT_EQ(text->find("Inf"), std::string::npos);
        EXPECT_EQ(text->find("NaN"), std::string::npos);
    }
}

// Whole grids of values of every kind: random magnitudes over the whole
// double range, halves of the six-digit rounding, three-digit exponents,
// zeros, and coordinates whose centres overflow single precision.
TEST(CoordinateFiles, SameBytesAsValueByValueFormatting) {
    std::mt19937_64 random(7);
    auto g = std::make_unique<GridData>();
    g->nEta = 131;
    g->nQsi = 97;
    for (int i = 1; i <= g->nEta; ++i)
        for (int j = 1; j <= g->nQsi; ++j)
            for (double* v : {&g->x(i, j), &g->y(i, j)}) {
                const double sign = random() % 2 ? -1.0 : 1.0;
                switch (random() % 6) {
                case 0:  // anywhere in the range
                    *v = sign * std::ldexp(double(random() % (1ULL << 52) + 1), int(random() % 2097) - 1126);
                    break;
                case 1:  // a half: seven digits ending in 5
                    *v = sign * double((random() % 900000 + 100000) * 10 + 5) * std::pow(10.0, int(random() % 12));
                    break;
                case 2:  // a half below 1
                    *v = sign * std::ldexp(double(2 * (random() % 4000000) + 1), -int(random() % 8 + 1));
                    break;
                case 3:  // three-digit exponents
                    *v = sign * std::pow(10.0, double(int(random() % 200) + 100) * (random() % 2 ? 1 : -1));
                    break;
                case 4:  // near 1e39: the cells around overflow single precision
                    *v = sign * 1e39 * double(random() % 1000 + 1);
                    break;
                default:
                    *v = random() % 4 == 0 ? 0.0 : sign * double(random() % 100000) / 64.0;
                }
            }
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        const std::optional<CoordinateFiles> f = coordinateFiles(*g, language);
        ASSERT_TRUE(f.has_value());
        const std::optional<CoordinateFiles> ref = reference::coordinateFiles(*g, language);
        ASSERT_TRUE(ref.has_value());
        EXPECT_EQ(f->grid, ref->grid);
        EXPECT_EQ(f->gridQsiEta, ref->gridQsiEta);
        EXPECT_EQ(f->node, ref->node);
        EXPECT_EQ(f->nodeQsiEta, ref->nodeQsiEta);
        EXPECT_NE(ref->node.find("************"), std::string::npos);  // the case is in the test
    }
}

using testfiles::contentOf;
using testfiles::TempFolder;

TEST(CoordinateFiles, WritesTheFourFilesIntoTheFolder) {
    TempFolder dir;
    auto g = smallGrid();
    g->x(1, 1) = 3.0;
    std::ofstream(dir.path / "grid.txt") << "an older and much longer grid file\n" << std::string(5000, 'x');
    const auto error = writeCoordinateFiles(dir.path.string(), *g, 1);
    ASSERT_FALSE(error.has_value()) << error->path << ": " << error->reason;
    const std::optional<CoordinateFiles> f = coordinateFiles(*g, 1);
    EXPECT_EQ(contentOf(dir.path / "grid.txt"), f->grid);
    EXPECT_EQ(contentOf(dir.path / "grid_qsi_eta.txt"), f->gridQsiEta);
    EXPECT_EQ(contentOf(dir.path / "node.txt"), f->node);
    EXPECT_EQ(contentOf(dir.path / "node_qsi_eta.txt"), f->nodeQsiEta);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 4);  // no .tmp left behind
}

TEST(CoordinateFiles, FailureNamesTheFileAndTheReason) {
    TempFolder dir;
    auto g = smallGrid();
    g->x(1, 1) = 3.0;
    // A folder where node.txt should be: the first file cannot replace it.
    fs::create_directory(dir.path / "node.txt");
    auto error = writeCoordinateFiles(dir.path.string(), *g, 2);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, (dir.path / "node.txt").string());
    EXPECT_FALSE(error->reason.empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "node.txt"));
    EXPECT_FALSE(fs::exists(dir.path / "node.txt.tmp"));
    EXPECT_FALSE(fs::exists(dir.path / "grid.txt"));

    error = writeCoordinateFiles((dir.path / "missing").string(), *g, 2);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, (dir.path / "missing" / "node.txt").string());

    g->y(2, 2) = std::nan("");
    error = writeCoordinateFiles(dir.path.string(), *g, 1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, "a malha tem coordenadas que não são números finitos");
}

// The folder's four files, in the order node, node_qsi_eta, grid,
// grid_qsi_eta ("" for a missing one).
std::vector<std::string> fourFiles(const fs::path& folder) {
    std::vector<std::string> texts;
    for (const char* name : {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile})
        texts.push_back(fs::is_regular_file(folder / name) ? contentOf(folder / name) : "");
    return texts;
}

std::vector<std::string> fourTexts(const CoordinateFiles& f) { return {f.node, f.nodeQsiEta, f.grid, f.gridQsiEta}; }

// Two grids of different counts: the files of one never go with the other's.
struct TwoGrids {
    std::unique_ptr<GridData> first = smallGrid(), second = std::make_unique<GridData>();
    TwoGrids() {
        first->x(1, 1) = 3.0;
        second->nEta = 4;
        second->nQsi = 3;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 3; ++j) {
                second->x(i, j) = i + 0.25 * j;
                second->y(i, j) = -j;
            }
    }
    std::vector<std::string> firstFiles() const { return fourTexts(*coordinateFiles(*first, 2)); }
    std::vector<std::string> secondFiles() const { return fourTexts(*coordinateFiles(*second, 2)); }
};

// Nothing but the four files (and what the test put there) in the folder.
void expectNothingAside(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_NE(name, kCoordinateJournal);
    }
}

TEST(CoordinateFiles, AFileThatCannotBeReplacedLeavesAllFourAsTheyWere) {
    for (const char* blocked : {kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile}) {
        SCOPED_TRACE(blocked);
        TempFolder dir;
        TwoGrids grids;
        ASSERT_FALSE(writeCoordinateFiles(dir.path.string(), *grids.first, 2).has_value());
        fs::remove(dir.path / blocked);
        fs::create_directory(dir.path / blocked);
        const std::optional<CoordinateWriteError> error = writeCoordinateFiles(dir.path.string(), *grids.second, 2);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->path, (dir.path / blocked).string());
        EXPECT_EQ(error->reason, "Is a directory");
        std::vector<std::string> expected = grids.firstFiles();
        const std::vector<std::string> names = {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile};
        expected[std::size_t(std::find(names.begin(), names.end(), blocked) - names.begin())] = "";
        EXPECT_EQ(fourFiles(dir.path), expected);
        expectNothingAside(dir.path);
    }
}

int g_killAfter = -1;

// The four files written by a child process killed at its n-th step; the
// next start of the program settles the folder: the four files describe
// one grid, the old or the new, and nothing is left aside.
TEST(CoordinateFiles, AKilledSaveIsSettledAtTheNextStart) {
    int oldSets = 0, newSets = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        TempFolder dir;
        TwoGrids grids;
        ASSERT_FALSE(writeCoordinateFiles(dir.path.string(), *grids.first, 2).has_value());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAfter = n;
            fmtio::setFileSetHook([](fmtio::FileSetStep, std::size_t) {
                if (g_killAfter-- == 0) ::raise(SIGKILL);
                return 0;
            });
            ::_exit(writeCoordinateFiles(dir.path.string(), *grids.second, 2).has_value() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(fourFiles(dir.path), grids.secondFiles());
            break;
        }
        recoverCoordinateFiles(dir.path.string());
        const std::vector<std::string> after = fourFiles(dir.path);
        if (after == grids.firstFiles())
            ++oldSets;
        else if (after == grids.secondFiles())
            ++newSets;
        else
            ADD_FAILURE() << "the four files describe two grids";
        expectNothingAside(dir.path);
    }
    EXPECT_GT(oldSets, 0);
    EXPECT_GT(newSets, 0);
}

// The journal of the four files names the four files of its own folder and
// nothing else: one that names the four files of another folder, or says
// that the four files were new when they were there, changes no file.
TEST(CoordinateFiles, AJournalChangesOnlyTheFourFilesOfItsFolder) {
    TempFolder dir;
    TwoGrids grids;
    const fs::path prog = dir.path / "prog", other = dir.path / "other";
    fs::create_directories(prog);
    fs::create_directories(other);
    ASSERT_FALSE(writeCoordinateFiles(prog.string(), *grids.first, 2).has_value());
    ASSERT_FALSE(writeCoordinateFiles(other.string(), *grids.first, 2).has_value());
    const std::vector<std::string> names = {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile};
    for (const std::string& name : names) std::ofstream(other / (name + ".tmp")) << "planted";
    auto journalOf = [&](const char* state, const char* flag, const fs::path& folder) {
        std::string text = std::string(state) + "\n";
        for (const std::string& name : names) text += flag + (folder / name).string() + "\n";
        return text;
    };
    for (const std::string& journal : {journalOf("forward", "1 ", other), journalOf("back", "0 ", prog)}) {
        SCOPED_TRACE(journal);
        std::ofstream(prog / kCoordinateJournal) << journal;
        recoverCoordinateFiles(prog.string());
        EXPECT_EQ(fourFiles(prog), grids.firstFiles());
        EXPECT_EQ(fourFiles(other), grids.firstFiles());
        EXPECT_EQ(testfiles::contentOf(other / "grid.txt.tmp"), "planted");
        EXPECT_FALSE(fs::exists(prog / kCoordinateJournal));
    }
}

// A save that must go ahead but cannot put a file in place keeps its
// journal and the files still aside, and finishes at a later start.
TEST(CoordinateFiles, ASaveThatCannotGoAheadYetIsFinishedLater) {
    TempFolder dir;
    TwoGrids grids;
    ASSERT_FALSE(writeCoordinateFiles(dir.path.string(), *grids.first, 2).has_value());
    const std::vector<std::string> names = {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile};
    const std::vector<std::string> second = grids.secondFiles();
    std::string journal = "forward\n";
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::ofstream(dir.path / (names[k] + ".tmp")) << second[k];
        journal += "1 " + (dir.path / names[k]).string() + "\n";
    }
    std::ofstream(dir.path / kCoordinateJournal) << journal;
    // A folder with a file in it in grid.txt's place: the rename fails.
    fs::remove(dir.path / kGridFile);
    fs::create_directories(dir.path / kGridFile / "inside");
    EXPECT_EQ(recoverCoordinateFiles(dir.path.string()), fmtio::Recovery::Kept);
    EXPECT_TRUE(fs::exists(dir.path / kCoordinateJournal));
    EXPECT_EQ(testfiles::contentOf(dir.path / "grid.txt.tmp"), second[2]);
    fs::remove_all(dir.path / kGridFile);
    EXPECT_EQ(recoverCoordinateFiles(dir.path.string()), fmtio::Recovery::Settled);
    EXPECT_EQ(fourFiles(dir.path), second);
    expectNothingAside(dir.path);
}

TEST(CoordinateFiles, AsideFilesOfAnEarlierRunAreRemovedAtTheStart) {
    TempFolder dir;
    TwoGrids grids;
    ASSERT_FALSE(writeCoordinateFiles(dir.path.string(), *grids.first, 2).has_value());
    // Half a grid.txt written aside by a run that had no journal yet.
    std::ofstream(dir.path / "grid.txt.tmp") << "half a fi";
    recoverCoordinateFiles(dir.path.string());
    EXPECT_EQ(fourFiles(dir.path), grids.firstFiles());
    expectNothingAside(dir.path);
}

TEST(AtomicWrite, ReplacesWholeOrLeavesTheFileAsItWas) {
    TempFolder dir;
    const fs::path file = dir.path / "data.txt";
    EXPECT_EQ(fmtio::writeFileAtomically(file.string(), "first\n"), "");
    EXPECT_EQ(contentOf(file), "first\n");
    EXPECT_EQ(fmtio::writeFileAtomically(file.string(), "second, longer than the first\n"), "");
    EXPECT_EQ(contentOf(file), "second, longer than the first\n");
    EXPECT_EQ(fmtio::writeFileAtomically(file.string(), ""), "");
    EXPECT_EQ(contentOf(file), "");
    EXPECT_FALSE(fs::exists(dir.path / "data.txt.tmp"));

    // The name.tmp beside it cannot be made: the file keeps its content.
    EXPECT_EQ(fmtio::writeFileAtomically(file.string(), "kept"), "");
    fs::create_directory(dir.path / "data.txt.tmp");
    EXPECT_NE(fmtio::writeFileAtomically(file.string(), "lost"), "");
    EXPECT_EQ(contentOf(file), "kept");
}

}  // namespace
