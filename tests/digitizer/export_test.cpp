// Save Data File through the menu: the Check dialog, the xy Data dialog with
// its options, the data file written byte for byte, the hand-off file of a
// hosted program and the program's end, and saves that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include <unistd.h>

#include "digitizer/core/save_files.h"
#include "digitizer/core/xy_data.h"
#include "tests/digitizer/digitizing_fixture.h"
#include "tests/digitizing/temp_dir_scope.h"

namespace {

using namespace quelvo_test;
using quelvo::kDialogCheck;
using quelvo::kDialogXyData;

// X linear 0..10 over 500 pixels, Y logarithmic 1..10000 over 500 pixels
// (125 pixels a decade).
const int kAxes[4][2] = {{100, 800}, {600, 800}, {100, 800}, {100, 300}};
// The fields give Xmin 0, Xmax 10, Ymin 1 and Ymax 10000, then the log flags, with only Y
// logarithmic. With kAxes, X pixel 100 maps to 0 and 600 to 10, and Y pixel 800 maps to 1 and 300
// to 10000. Traced for the points below: x 225 gives (225-100)/500*10 = 2.5, and x 50 lies 50
// pixels before the origin, so -1. y 675 is (800-675)/125 = one decade up, so 10; y 550 is two
// decades, so 100; y 300 is four decades, so 10000.
const quelvo::Calibration kScale{0.0f, 10.0f, 1.0f, 10000.0f, false, true};
// Points at (2.5, 10), (5, 100), (1, 10000) and (-1, 100).
const int kPoints[4][2] = {{225, 675}, {350, 550}, {150, 300}, {50, 550}};

// Eight spaces end every data row of the expected files, after the Y field.
const std::string kTail(8, ' ');

// These are control ids in the xy Data dialog for the tab separator, the decimal comma and the two
// log options. The Check dialog reuses 1002 and 1008 for its X and Y log boxes, as its test
// records.
constexpr int kTab = 1002, kComma = 1008, kLogX = 1011, kLogY = 1012;
// The name is relative to the fixture folder; readFile takes names relative to that folder too.
const char* const kSaveFile = "Results/points.txt";

// Builds on DigitizingFixture's queues. answers feeds each dialog in order and savedFiles answers
// each save dialog, where nullopt cancels it. messages, saveDialogs and opened record what the
// program showed and opened.
class SaveDataFile : public DigitizingFixture {
protected:
    // Returns a program holding a chart, four axis marks and four points, so marks.count is 8.
    // Results is created first so the save dialog's starting folder exists.
    quelvo::Quelvo& digitize(quelvo::HostMode mode = quelvo::HostMode::StandAlone) {
        const std::string chart = writeChart("charts/blank.bmp", 1000, 780);
        fs::create_directories(dir() / "Results");
        if (mode == quelvo::HostMode::StandAlone) {
            auto& q = startProgram();
            loadChart(chart);
            placePoints();
            return q;
        }
        // A hosted program loads its chart as it starts.
        answers.push_front(Answer{quelvo::kDialogBitmap});
        // The bitmap dialog's answer goes to the front of the queue, so the load at start-up takes
        // it before anything queued later. chosenFile supplies the chart that load opens.
        chosenFile = chart;
        auto& q = start(mode);
        // A hosted run reads the fixture's clockNow as its time.
        q.digitizing.clock = [this] { return clockNow; };
        placePoints();
        return q;
    }
    void placePoints() {
        // placeAxes sets the four axis marks with kScale, then each point is clicked in turn.
        placeAxes(kAxes, kScale);
        for (const auto& p : kPoints)
            click(p[0], p[1]);
        // Messages raised while placing marks are dropped, so each test sees only those of the
        // save.
        messages.clear();
    }
    // The absolute path of Results/points.txt, in the form a save dialog returns it.
    std::string savePath() const { return (dir() / kSaveFile).string(); }
    // Menu 1, item 6 is Save Data File. Stand-alone, it shows the save dialog, then Check, then xy
    // Data, and only then writes; each step consumes a queued answer.
    void saveData() { platform().triggerMenuItem(1, 6); }
};

// One row of the option table: the boxes checked in xy Data and the exact file they must produce.
struct OptionCase {
    const char* name;
    std::vector<std::pair<int, bool>> checks;
    std::string file;
};

// Row values traced: with log Y, 10, 100 and 10000 become 1, 2 and 4. The comma replaces every
// decimal point, -.1000E+01 included. Tab replaces the space between the fields and widens the
// header.
TEST_F(SaveDataFile, DataFileByteForByteForEachOption) {
    const OptionCase cases[] = {
        {"no option", {},
         "      X          Y\n"
         " 0.2500E+01 0.1000E+02" + kTail + "\n"
         " 0.5000E+01 0.1000E+03" + kTail + "\n"
         " 0.1000E+01 0.1000E+05" + kTail + "\n"
         " -.1000E+01 0.1000E+03" + kTail + "\n"},
        {"tab", {{kTab, true}},
         "      X             Y\n"
         " 0.2500E+01\t0.1000E+02" + kTail + "\n"
         " 0.5000E+01\t0.1000E+03" + kTail + "\n"
         " 0.1000E+01\t0.1000E+05" + kTail + "\n"
         " -.1000E+01\t0.1000E+03" + kTail + "\n"},
        {"comma", {{kComma, true}},
         "      X          Y\n"
         " 0,2500E+01 0,1000E+02" + kTail + "\n"
         " 0,5000E+01 0,1000E+03" + kTail + "\n"
         " 0,1000E+01 0,1000E+05" + kTail + "\n"
         " -,1000E+01 0,1000E+03" + kTail + "\n"},
        {"log y", {{kLogY, true}},
         "      X          Y\n"
         " 0.2500E+01 0.1000E+01" + kTail + "\n"
         " 0.5000E+01 0.2000E+01" + kTail + "\n"
         " 0.1000E+01 0.4000E+01" + kTail + "\n"
         " -.1000E+01 0.2000E+01" + kTail + "\n"},
        // The X axis is linear: its log box is greyed and a check on it is
        // not taken.
        {"tab, comma, log x and log y", {{kTab, true}, {kComma, true}, {kLogX, true}, {kLogY, true}},
         "      X             Y\n"
         " 0,2500E+01\t0,1000E+01" + kTail + "\n"
         " 0,5000E+01\t0,2000E+01" + kTail + "\n"
         " 0,1000E+01\t0,4000E+01" + kTail + "\n"
         " -,1000E+01\t0,2000E+01" + kTail + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting the fixture gives each case a new program, so no case sees another's state.
        TearDown();
        SetUp();
        // Cleared here too, so the counts below belong to this case alone.
        saveDialogs.clear();
        opened.clear();
        auto& q = digitize();
        savedFiles = {savePath()};
        // Starts true so that a false result proves the inspector ran and saw the box disabled.
        bool logXEnabled = true;
        Answer xy{kDialogXyData};
        xy.checks = c.checks;
        xy.inspect = [&](plat::Dialog& d) { logXEnabled = d.enabled(kLogX); };
        // Both dialogs must be answered in this order; answers.empty() below proves each one was
        // shown.
        answers = {Answer{kDialogCheck}, xy};
        saveData();
        EXPECT_TRUE(answers.empty());
        EXPECT_FALSE(logXEnabled);
        EXPECT_EQ(readFile(kSaveFile), c.file);
        // The working file is gone, the user is sent to Results.
        EXPECT_FALSE(fs::exists(dir() / "Results" / "dt_temp"));
        EXPECT_FALSE(fs::exists(dir() / "dt_temp"));
        // Exactly one message appears, pointing to the results folder, and opened shows that
        // folder was then opened.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  "Attention: The results will be shown in \"Results\" directory! Click \"OK\" to see.");
        EXPECT_EQ(opened, std::vector<std::string>{(dir() / "Results").string()});
        // The save dialog proposed Untitled.txt in Results.
        ASSERT_EQ(saveDialogs.size(), 1u);
        EXPECT_EQ(saveDialogs[0].fileName, "Untitled");
        EXPECT_EQ(saveDialogs[0].initialDir, (dir() / "Results").string());
        EXPECT_EQ(saveDialogs[0].defaultExt, "txt");
        // The save leaves all 8 marks and returns busyFlag to idle.
        EXPECT_EQ(q.digitizing.marks.count, 8);
        EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    }
}

// Hosted mode shows no save dialog. The rows go to dt_temp in the program folder without the
// header, and the end handler receives 0.
TEST_F(SaveDataFile, HostedExportHandsOffDtTempAndEndsWithCodeZero) {
    int endedWith = -1;
    // Records the code the program ends with.
    platform().setEndHandler([&](int code) { endedWith = code; });
    auto& q = digitize(quelvo::HostMode::Tramora);
    ASSERT_EQ(q.digitizing.marks.count, 8);
    std::string okText, tabEnabled, commaEnabled;
    Answer xy{kDialogXyData};
    // Log Y is on, so the hand-off holds 1, 2, 4 and 2 as Y.
    xy.checks = {{kLogY, true}};
    xy.inspect = [&](plat::Dialog& d) {
        okText = d.text(1);
        // Strings rather than bools, so an inspector that never ran leaves an empty string instead
        // of a false "no".
        tabEnabled = d.enabled(kTab) ? "yes" : "no";
        commaEnabled = d.enabled(kComma) ? "yes" : "no";
    };
    answers = {Answer{kDialogCheck}, xy};
    saveData();  // the hand-off ends the program, as a click on the item does
    EXPECT_TRUE(saveDialogs.empty());
    // The hosted dialog's OK button reads "&OK", and tab and comma are greyed, so the hand-off
    // below uses point and space.
    EXPECT_EQ(okText, "&OK");
    EXPECT_EQ(tabEnabled, "no");
    EXPECT_EQ(commaEnabled, "no");
    EXPECT_EQ(readFile("dt_temp"),
              " 0.2500E+01 0.1000E+01" + kTail + "\n"
              " 0.5000E+01 0.2000E+01" + kTail + "\n"
              " 0.1000E+01 0.4000E+01" + kTail + "\n"
              " -.1000E+01 0.2000E+01" + kTail + "\n");
    // Both the handler and the platform's exit code show 0.
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(platform().exitCode(), 0);
    EXPECT_TRUE(messages.empty());
}

// Cancelling xy Data in hosted mode removes dt_temp, but the program neither ends nor drops marks.
TEST_F(SaveDataFile, HostedCancelInXyDataDeletesDtTempAndKeepsRunning) {
    auto& q = digitize(quelvo::HostMode::Tramora);
    answers = {Answer{kDialogCheck}, cancel(kDialogXyData)};
    saveData();
    EXPECT_FALSE(fs::exists(dir() / "dt_temp"));
    EXPECT_EQ(q.digitizing.marks.count, 8);
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    // Next time the boxes open unchecked.
    bool logY = true;
    Answer xy{kDialogXyData};
    // The press ends the second round after the inspector has read the log Y box.
    xy.press = 2;
    xy.inspect = [&](plat::Dialog& d) { logY = d.checked(kLogY); };
    answers = {Answer{kDialogCheck}, xy};
    saveData();
    EXPECT_FALSE(logY);
}

// Three bad inputs each bring a message and the Check dialog again. The fourth showing is
// cancelled, which keeps the calibration and writes no file, although the save dialog already
// returned a name.
TEST_F(SaveDataFile, CheckDialogRefusesBadLimitsAndCancelKeepsTheCalibration) {
    auto& q = digitize();
    savedFiles = {savePath()};
    std::vector<std::string> shown;
    // Records the four limit boxes and the X and Y log boxes at each showing. The first row is
    // kScale written with six digits.
    auto record = [&](plat::Dialog& d) {
        shown.push_back(d.text(1000) + "|" + d.text(1001) + "|" + d.text(1009) + "|" + d.text(1010) + "|" +
                        (d.checked(1002) ? "T" : "F") + (d.checked(1008) ? "T" : "F"));
    };
    Answer empty{kDialogCheck};
    empty.texts = {{1000, ""}};
    empty.inspect = record;
    Answer reversed{kDialogCheck};
    reversed.texts = {{1000, "5"}, {1001, "1"}};
    reversed.inspect = record;
    Answer logZero{kDialogCheck};
    logZero.texts = {{1000, "0"}, {1001, "10"}};
    logZero.checks = {{1002, true}};
    logZero.inspect = record;
    Answer last = cancel(kDialogCheck);
    last.inspect = record;
    // Order: Xmin emptied, then Xmax below Xmin (5 against 1), then X log with Xmin 0, then
    // cancel.
    answers = {empty, reversed, logZero, last};
    saveData();
    EXPECT_TRUE(answers.empty());
    // Rows two and three show the previous answer's typed text still in the boxes. Row four shows
    // the limits back at 0 and 10, with the X log box still checked.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "0.000000E+00|0.100000E+02|0.100000E+01|0.100000E+05|FT",
                         "|0.100000E+02|0.100000E+01|0.100000E+05|FT",
                         "0.500000E+01|0.100000E+01|0.100000E+01|0.100000E+05|FT",
                         "0.000000E+00|0.100000E+02|0.100000E+01|0.100000E+05|TT",
                     }));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Attention: There was a wrong information. Please repeat!",
                            "Attention: Xmax must be GREATER than Xmin. Please repeat!",
                            "Attention: It exists incompatible values with the logarithmic scale (X). Please repeat!",
                        }));
    const auto& c = q.digitizing.calibration;
    EXPECT_EQ(c.xMin, 0.0f);
    EXPECT_EQ(c.xMax, 10.0f);
    EXPECT_FALSE(c.xLog);
    EXPECT_FALSE(fs::exists(savePath()));
}

