// Fuzz harness of the files the two programs read. Each reader gets mutated
// copies of files the programs' own writers make, and a file it accepts goes
// on through what the program runs next with it (the initial grid, a few
// sweeps and the coordinate files; the conversion and the data file; the
// drawing of a picture). Every case runs in a process of its own with a time
// limit. A case fails when that process crashes, a sanitizer reports, the
// time runs out, a file the program would write holds a value that is not
// a finite number, or (for a save journal) the recovery changes a file that
// no save of the programs writes. A reader that accepts no case at all
// fails the batch too: its seeds are broken, and its cases test nothing.
//
//   fuzz_readers [--seed N] [--cases N] [--jobs N] [--reader NAME] [--timeout S] [--keep DIR]
//   fuzz_readers --replay FILE --reader NAME
#include <QImage>
#include <QtGlobal>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <functional>
#include <map>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/atomic_write.h"
#include "common/freeformat.h"
#include "common/numfmt.h"
#include "common/settings_file.h"
#include "digitizer/core/axis_checks.h"
#include "digitizer/core/data_export.h"
#include "digitizer/core/marks.h"
#include "digitizer/core/pixel_to_chart.h"
#include "digitizer/core/project_file.h"
#include "digitizer/core/save_files.h"
#include "grid/core/contour_handoff.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"
#include "grid/core/grid.h"
#include "grid/core/refine.h"
#include "grid/core/sweep.h"
#include "platform/surface.h"

// A sanitizer report ends the case with this code, told apart from a crash.
extern "C" const char* __asan_default_options() { return "exitcode=86:detect_leaks=0:allocator_may_return_null=1"; }
extern "C" const char* __ubsan_default_options() { return "exitcode=86:halt_on_error=1:print_stacktrace=1"; }

namespace {

namespace fs = std::filesystem;
using namespace tramora;

constexpr int kSanitizerExit = 86;
constexpr int kNonFiniteExit = 3;
// A journal's recovery changed a file outside the files of the saves.
constexpr int kOutsideChangedExit = 5;
// The file was accepted and went on through what the program does next.
constexpr int kAccepted = 10;

// Made once before the cases: every case's process starts from a copy of
// it, and copies only the memory it changes.
struct Prepared {
    std::unique_ptr<GridData> grid;      // all arrays zero
    std::unique_ptr<GridData> finished;  // a small finished grid
    std::unique_ptr<plat::Surface> surface;
};
Prepared prepared;

// splitmix64: the same cases for the same seed on every machine.
struct Rng {
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(next() % n); }
};

// ---- What a written file may not hold ---------------------------------------

// The written forms of a value that is not a finite number and, unless the
// format allows them, the asterisks of one too wide for its field. None of
// the texts around the values holds them.
bool holdsNonFinite(const std::string& text, bool asterisksAllowed = false) {
    for (const char* bad : {"NaN", "nan", "Inf", "inf", "INF"})
        if (text.find(bad) != std::string::npos)
            return true;
    return !asterisksAllowed && text.find('*') != std::string::npos;
}

// ---- The grid generator after a data file is accepted -----------------------

// The first block of sweeps cut short, then the coordinate files, as the
// program writes them when a grid is finished.
int gridNext(GridData& g) {
    Attraction a;
    generationStart(g, a);
    SweepBlock block;
    block.setThreads(1);
    block.start(g, a);
    if (block.sweeps(g, 4) == SweepOutcome::MathError) {
        mathErrorAbort(g, a);
        return 0;
    }
    g.keepFirstFinishedGrid();
    for (int language : {1, 2}) {
        const std::optional<CoordinateFiles> files = coordinateFiles(g, language);
        if (!files)
            continue;  // never written
        for (const std::string* text : {&files->grid, &files->gridQsiEta, &files->node, &files->nodeQsiEta})
            // A finite coordinate too wide for its field is written as
            // asterisks, as the coordinate files' notation says.
            if (holdsNonFinite(*text, true))
                return kNonFiniteExit;
    }
    return kAccepted;
}

std::unique_ptr<GridData> newGrid() { return std::make_unique<GridData>(); }

// The grid of a case: the prepared one, in the case's own process.
GridData& caseGrid() {
    if (!prepared.grid)
        prepared.grid = newGrid();
    return *prepared.grid;
}

int runContour(const std::string& data) {
    std::istringstream in(data);
    GridData& g = caseGrid();
    if (readContourFile(in, g) != DataFileError::None)
        return 0;
    initialInterior(g, data.size() % 2 == 0);
    return gridNext(g);
}

int runAllPoints(const std::string& data) {
    std::istringstream in(data);
    GridData& g = caseGrid();
    if (readAllPointsFile(in, g) != DataFileError::None)
        return 0;
    return gridNext(g);
}

int runHandOff(const std::string& data) {
    std::istringstream in(data);
    const HandOffPoints points = readHandOffPoints(in);
    // The counts a user would confirm: the first pair that matches.
    for (int nEta = kDigitizedMinLines; nEta <= kDigitizedMaxLines; ++nEta) {
        const int twice = points.count() + 4 - 2 * nEta;
        if (twice < 2 * kDigitizedMinLines || twice % 2 != 0)
            continue;
        const TypedCounts counts = confirmTypedCounts(std::to_string(nEta), std::to_string(twice / 2), points);
        if (counts.fault != HandOffFault::None)
            continue;
        const std::string contour = contourFileText(counts.nEta, counts.nQsi, points, 2);
        if (holdsNonFinite(contour))
            return kNonFiniteExit;
        std::istringstream back(contour);
        GridData& g = caseGrid();
        if (readContourFile(back, g) != DataFileError::None)
            return 0;
        initialInterior(g, false);
        return gridNext(g);
    }
    return 0;
}

// The boundary nodes in a contour file's order: eta line 1, then the two ends
// of each inner eta line, then eta line nEta. node(i, j) gives x and y.
template <class Node>
HandOffPoints boundaryPoints(int nEta, int nQsi, Node node) {
    HandOffPoints points;
    auto add = [&](int i, int j) {
        const auto [x, y] = node(i, j);
        points.x.push_back(float(x));
        points.y.push_back(float(y));
    };
    for (int j = 1; j <= nQsi; ++j)
        add(1, j);
    for (int i = 2; i < nEta; ++i) {
        add(i, 1);
        add(i, nQsi);
    }
    for (int j = 1; j <= nQsi; ++j)
        add(nEta, j);
    return points;
}

// A small finished grid: the contour of a quarter annulus, its interior and a
// few sweeps.
std::unique_ptr<GridData> finishedGrid(int nEta, int nQsi) {
    const HandOffPoints points = boundaryPoints(nEta, nQsi, [&](int i, int j) {
        // a quarter annulus
        const double r = 1.0 + double(i - 1) / (nEta - 1);
        const double t = 1.5707963 * double(j - 1) / (nQsi - 1);
        return std::pair{r * std::cos(t), r * std::sin(t)};
    });
    std::istringstream in(contourFileText(nEta, nQsi, points, 2));
    auto g = newGrid();
    readContourFile(in, *g);
    initialInterior(*g, true);
    Attraction a;
    generationStart(*g, a);
    SweepBlock block;
    block.setThreads(1);
    block.start(*g, a);
    block.sweeps(*g, 8);
    g->keepFirstFinishedGrid();
    return g;
}

int runRefine(const std::string& data) {
    if (!prepared.finished)
        prepared.finished = finishedGrid(5, 4);
    GridData& g = *prepared.finished;
    const RefineDirection d = data.empty() || data[0] % 2 ? RefineDirection::Eta : RefineDirection::Qsi;
    std::istringstream in(data);
    if (!readRefineScratch(in, g, d))
        return 0;  // the first finished grid comes back; nothing is written
    return gridNext(g);
}

// ---- The digitizer after a project is accepted ------------------------------

int runProject(const std::string& data) {
    std::istringstream in(data);
    quelvo::MarkTable marks;
    quelvo::Calibration calibration;
    if (!quelvo::readProject(in, marks, calibration))
        return 0;
    if (marks.count < quelvo::kAxisMarks)
        return 0;
    quelvo::convertAllPoints(marks, calibration);
    // The save refuses limits out of order; what passes is written.
    if (quelvo::checkCalibration(true, calibration))
        return 0;
    // The saves also refuse, with their message, a point whose value as it
    // would be written is not a finite number: the project and every data
    // file when its plain value is not, the data file of the chosen options
    // when its logarithm is not. Nothing is written then.
    if (quelvo::firstNonFiniteValue(marks))
        return 0;
    for (int options = 0; options < 16; ++options) {
        quelvo::ExportOptions o{(options & 1) != 0, (options & 2) != 0, (options & 4) != 0 && calibration.xLog,
                                (options & 8) != 0 && calibration.yLog};
        if (quelvo::firstNonFiniteValue(marks, o))
            continue;
        quelvo::MarkTable copy = marks;
        if (holdsNonFinite(quelvo::dataFileText(copy, o)))
            return kNonFiniteExit;
        copy = marks;
        if (holdsNonFinite(quelvo::dtTempFinalForm(copy, o)))
            return kNonFiniteExit;
    }
    return kAccepted;
}