// Xmin 10 and Xmax 20 map pixel 100 to 10 and 600 to 20. x 225 gives 10 + 0.25*10 = 12.5, 350
// gives 15, 150 gives 11 and 50 gives 9; Y is unchanged.
TEST_F(SaveDataFile, CorrectedLimitsRecomputeEveryPoint) {
    auto& q = digitize();
    savedFiles = {savePath()};
    Answer check{kDialogCheck};
    check.texts = {{1000, "10"}, {1001, "20,0"}};  // a decimal comma is taken
    answers = {check, Answer{kDialogXyData}};
    saveData();
    EXPECT_EQ(q.digitizing.calibration.xMin, 10.0f);
    EXPECT_EQ(q.digitizing.calibration.xMax, 20.0f);
    EXPECT_EQ(readFile(kSaveFile),
              "      X          Y\n"
              " 0.1250E+02 0.1000E+02" + kTail + "\n"
              " 0.1500E+02 0.1000E+03" + kTail + "\n"
              " 0.1100E+02 0.1000E+05" + kTail + "\n"
              " 0.9000E+01 0.1000E+03" + kTail + "\n");
}

// A calibration corrected in the Check dialog shows at once: the scale box
// names the new scales and the value box holds the last point as recomputed.
TEST_F(SaveDataFile, CorrectedLimitsShowInTheScaleAndValueBoxes) {
    auto& q = digitize();
    auto& m = q.digitizing.marks;
    // Marks are indexed from 1, so the eighth mark, the point at (-1, 100), sits at index 8.
    const int last = m.count;
    ASSERT_EQ(last, 8);
    // Before the save, the scale box names linear X and log Y, and the value box shows the last
    // point.
    ASSERT_EQ(scaleBoxMismatches("X: Lin        Y: Log"), 0);
    ASSERT_EQ(valueBoxMismatches(quelvo::valueBoxText(-1.0f, 100.0f)), 0);
    savedFiles = {savePath()};
    Answer check{kDialogCheck};
    check.texts = {{1000, "10"}, {1001, "20"}};
    check.checks = {{1002, true}};  // X Log
    answers = {check, Answer{kDialogXyData}};
    saveData();
    ASSERT_TRUE(answers.empty());
    EXPECT_TRUE(q.digitizing.calibration.xLog);
    // The last point lies a tenth of the X axis' length before Xmin: on a
    // logarithmic axis from 10 to 20 that is 10 * 2^-0.1.
    const double expectedX = 10.0 * std::pow(2.0, -0.1);
    // The tolerance is relative to the expected value of about 9.33.
    EXPECT_NEAR(m.pointX[last], expectedX, 1e-5 * expectedX);
    EXPECT_NEAR(m.pointY[last], 100.0, 1e-3);
    EXPECT_EQ(scaleBoxMismatches("X: Log        Y: Log"), 0);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(static_cast<float>(expectedX), 100.0f)), 0);
}