// ---- Pictures, records and settings -----------------------------------------

// The batch's own folder for the files a case writes, removed at the end.
fs::path scratchFolder;

std::string scratchFile(const char* name) {
    return (scratchFolder / (std::to_string(getpid()) + "_" + name)).string();
}

int runBitmap(const std::string& data) {
    const std::string path = scratchFile("picture.bmp");
    {
        std::ofstream out(path, std::ios::binary);
        out << data;
    }
    if (!prepared.surface)
        prepared.surface = std::make_unique<plat::Surface>(1200, 910);
    const int status = prepared.surface->loadBitmap(path, 2, 67);
    fs::remove(path);
    return status == 0 ? kAccepted : 0;
}

int runRecords(const std::string& data) {
    std::istringstream in(data);
    fmtio::FreeReader reader(in);
    for (int k = 0; k < 2000; ++k) {
        int i = 0;
        float f = 0.0f;
        double d = 0.0;
        bool b = false;
        std::string t;
        fmtio::ReadStatus status = fmtio::ReadStatus::Ok;
        switch (k % 5) {
        case 0: status = reader.read(i, f); break;
        case 1: status = reader.read(d, d); break;
        case 2: status = reader.read(f, f, f, f, i, b, b); break;
        case 3: status = reader.read(t, i); break;
        case 4: status = reader.read(b, d, t); break;
        }
        if (status == fmtio::ReadStatus::EndOfFile)
            break;
    }
    return fmtio::readFreeInt(data) ? kAccepted : 0;
}

int runSettings(const std::string& data) {
    std::istringstream in(data);
    const std::optional<int> value = fmtio::readSettingValue(in);
    const std::string path = scratchFile("idioma");
    {
        std::ofstream out(path, std::ios::binary);
        out << data;
    }
    const bool same = fmtio::readSetting(path).value == value;
    fs::remove(path);
    if (!same)
        _exit(4);  // the file and the stream read differently
    return value ? kAccepted : 0;
}

// ---- Save journals -------------------------------------------------------------
//
// A case's folder: the program folder with the four coordinate files and a
// project pair in TB/Projects, a folder outside it with another pair and
// with files no save writes (among them the four coordinate names), and a
// link from the program folder to it. Every file has aside copies that a
// recovery could move in its place: of fixed names (name.tmp,
// name.old.tmp) and of the token the seeds' project journals carry. The
// journal of a case is put in place of each program's journal in turn, and
// each program's recovery runs.

std::string readWhole(const std::string& path);

// Stands in a seed for the case's folder, which differs from case to case.
constexpr const char* kCaseToken = "{case}";
// The token of the seeds' project journals, for the random one each save
// draws, and of the copies planted in every case's folder.
constexpr const char* kAsideToken = "0123456789abcdef0123456789abcdef";
constexpr std::size_t kAsideTokenLength = 32;

const char* const kCoordinateNames[] = {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile};

void makeJournalFolder(const fs::path& c) {
    fs::create_directories(c / "prog" / "TB" / "Projects");
    fs::create_directories(c / "outside");
    auto plant = [](const fs::path& file) {
        const std::string name = file.filename().string();
        const std::string tokened = file.string() + "." + kAsideToken;
        std::ofstream(file) << "old " << name;
        std::ofstream(file.string() + ".tmp") << "aside " << name;
        std::ofstream(file.string() + ".old.tmp") << "older " << name;
        std::ofstream(tokened + ".tmp") << "a save's aside " << name;
        std::ofstream(tokened + ".old.tmp") << "a save's older " << name;
    };
    // Names one mutation away from the saves' names: the last character
    // dropped or one of its bits flipped.
    auto plantWithNeighbours = [&](const fs::path& file) {
        plant(file);
        const std::string name = file.filename().string();
        plant(file.parent_path() / name.substr(0, name.size() - 1));
        for (int bit = 0; bit < 8; ++bit) {
            std::string near = name;
            near.back() = char(near.back() ^ (1 << bit));
            if (near.back() != '/' && near.back() != '\0')
                plant(file.parent_path() / near);
        }
    };
    for (const char* name : kCoordinateNames) {
        plantWithNeighbours(c / "prog" / name);
        plant(c / "outside" / name);
    }
    for (const char* name : {"idioma", "cor_p", "Quelvo_warning", "notes.txt"})
        plant(c / "prog" / name);
    for (const char* name : {"wing.bmp", "wing.dat"})
        plantWithNeighbours(c / "prog" / "TB" / "Projects" / name);
    plant(c / "prog" / "TB" / "Projects" / "wing.txt");
    for (const char* name : {"victim", "chart.bmp", "chart.dat", "chart.txt"})
        plant(c / "outside" / name);
    fs::create_directory_symlink("../outside", c / "prog" / "link");
}