// The save dialogs start in their own folders; whatever the user answers,
// the program folder is current again afterwards, where the settings files
// are read and written by their bare names.
TEST_F(SaveDataFile, TheProgramFolderIsCurrentAgainAfterASaveDialog) {
    // Both saves are cancelled at their dialogs, so only the current folder afterwards is under
    // test. TB/Projects is made for the project save dialog.
    digitize();
    fs::create_directories(dir() / "TB" / "Projects");
    savedFiles = {std::nullopt};  // Save Data File, cancelled
    saveData();
    ASSERT_EQ(saveDialogs.size(), 1u);
    EXPECT_EQ(fs::current_path(), dir());
    savedFiles = {std::nullopt};  // Save Project, cancelled
    // Menu 1, item 12 is Save Project.
    platform().triggerMenuItem(1, 12);
    ASSERT_EQ(saveDialogs.size(), 2u);
    EXPECT_EQ(fs::current_path(), dir());
    EXPECT_TRUE(messages.empty());
}

// Three hundred points fill more than one page of 250, so Check is followed by the paged dialog.
// There >> (1013) and << (1014) move between pages, and the tab option survives each move.
TEST_F(SaveDataFile, XyDataPagesKeepTheOptions) {
    auto& q = digitize();
    auto& m = q.digitizing.marks;
    // 300 points in all: the extra ones on a diagonal.
    for (int k = 9; k <= 304; ++k) {
        m.x[k] = 120 + (k % 200) * 2;
        m.y[k] = 700 - (k % 150) * 2;
    }
    m.count = 304;
    savedFiles = {savePath()};
    std::vector<std::string> pages;
    auto record = [&](plat::Dialog& d) {
        // Each row records the template id, the count label (1007), whether << and >> are enabled
        // and the tab box state.
        pages.push_back(std::to_string(d.tpl().id) + " " + d.text(1007) + " <<" +
                        (d.enabled(1014) ? "on" : "off") + " >>" + (d.enabled(1013) ? "on" : "off") + " tab " +
                        (d.checked(kTab) ? "T" : "F"));
    };
    Answer page1{quelvo::kDialogXyPages};
    page1.checks = {{kTab, true}};
    page1.inspect = record;
    // On page one, >> moves to page two.
    page1.press = 1013;
    Answer page2{quelvo::kDialogXyPages};
    page2.inspect = [&](plat::Dialog& d) {
        record(d);
        // The page shows points 251 to 300, POINT_X and POINT_Y in turn.
        EXPECT_EQ(d.text(1000), quelvo::xyDataValues(m, 255, 304));
    };
    page2.press = 1014;
    Answer back{quelvo::kDialogXyPages};
    back.inspect = record;
    // Pressing 2 on page one ends the dialog, and no file exists afterwards.
    back.press = 2;
    answers = {Answer{kDialogCheck}, page1, page2, back};
    saveData();
    EXPECT_TRUE(answers.empty());
    // << is off on the first page and >> off on the last. Tab, checked on page one, stays checked
    // on both later showings.
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "111 300 points. (Showing: 1 up to 250) <<off >>on tab F",
                         "111 300 points. (Showing: 251 up to 300) <<on >>off tab T",
                         "111 300 points. (Showing: 1 up to 250) <<off >>on tab T",
                     }));
    EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(SaveDataFile, AnExistingFileIsKeptOrReplacedAsTheUserSays) {
    digitize();
    // The file to protect. other.txt is written and removed so that its name is known to be free.
    writeFile(kSaveFile, "precious\n");
    writeFile("Results/other.txt", "");
    fs::remove(dir() / "Results" / "other.txt");
    // Yes keeps it and the dialog comes back; the second name is free.
    questionAnswer = plat::MsgYes;
    // Answering Yes keeps the existing file, so the save dialog returns, proposing the first name,
    // and the second name is the one written.
    savedFiles = {savePath(), (dir() / "Results/other.txt").string()};
    answers = {Answer{kDialogCheck}, Answer{kDialogXyData}};
    saveData();
    EXPECT_EQ(readFile(kSaveFile), "precious\n");
    EXPECT_EQ(messages.front(), "Attention: Risk of data loss: " + std::string(18, ' ') +
                                    "The file already exists! \n \n Do you want to MAINTAIN the existent file?");
    EXPECT_EQ(saveDialogs.size(), 2u);
    EXPECT_EQ(saveDialogs[1].fileName, savePath());
    EXPECT_NE(readFile("Results/other.txt").find("0.2500E+01"), std::string::npos);
    // No replaces it; cancelling the Check dialog then leaves it unchanged.
    questionAnswer = plat::MsgNo;
    // With No, the file would be replaced, but cancelling Check stops the save before any write.
    savedFiles = {savePath()};
    answers = {cancel(kDialogCheck)};
    saveData();
    EXPECT_EQ(readFile(kSaveFile), "precious\n");
    savedFiles = {savePath()};
    // A third save, again answered No, replaces the file; its first 19 characters are the header.
    answers = {Answer{kDialogCheck}, Answer{kDialogXyData}};
    saveData();
    EXPECT_EQ(readFile(kSaveFile).substr(0, 19), "      X          Y\n");
}

TEST_F(SaveDataFile, AFileThatCannotBeWrittenIsReportedAndNothingIsLost) {
    auto& q = digitize();
    // The nowhere folder is never created.
    const std::string missing = (dir() / "nowhere" / "points.txt").string();
    // A name in a folder that does not exist: reported, the dialog again;
    // then cancelled.
    savedFiles = {missing, std::nullopt};
    // The message carries the system's reason, and the save dialog returns, this time cancelled.
    saveData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The file \"" + missing + "\" could not be saved: No such file or directory"),
              std::string::npos);
    EXPECT_EQ(saveDialogs.size(), 2u);
    EXPECT_EQ(q.digitizing.marks.count, 8);

    // The folder disappears after the name was taken: the write fails, the
    // box names the file and the program goes on with every mark.
    messages.clear();
    const fs::path gone = dir() / "gone";
    fs::create_directories(gone);
    savedFiles = {(gone / "points.txt").string()};
    Answer xy{kDialogXyData};
    // Removing the folder while xy Data is open makes the write fail after every dialog has been
    // answered.
    xy.inspect = [&](plat::Dialog&) { fs::remove_all(gone); };
    answers = {Answer{kDialogCheck}, xy};
    saveData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The file \"" + (gone / "points.txt").string() + "\" could not be saved"),
              std::string::npos);
    // No folder is opened after a failed write.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(q.digitizing.marks.count, 8);
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    // Menu 1, item 0 is enabled once the failed save has ended.
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
}