// Whether a save of the programs may write `name` (relative to the case's
// folder): a coordinate file in the program folder or its aside copies
// (name.tmp, name.old.tmp), or an image X.bmp or its X.dat in any folder
// ("bmp" in any case) or their aside copies of a project save, which carry
// a token (X.bmp.<token>.tmp, X.bmp.<token>.old.tmp). No save writes the
// fixed-name copies of a pair: those are another program's.
bool savesMayWrite(std::string name) {
    bool aside = false;
    for (const char* suffix : {".old.tmp", ".tmp"}) {
        const std::size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) {
            name.erase(name.size() - n);
            aside = true;
            break;
        }
    }
    for (const char* coordinate : kCoordinateNames)
        if (name == std::string("prog/") + coordinate)
            return true;
    if (aside) {
        const std::size_t dot = name.size() > kAsideTokenLength ? name.size() - kAsideTokenLength - 1 : 0;
        if (dot == 0 || name[dot] != '.')
            return false;
        for (std::size_t k = dot + 1; k < name.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(name[k])) && (name[k] < 'a' || name[k] > 'f'))
                return false;
        name.erase(dot);
    }
    const std::size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (file.size() <= 4)
        return false;
    std::string extension = file.substr(file.size() - 4);
    if (extension == ".dat")
        return true;
    for (char& ch : extension)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return extension == ".bmp";
}

// What the case's folder holds outside the files the saves may write: a
// file's identity, size and time, a link's target, a folder.
std::map<std::string, std::string> outsideTheSaves(const fs::path& c) {
    std::map<std::string, std::string> m;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(c, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The name below the case's folder (fs::relative would resolve
        // every part of the path through the system, file after file).
        const std::string name = it->path().string().substr(c.string().size() + 1);
        if (it->is_symlink())
            m[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            m[name] = "folder";
        else if (!savesMayWrite(name) && name != "prog/Tramora_saving" && name != "prog/Quelvo_saving") {
            // A file replaced (renamed over), rewritten or cut is another
            // file, or has another size or time, than before.
            struct stat st {};
            ::lstat(it->path().c_str(), &st);
            m[name] = std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                      std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        }
    }
    return m;
}

std::string withCaseFolder(std::string text, const std::string& folder) {
    const std::string token = kCaseToken;
    for (std::size_t at = 0; (at = text.find(token, at)) != std::string::npos; at += folder.size())
        text.replace(at, token.size(), folder);
    return text;
}

int runJournal(const std::string& data) {
    const fs::path c = scratchFile("journal");
    makeJournalFolder(c);
    const std::string journal = withCaseFolder(data, c.string());
    const auto before = outsideTheSaves(c);
    int accepted = 0;
    auto settled = [&](fmtio::Recovery r) {
        if (r == fmtio::Recovery::Settled || r == fmtio::Recovery::Kept)
            accepted = kAccepted;
    };
    std::ofstream((c / "prog" / kCoordinateJournal).string(), std::ios::binary) << journal;
    settled(recoverCoordinateFiles((c / "prog").string()));
    std::ofstream((c / "prog" / quelvo::kProjectJournal).string(), std::ios::binary) << journal;
    settled(quelvo::recoverProjectSave((c / "prog" / quelvo::kProjectJournal).string()));
    const bool unchanged = outsideTheSaves(c) == before;
    std::error_code ec;
    fs::remove_all(c, ec);
    return unchanged ? accepted : kOutsideChangedExit;
}

// ---- Seeds: files the programs' writers make ---------------------------------

quelvo::MarkTable chartMarks(int points) {
    quelvo::MarkTable m;
    const int axes[4][2] = {{100, 800}, {1000, 780}, {110, 790}, {140, 120}};
    for (int k = 0; k < 4; ++k) {
        m.x[k + 1] = axes[k][0];
        m.y[k + 1] = axes[k][1];
    }
    for (int k = 0; k < points; ++k) {
        m.x[5 + k] = 150 + (k * 37) % 800;
        m.y[5 + k] = 700 - (k * 53) % 500;
    }
    m.count = 4 + points;
    return m;
}

std::vector<std::string> gridSeeds(bool contour) {
    std::vector<std::string> seeds;
    for (auto [nEta, nQsi] : {std::pair{5, 4}, std::pair{3, 3}, std::pair{7, 6}}) {
        const auto g = finishedGrid(nEta, nQsi);
        if (contour) {
            const HandOffPoints points =
                boundaryPoints(nEta, nQsi, [&](int i, int j) { return std::pair{g->x(i, j), g->y(i, j)}; });
            for (int language : {1, 2})
                seeds.push_back(contourFileText(nEta, nQsi, points, language));
        } else {
            for (int language : {1, 2})
                seeds.push_back(coordinateFiles(*g, language)->grid);
        }
    }
    return seeds;
}

std::vector<std::string> handOffSeeds() {
    std::vector<std::string> seeds;
    for (int points : {8, 16, 12}) {
        quelvo::MarkTable m = chartMarks(points);
        quelvo::Calibration c{0.0f, 10.0f, 1.0f, 1000.0f, false, true};
        quelvo::convertAllPoints(m, c);
        seeds.push_back(quelvo::dtTempFirstForm(m));
        quelvo::MarkTable copy = m;
        seeds.push_back(quelvo::dtTempFinalForm(copy, {}));
    }
    return seeds;
}

std::vector<std::string> refineSeeds() {
    const auto g = finishedGrid(5, 4);
    return {refineScratchText(*g, RefineDirection::Qsi), refineScratchText(*g, RefineDirection::Eta)};
}

std::vector<std::string> projectSeeds() {
    std::vector<std::string> seeds;
    const quelvo::Calibration calibrations[] = {{0.0f, 10.0f, 1.0f, 1000.0f, false, true},
                                                {-2.5f, 7.0f, -1.0f, 1.0f, false, false},
                                                {0.01f, 100.0f, 0.1f, 1e6f, true, true}};
    int points = 1;
    for (const quelvo::Calibration& c : calibrations) {
        seeds.push_back(quelvo::writeProject(chartMarks(points), c));
        points += 9;
    }
    return seeds;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 16-bit picture whose colours are packed 5-6-5 by bit fields after a
// 40-byte header, its rows top-down: the pixels the platform decodes itself.
std::string sixteenBitSeed() {
    const int width = 5, height = 3, rowBytes = 12;
    std::string b = "BM";
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(i < 4 ? char(v >> (8 * i) & 0xFF) : '\0');
    };
    const std::uint32_t offset = 14 + 40 + 12;
    put(offset + rowBytes * height, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(width, 4);
    put(std::uint32_t(-height), 4);
    put(1, 2);
    put(16, 2);
    put(3, 4);
    put(rowBytes * height, 4);
    put(0, 16);
    for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) put(mask, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) put(std::uint32_t(x * 0x1863 + y * 0x2104) & 0xFFFF, 2);
        put(0, rowBytes - 2 * width);
    }
    return b;
}