// A non-empty directory named dt_temp in Results takes that name. The save still writes its file,
// both elsewhere and into Results.
TEST_F(SaveDataFile, TheWorkingFileNeedsNoWritableResultsFolder) {
    auto& q = digitize();
    // Nothing can be written as Results/dt_temp.
    fs::create_directories(dir() / "Results" / "dt_temp" / "inside");
    const fs::path elsewhere = dir() / "elsewhere";
    fs::create_directories(elsewhere);
    const struct {
        fs::path file;
        std::string shown;
        fs::path opened;
    } cases[] = {
        {elsewhere / "points.txt", elsewhere.string(), elsewhere},
        {dir() / "Results" / "points.txt", "Results", dir() / "Results"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        messages.clear();
        opened.clear();
        savedFiles = {c.file.string()};
        answers = {Answer{kDialogCheck}, Answer{kDialogXyData}};
        saveData();
        EXPECT_EQ(readFile(fs::relative(c.file, dir()).string()),
                  "      X          Y\n"
                  " 0.2500E+01 0.1000E+02" + kTail + "\n"
                  " 0.5000E+01 0.1000E+03" + kTail + "\n"
                  " 0.1000E+01 0.1000E+05" + kTail + "\n"
                  " -.1000E+01 0.1000E+03" + kTail + "\n");
        EXPECT_EQ(messages, std::vector<std::string>{"Attention: The results will be shown in \"" + c.shown +
                                                     "\" directory! Click \"OK\" to see."});
        EXPECT_EQ(opened, std::vector<std::string>{c.opened.string()});
        // Beside the saved file, only a directory may stand at dt_temp; no working file is left
        // there.
        EXPECT_FALSE(fs::exists(c.file.parent_path() / "dt_temp") && !fs::is_directory(c.file.parent_path() / "dt_temp"));
        // The blocking directory and its content survive every case.
        EXPECT_TRUE(fs::is_directory(dir() / "Results" / "dt_temp" / "inside"));
        EXPECT_EQ(q.digitizing.marks.count, 8);
    }
}

// The working file's folder is the program's own, held while the export
// runs: a start meanwhile (which removes the folders of ended runs) keeps
// it. It is gone when the export ends.
TEST_F(SaveDataFile, TheWorkingFolderIsHeldWhileTheExportRuns) {
    const fs::path temp = dir() / "tmp";
    const TempDirAndCurrentFolder scope(temp, fs::current_path());

    digitize();
    savedFiles = {savePath()};
    std::vector<std::string> during;
    Answer xy{kDialogXyData};
    xy.inspect = [&](plat::Dialog&) {
        // Runs the start-up cleanup on temp while the export holds its folder.
        quelvo::removeAbandonedExportFolders(temp.string());
        for (const auto& e : fs::directory_iterator(temp))
            if (fs::exists(e.path() / "dt_temp"))
                during.push_back(e.path().filename().string());
    };
    answers = {Answer{kDialogCheck}, xy};
    saveData();
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(during.size(), 1u);
    // The held folder's name starts with quelvo-, this process id and a dash.
    EXPECT_EQ(during[0].rfind("quelvo-" + std::to_string(::getpid()) + "-", 0), 0u) << during[0];
    // Once the export ends, its folder is removed, leaving temp empty.
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_FALSE(readFile(kSaveFile).empty());
}

// Each missing step is named in turn and no save dialog opens; the 4 marks are the axis marks
// alone.
TEST_F(SaveDataFile, StepWarningsBeforeThereIsAnythingToSave) {
    auto& q = startProgram();
    // No chart is loaded yet.
    saveData();
    EXPECT_EQ(messages.back(), "Attention: Go to the \"Step 1: Bitmap\"!");
    loadChart(writeChart("charts/blank.bmp", 1000, 780));
    messages.clear();
    // A chart but no axes gives the Step 2 warning, kept as messages.front().
    saveData();
    placeAxes(kAxes, kScale);
    // Axes but no points give the Step 3 warning, the last message.
    saveData();
    EXPECT_EQ(messages.front(), "Attention: Go to the \"Step 2: Axes\"!");
    EXPECT_EQ(messages.back(), "Attention: Go to the \"Step 3: Points\"!");
    EXPECT_TRUE(saveDialogs.empty());
    EXPECT_EQ(q.digitizing.marks.count, 4);
}

}  // namespace