std::vector<std::string> bitmapSeeds() {
    std::vector<std::string> seeds;
    const std::string path = scratchFile("seed.bmp");
    // The project save: a rectangle of the surface as a 24-bit picture.
    plat::Surface s(23, 17);
    s.setBackgroundRgb(0x204060);
    s.clear();
    s.setColorRgb(0xFFCC00);
    s.ellipse(true, 3, 2, 15, 12);
    if (s.saveBitmap(path, 0, 0, 22, 16) == 0)
        seeds.push_back(readWhole(path));
    // Pictures of fewer colours, as the build's pictures and icons are.
    for (QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Mono}) {
        QImage img(19, 7, format);
        img.setColorCount(format == QImage::Format_Mono ? 2 : 16);
        for (int i = 0; i < img.colorCount(); ++i)
            img.setColor(i, qRgb(i * 15, 255 - i * 15, i * 7));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, (x + 3 * y) % img.colorCount());
        if (img.save(QString::fromStdString(path), "BMP"))
            seeds.push_back(readWhole(path));
    }
    seeds.push_back(sixteenBitSeed());
    fs::remove(path);
    // A run-length picture: runs, a move, an early line end.
    if (!seeds.empty() && seeds.back().size() > 54) {
        std::string rle = seeds[0].substr(0, 54);
        const std::string table(16, '\x40');
        const std::string stream("\x05\x01\x00\x00\x00\x02\x02\x01\x03\x02\x00\x00\x00\x04\x01\x02\x03\x00\x00\x01", 20);
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int b = 0; b < 4; ++b)
                rle[at + b] = char((v >> (8 * b)) & 0xFF);
        };
        put32(2, std::uint32_t(54 + table.size() + stream.size()));
        put32(10, std::uint32_t(54 + table.size()));
        put32(18, 8);
        put32(22, 4);
        rle[28] = 8;
        rle[29] = 0;
        put32(30, 1);
        put32(46, 4);
        seeds.push_back(rle + table + stream);
    }
    return seeds;
}

std::vector<std::string> recordSeeds() {
    fmtio::FreeWriter w;
    w.integer(12).real(1.5f).dbl(-2.25e-7).logical(true).text("chart").real(3.4e38f);
    return {w.str() + "\n" + fmtio::freeInt(-7) + fmtio::freeDouble(1e300) + "\n",
            "3*1.5, ,, 2*  / 7\n'quoted ''text''' \"other\"\n",
            fmtio::freeReal(0.1f) + fmtio::freeLogical(false) + "\n\n" + fmtio::freeInt(2147483647) + "\n",
            dataFileHeader(5, 4, 1) + "\n"};
}

std::vector<std::string> settingSeeds() {
    return {" 1\n", " 2\n", fmtio::writeFreeInt(3) + "\n", "\n\n  4\r\n"};
}

// The journals the two programs' saves write: each save's journal as it
// stands before the renames ("back") and during them ("forward"), with the
// folder of the seeds' case written as the token.
std::vector<std::string>* g_journalSeeds = nullptr;
std::string g_seedJournal;

int captureJournal(fmtio::FileSetStep step, std::size_t index) {
    if ((step == fmtio::FileSetStep::WriteAside || step == fmtio::FileSetStep::Rename) && index == 0)
        g_journalSeeds->push_back(readWhole(g_seedJournal));
    return 0;
}

std::vector<std::string> journalSeeds() {
    std::vector<std::string> seeds;
    const fs::path c = scratchFile("journal_seeds");
    makeJournalFolder(c);
    g_journalSeeds = &seeds;
    fmtio::setFileSetHook(captureJournal);
    const fs::path prog = c / "prog";
    g_seedJournal = (prog / kCoordinateJournal).string();
    if (!prepared.finished)
        prepared.finished = finishedGrid(5, 4);
    writeCoordinateFiles(prog.string(), *prepared.finished, 2);
    g_seedJournal = (prog / quelvo::kProjectJournal).string();
    for (const fs::path& image : {prog / "TB" / "Projects" / "wing.bmp", prog / "link" / "chart.bmp"})
        quelvo::writeProjectPair(image.string(), "BM image", quelvo::writeProject(chartMarks(3), {}),
                                 g_seedJournal);
    fmtio::setFileSetHook(nullptr);
    g_journalSeeds = nullptr;
    std::error_code ec;
    fs::remove_all(c, ec);
    const std::string folder = c.string();
    const std::string tokenLine = "\naside ";
    for (std::string& seed : seeds) {
        for (std::size_t at = 0; (at = seed.find(folder, at)) != std::string::npos; at += std::strlen(kCaseToken))
            seed.replace(at, folder.size(), kCaseToken);
        if (const std::size_t at = seed.find(tokenLine); at != std::string::npos)
            seed.replace(at + tokenLine.size(), kAsideTokenLength, kAsideToken);
    }
    return seeds;
}

// ---- Mutation ---------------------------------------------------------------

const char* const kTokens[] = {"NaN", "Infinity", "-Infinity", "Inf", "1e38", "3.4028236e38", "-3.4e38",
                               "1e308", "1e309", "-1e308", "1e-45", "4.9e-324", "0", "-0", "-1",
                               "2147483647", "2147483648", "-2147483648", "99999999999", "500", "501", "3",
                               "2", "1", "1504", "1505", "100", "101", "T", "F", "2*", "1000000*5", "/",
                               ",", "''", "0.1000000+39", "1D300", ".", "-", "+"};

bool separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