namespace {

using namespace quelvo_test;

// dt_temp is a non-empty directory, so the hand-off write fails. The failure names the full path,
// the end handler is not called, and the marks and the directory stay.
TEST_F(SaveDataFile, AHandOffThatCannotBeWrittenKeepsTheProgramAndItsMarks) {
    int endedWith = -1;
    platform().setEndHandler([&](int code) { endedWith = code; });
    auto& q = digitize(quelvo::HostMode::Tramora);
    // A folder that holds something stands where dt_temp goes.
    fs::create_directories(dir() / "dt_temp" / "inside");
    answers = {Answer{kDialogCheck}, Answer{kDialogXyData}};
    saveData();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The file \"" + (dir() / "dt_temp").string() + "\" could not be saved"),
              std::string::npos);
    EXPECT_EQ(endedWith, -1);
    EXPECT_EQ(q.digitizing.marks.count, 8);
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    EXPECT_TRUE(fs::is_directory(dir() / "dt_temp" / "inside"));
}

}  // namespace

namespace {

using namespace quelvo_test;

// Charts whose axes the capture accepts but whose values leave single
// precision: 60 decades over 10 pixels.
struct ExtremeChart {
    const char* name;
    int axes[4][2];
    const char* limits[4];  // Xmin, Xmax, Ymin, Ymax as typed
    bool xLog, yLog;
    // Two points: the first inside the chart, the second far outside an axis.
    int points[2][2];
    bool logYOption;        // the xy Data dialog's log of Y
    // The exact message expected for this chart; the same text also refuses Save Project.
    std::string refusal;
};

class ExtremeValues : public DigitizingFixture {
protected:
    // The same start as SaveDataFile::digitize, but the axis dialogs are answered from the chart's
    // typed limits.
    quelvo::Quelvo& digitize(const ExtremeChart& c, quelvo::HostMode mode) {
        const std::string chart = writeChart("charts/blank.bmp", 1000, 780);
        fs::create_directories(dir() / "Results");
        quelvo::Quelvo* q = nullptr;
        if (mode == quelvo::HostMode::StandAlone) {
            q = &startProgram();
            loadChart(chart);
        } else {
            answers.push_front(Answer{quelvo::kDialogBitmap});
            chosenFile = chart;
            q = &start(mode);
            q->digitizing.clock = [this] { return clockNow; };
        }
        // Queued in the order the dialogs appear while the axis marks are clicked: Xmin, X axis,
        // Ymin, Y axis.
        answers.push_back(ok(quelvo::kDialogXmin, c.limits[0]));
        answers.push_back(ok(quelvo::kDialogXAxis, c.limits[0], c.limits[1], c.xLog));
        answers.push_back(ok(quelvo::kDialogYmin, c.limits[2]));
        answers.push_back(ok(quelvo::kDialogYAxis, c.limits[2], c.limits[3], c.yLog));
        for (const auto& p : c.axes)
            click(p[0], p[1]);
        for (const auto& p : c.points)
            click(p[0], p[1]);
        EXPECT_TRUE(answers.empty());
        // Four axis marks plus two points.
        EXPECT_EQ(q->digitizing.marks.count, 6);
        messages.clear();
        return *q;
    }
    void saveData() { platform().triggerMenuItem(1, 6); }
    void saveProject() { platform().triggerMenuItem(1, 12); }
};

// First chart: X is log from 1E-30 to 1E30 over 10 pixels, 6 decades a pixel. x 105 gives 1, but x
// 300 lies 20 axis lengths out, at 10^(-30+1200). Second chart: Y is log over pixels 800 to 790. y
// 795 gives 1, but y 850 lies 5 lengths below, at 10^(-330), which becomes 0, whose logarithm is
// -Infinity.
const ExtremeChart kExtremeCharts[] = {
    {"X overflows to Infinity",
     {{100, 800}, {110, 800}, {100, 800}, {100, 300}},
     {"1E-30", "1E30", "0", "10"},
     true, false,
     {{105, 500}, {300, 500}},
     false,
     "Attention: Point 2 cannot be saved: its X value is not a finite number (Infinity).\n"
     "Nothing was saved. Undo or adjust the point, or check the axis values."},
    {"Y underflows to 0, whose logarithm is -Infinity",
     {{100, 800}, {600, 800}, {100, 800}, {100, 790}},
     {"0", "10", "1E-30", "1E30"},
     false, true,
     {{300, 795}, {300, 850}},
     true,
     "Attention: Point 2 cannot be saved: the logarithm of its Y value is not a finite number (-Infinity).\n"
     "Nothing was saved. Undo or adjust the point, or check the axis values."},
};

TEST_F(ExtremeValues, NoDataFileOrHandOffHoldsAValueThatIsNotFinite) {
    for (const ExtremeChart& c : kExtremeCharts) {
        // Each chart is tried stand-alone and hosted, and the fixture is restarted at the end of
        // each round.
        for (const auto mode : {quelvo::HostMode::StandAlone, quelvo::HostMode::Tramora}) {
            SCOPED_TRACE(std::string(c.name) + (mode == quelvo::HostMode::StandAlone ? ", stand-alone" : ", hosted"));
            int endedWith = -1;
            platform().setEndHandler([&](int code) { endedWith = code; });
            auto& q = digitize(c, mode);
            const std::string saved = (dir() / "Results" / "extreme.txt").string();
            savedFiles = {saved};
            Answer xy{quelvo::kDialogXyData};
            if (c.logYOption)
                xy.checks = {{1012, true}};
            answers = {Answer{quelvo::kDialogCheck}, xy};
            saveData();
            // The refusal names the point; the xy Data dialog is not shown
            // for a value that is already not finite.
            EXPECT_EQ(messages, std::vector<std::string>{c.refusal});
            // Only the Y case, whose bad value comes from the log option, reaches xy Data and
            // consumes its answer.
            EXPECT_EQ(answers.empty(), c.logYOption);
            answers.clear();
            EXPECT_FALSE(fs::exists(saved));
            // Neither the file nor a hand-off exists, the end handler was not called, and the
            // program keeps its 6 marks.
            EXPECT_FALSE(fs::exists(dir() / "dt_temp"));
            EXPECT_FALSE(fs::exists(dir() / "Results" / "dt_temp"));
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(endedWith, -1);
            EXPECT_EQ(q.digitizing.marks.count, 6);
            EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
            messages.clear();
            savedFiles.clear();
            TearDown();
            SetUp();
        }
    }
}

// Uses the X overflow chart; the refusal comes before any save dialog.
TEST_F(ExtremeValues, SaveProjectRefusesPointsThatWouldNotOpenAgain) {
    const ExtremeChart& c = kExtremeCharts[0];
    auto& q = digitize(c, quelvo::HostMode::StandAlone);
    savedFiles = {(dir() / "TB/Projects/extreme.bmp").string()};
    saveProject();
    EXPECT_EQ(messages, std::vector<std::string>{c.refusal});
    EXPECT_TRUE(saveDialogs.empty());
    EXPECT_FALSE(fs::exists(dir() / "TB/Projects/extreme.bmp"));
    EXPECT_FALSE(fs::exists(dir() / "TB/Projects/extreme.dat"));
    EXPECT_EQ(q.digitizing.marks.count, 6);
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));

    // Without the far point the project is saved.
    platform().triggerMenuItem(1, 4);
    messages.clear();
    saveProject();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(fs::exists(dir() / "TB/Projects/extreme.dat"));
}

}  // namespace