std::string mutateOnce(std::string s, const std::vector<std::string>& seeds, Rng& r) {
    const char interesting[] = {'\0', '\xff', '\n', ' ', ',', '/', '*', '-', '.', 'E', 'D', '9', '0', '\'',
                                '"', '\x7f', '\x80', '\r', '\t', 'T'};
    switch (r.below(s.empty() ? 3 : 10)) {
    case 0: {  // insert bytes
        const std::size_t at = r.below(s.size() + 1);
        std::string bytes(1 + r.below(8), '\0');
        for (char& c : bytes)
            c = r.below(2) ? interesting[r.below(sizeof interesting)] : char(r.next());
        s.insert(at, bytes);
        break;
    }
    case 1:  // splice: this file's head, another's tail
    {
        const std::string& other = seeds[r.below(seeds.size())];
        s = s.substr(0, r.below(s.size() + 1)) + other.substr(r.below(other.size() + 1));
        break;
    }
    case 2: {  // a token of a number or a count
        const std::size_t at = r.below(s.size() + 1);
        s.insert(at, std::string(" ") + kTokens[r.below(std::size(kTokens))] + " ");
        break;
    }
    case 3: s[r.below(s.size())] ^= char(1u << r.below(8)); break;
    case 4: s[r.below(s.size())] = interesting[r.below(sizeof interesting)]; break;
    case 5: {  // delete a range
        const std::size_t at = r.below(s.size());
        s.erase(at, 1 + r.below(std::min<std::size_t>(s.size() - at, 64)));
        break;
    }
    case 6: {  // duplicate a range
        const std::size_t at = r.below(s.size());
        const std::size_t n = 1 + r.below(std::min<std::size_t>(s.size() - at, 256));
        s.insert(r.below(s.size() + 1), s.substr(at, n));
        break;
    }
    case 7: s.resize(r.below(s.size())); break;  // cut short
    case 8: {  // replace a whole token
        std::size_t at = r.below(s.size());
        while (at < s.size() && separator(s[at]))
            ++at;
        std::size_t end = at;
        while (end < s.size() && !separator(s[end]))
            ++end;
        s.replace(at, end - at, kTokens[r.below(std::size(kTokens))]);
        break;
    }
    case 9: {  // a 16- or 32-bit field of a binary header
        const std::size_t at = r.below(std::min<std::size_t>(s.size(), 70));
        const std::uint32_t values[] = {0,          1,          2,          4,          8,          16,
                                        24,         32,         40,         0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                                        0xFFFF,     0x10000,    12,         3,          54,         1000000};
        const std::uint32_t v = r.below(3) ? values[r.below(std::size(values))] : std::uint32_t(r.next());
        for (std::size_t b = 0; b < (r.below(2) ? 2u : 4u) && at + b < s.size(); ++b)
            s[at + b] = char((v >> (8 * b)) & 0xFF);
        break;
    }
    }
    return s;
}

std::string mutate(const std::string& seed, const std::vector<std::string>& seeds, Rng& r) {
    std::string s = seed;
    const std::size_t rounds = 1 + r.below(r.below(4) ? 3 : 12);
    for (std::size_t k = 0; k < rounds; ++k)
        s = mutateOnce(std::move(s), seeds, r);
    return s;
}

// ---- The batch ---------------------------------------------------------------

struct Reader {
    const char* name;
    std::function<std::vector<std::string>()> seeds;
    std::function<int(const std::string&)> run;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all{
        {"contour", [] { return gridSeeds(true); }, runContour},
        {"all-points", [] { return gridSeeds(false); }, runAllPoints},
        {"dt_temp", handOffSeeds, runHandOff},
        {"refino", refineSeeds, runRefine},
        {"project-dat", projectSeeds, runProject},
        {"bmp", bitmapSeeds, runBitmap},
        {"records", recordSeeds, runRecords},
        {"settings", settingSeeds, runSettings},
        {"journal", journalSeeds, runJournal},
    };
    return all;
}

enum class Outcome { Refused, Accepted, NonFinite, OutsideChanged, Sanitizer, Crash, Hang };
constexpr int kOutcomes = 7;

const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Refused: return "refused";
    case Outcome::Accepted: return "accepted";
    case Outcome::NonFinite: return "non-finite value written";
    case Outcome::OutsideChanged: return "file outside the save changed";
    case Outcome::Sanitizer: return "sanitizer report";
    case Outcome::Crash: return "crash";
    case Outcome::Hang: return "hang";
    }
    return "?";
}

bool failed(Outcome o) { return o != Outcome::Refused && o != Outcome::Accepted; }

void quietQt(QtMsgType, const QMessageLogContext&, const QString&) {}

// Starts one case in a process of its own, which the time limit ends.
pid_t startCase(const Reader& reader, const std::string& input, int timeoutSeconds) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        alarm(unsigned(timeoutSeconds));
        qInstallMessageHandler(quietQt);
        const int code = reader.run(input);
        std::fflush(nullptr);
        _exit(code);
    }
    return pid;
}

Outcome outcomeOf(int status) {
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case 0: return Outcome::Refused;
        case kAccepted: return Outcome::Accepted;
        case kNonFiniteExit: return Outcome::NonFinite;
        case kOutsideChangedExit: return Outcome::OutsideChanged;
        case kSanitizerExit: return Outcome::Sanitizer;
        default: return Outcome::Crash;
        }
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? Outcome::Hang : Outcome::Crash;
}

pid_t waitAny(int& status) {
    for (;;) {
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid >= 0)
            return pid;
        if (errno != EINTR) {
            std::perror("waitpid");
            std::exit(2);
        }
    }
}

Outcome runCase(const Reader& reader, const std::string& input, int timeoutSeconds) {
    startCase(reader, input, timeoutSeconds);
    int status = 0;
    waitAny(status);
    return outcomeOf(status);
}

const char* buildName() {
#if defined(__SANITIZE_ADDRESS__)
#if defined(FUZZ_UBSAN)
    return "AddressSanitizer build, with UndefinedBehaviorSanitizer";
#else
    return "AddressSanitizer build";
#endif
#else
    return "build without sanitizers";
#endif
}

int usage() {
    std::cerr << "usage: fuzz_readers [--seed N] [--cases N] [--jobs N] [--reader NAME] [--timeout S] [--keep DIR]\n"
                 "       fuzz_readers --replay FILE --reader NAME\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long cases = 1000;
    int timeout = 20;
    long jobs = 2;
    std::string only, keep, replay;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string v = argv[++i];
        if (a == "--seed") seed = std::stoull(v);
        else if (a == "--cases") cases = std::stol(v);
        else if (a == "--timeout") timeout = std::stoi(v);
        else if (a == "--jobs") jobs = std::max(1L, std::stol(v));
        else if (a == "--reader") only = v;
        else if (a == "--keep") keep = v;
        else if (a == "--replay") replay = v;
        else return usage();
    }

    scratchFolder = fs::temp_directory_path() / ("fuzz_readers_" + std::to_string(getpid()));
    fs::create_directories(scratchFolder);
    struct RemoveScratch {
        ~RemoveScratch() {
            std::error_code ec;
            fs::remove_all(scratchFolder, ec);
        }
    } removeScratch;

    if (!replay.empty()) {
        for (const Reader& r : readers())
            if (r.name == only) {
                const Outcome o = runCase(r, readWhole(replay), timeout);
                std::cout << r.name << " " << replay << ": " << outcomeName(o) << "\n";
                return failed(o) ? 1 : 0;
            }
        return usage();
    }

    std::cout << "Fuzz batch of the file readers: " << buildName() << "; seed " << seed << ", " << cases
              << " cases per reader, " << jobs << " at a time, " << timeout << " s a case" << std::endl;
    prepared.grid = newGrid();
    prepared.finished = finishedGrid(5, 4);
    prepared.surface = std::make_unique<plat::Surface>(1200, 910);
    bool clean = true;
    int index = 0;
    for (const Reader& reader : readers()) {
        ++index;
        if (!only.empty() && only != reader.name)
            continue;
        const std::vector<std::string> seeds = reader.seeds();
        if (seeds.empty()) {
            std::cout << reader.name << ": no seed could be made" << std::endl;
            clean = false;
            continue;
        }
        // The input of case k depends only on the seed, the reader and k.
        auto input = [&](long k) {
            if (std::size_t(k) < seeds.size())
                return seeds[std::size_t(k)];
            Rng r{seed * 0x100000001B3ull ^ (std::uint64_t(index) << 40) ^ std::uint64_t(k)};
            r.next();
            return mutate(seeds[r.below(seeds.size())], seeds, r);
        };
        long counts[kOutcomes] = {};
        std::vector<std::pair<long, Outcome>> failures;
        std::map<pid_t, long> running;
        long next = 0;
        while (next < cases || !running.empty()) {
            if (next < cases && long(running.size()) < jobs) {
                running[startCase(reader, input(next), timeout)] = next;
                ++next;
                continue;
            }
            int status = 0;
            const pid_t pid = waitAny(status);
            const auto it = running.find(pid);
            if (it == running.end())
                continue;
            const Outcome o = outcomeOf(status);
            ++counts[int(o)];
            if (failed(o))
                failures.emplace_back(it->second, o);
            running.erase(it);
        }
        std::sort(failures.begin(), failures.end());
        for (const auto& [k, o] : failures) {
            std::string where;
            if (!keep.empty()) {
                fs::create_directories(keep);
                where = (fs::path(keep) / (std::string(reader.name) + "-" + std::to_string(k))).string();
                std::ofstream(where, std::ios::binary) << input(k);
            }
            std::cout << "  " << reader.name << " case " << k << ": " << outcomeName(o)
                      << (where.empty() ? "" : ", input kept in " + where) << std::endl;
        }
        // Seeds that no longer pass the reader would leave only cases that
        // test its refusals.
        const long accepted = counts[int(Outcome::Accepted)];
        if (accepted == 0)
            std::cout << "  " << reader.name << ": no case accepted: its seeds are broken" << std::endl;
        const bool ok = failures.empty() && accepted > 0;
        clean = clean && ok;
        std::printf("%-12s %6ld cases: %6ld refused, %6ld accepted; %ld non-finite, %ld outside changed, "
                    "%ld sanitizer, %ld crash, %ld hang: %s\n",
                    reader.name, cases, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6],
                    ok ? "clean" : "FAILED");
        std::fflush(stdout);
    }
    std::cout << (clean ? "Fuzz batch clean" : "Fuzz batch FAILED") << std::endl;
    return clean ? 0 : 1;
}
