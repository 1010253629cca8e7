// The capture of axis marks and points: every check and message, as a table
// of click sequences with the answers the user gives.
#include <gtest/gtest.h>

#include "tests/digitizer/digitizing_fixture.h"

namespace {

using namespace quelvo_test;
using quelvo::kDialogXAxis;
using quelvo::kDialogXmin;
using quelvo::kDialogYAxis;
using quelvo::kDialogYmin;

// Expected once for each click outside the work area: the first row of kCases finds x 1180, y 66,
// y 890 and y 60 refused, while the corner (1179, 889) is taken as a mark.
const std::string kOut = "Attention: Out of the work area!";
// Expected once for each value that cannot be read: the decimal-comma row gets it for "abc", for
// blanks only and for "1e99", while "2,5" is read as 2.5.
const std::string kWrong = "Attention: There was a wrong information. Please repeat!";

// One left click at window coordinates, handed to the fixture's click helper.
struct Click {
    int x, y;
    // Rows set it to false to click inside the dead time of the click before. The dead-time row
    // shows such a click is ignored, and the row after it shows the first click after loading
    // still counts.
    bool later = true;  // past the dead time
};

// Axis marks on a horizontal X axis and a vertical Y axis.
const int kAxes[4][2] = {{100, 700}, {900, 700}, {100, 650}, {100, 150}};

// One row of kCases: the clicks are played in order against a queue of dialog answers, and then
// the messages, the mark count and any extra check are compared.
struct Case {
    const char* name;
    // These four marks use the scale X 0..8, Y 0..5, both linear, so such rows start with 4 marks.
    bool axesFirst;  // the four axis marks of kAxes placed and accepted first
    std::vector<Click> clicks;
    std::vector<Answer> answers;
    std::vector<std::string> messages;
    // Marks left after every click of the row, axis marks included.
    int count;
    // The reply to the close-points question. MsgYes undoes the last mark, so the Ymax row ends
    // with 3 marks instead of 4.
    plat::MsgResult question = plat::MsgNo;
    // Extra checks on the program state after the row, run only when set.
    std::function<void(const quelvo::Quelvo&)> more = {};
};

// Each row must use up exactly its answers. In "Xmax not greater than Xmin, then corrected", Xmin
// is 10, limits 10/10 are refused with a message, and 10/20 are accepted on the same open dialog,
// so two answers serve one click and 2 marks remain.
const Case kCases[] = {
    {"clicks outside the work area", false,
     {{1180, 500}, {500, 66}, {500, 890}, {500, 60}, {1179, 889}},
     {ok(kDialogXmin, "1")},
     {kOut, kOut, kOut, kOut, kHintXmax},
     1,
     plat::MsgNo,
     [](const quelvo::Quelvo& q) {
         // The accepted corner click is mark 1, so (1179, 889) lies inside the work area.
         EXPECT_EQ(q.digitizing.marks.x[1], 1179);
         EXPECT_EQ(q.digitizing.marks.y[1], 889);
     }},
    {"above the band nothing is seen", false, {{500, 54}}, {}, {}, 0},
    {"a decimal comma, and values that do not parse", false,
     {{100, 700}},
     {ok(kDialogXmin, "abc"), ok(kDialogXmin, "   "), ok(kDialogXmin, "1e99"), ok(kDialogXmin, "2,5")},
     {kWrong, kWrong, kWrong, kHintXmax},
     1,
     plat::MsgNo,
     [](const quelvo::Quelvo& q) { EXPECT_EQ(q.digitizing.calibration.xMin, 2.5f); }},
    {"cancel at the Xmin value", false, {{100, 700}}, {cancel(kDialogXmin)}, {}, 0},
    {"Xmax at the x of Xmin", false,
     {{100, 700}, {100, 300}},
     {ok(kDialogXmin, "0")},
     {kHintXmax, "Attention: FIRST you must click on the mark of Xmin. Please repeat!"},
     0},
    {"Xmax left of Xmin", false,
     {{500, 700}, {400, 700}},
     {ok(kDialogXmin, "0")},
     {kHintXmax, "Attention: FIRST you must click on the mark of Xmin. Please repeat!"},
     0},
    {"Xmax not greater than Xmin, then corrected", false,
     {{100, 700}, {900, 700}},
     {ok(kDialogXmin, "10"), ok(kDialogXAxis, "10", "10"), ok(kDialogXAxis, "10", "20")},
     {kHintXmax, "Attention: Xmax must be GREATER than Xmin. Please repeat!", kHintYmin},
     2,
     plat::MsgNo,
     [](const quelvo::Quelvo& q) {
         // The refused 10/10 pair leaves nothing behind; only the accepted answer's maximum of 20
         // is kept.
         EXPECT_EQ(q.digitizing.calibration.xMin, 10.0f);
         EXPECT_EQ(q.digitizing.calibration.xMax, 20.0f);
     }},
    {"an unreadable X limit keeps the one that was read", false,
     {{100, 700}, {900, 700}},
     {ok(kDialogXmin, "1"), ok(kDialogXAxis, "1", "x"), ok(kDialogXAxis, "1", "5")},
     {kHintXmax, kWrong, kHintYmin},
     2},
    {"cancel at the X limits drops both X marks", false,
     {{100, 700}, {900, 700}},
     {ok(kDialogXmin, "0"), cancel(kDialogXAxis)},
     {kHintXmax, "Attention: The marks of Xmin and Xmax were erased. Please, redone!"},
     0},
    {"cancel at the Ymin value drops only the Ymin mark", false,
     {{100, 700}, {900, 700}, {100, 650}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), cancel(kDialogYmin)},
     {kHintXmax, kHintYmin},
     2},
    {"Ymax below Ymin drops both Y marks", false,
     {{100, 700}, {900, 700}, {100, 650}, {150, 650}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0")},
     {kHintXmax, kHintYmin, kHintYmax, "Attention: FIRST you must click on the mark of Ymin. Please repeat!"},
     2},
    {"a logarithmic Y axis from zero, then corrected", false,
     {{100, 700}, {900, 700}, {100, 650}, {100, 150}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0"), ok(kDialogYAxis, "0", "100", true),
      ok(kDialogYAxis, "1", "100", true)},
     {kHintXmax, kHintYmin, kHintYmax,
      "Attention: It exists incompatible values with the logarithmic scale. Please repeat!", kHintPoints},
     4,
     plat::MsgNo,
     [](const quelvo::Quelvo& q) {
         // After the log-scale refusal, the second answer with minimum 1 is kept and the log flag
         // stays on.
         EXPECT_TRUE(q.digitizing.calibration.yLog);
         EXPECT_EQ(q.digitizing.calibration.yMin, 1.0f);
     }},
    {"cancel at the Y limits drops both Y marks", false,
     {{100, 700}, {900, 700}, {100, 650}, {100, 150}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0"), cancel(kDialogYAxis)},
     {kHintXmax, kHintYmin, kHintYmax, "Attention: The marks of Ymin and Ymax were erased. Please, redone!"},
     2},
    {"a Ymax that makes the axes parallel is dropped alone", false,
     {{100, 700}, {900, 700}, {100, 650}, {900, 640}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0")},
     {kHintXmax, kHintYmin, kHintYmax,
      "Attention: The X and Y axes are parallel or almost parallel. Please click on the mark of Ymax again!"},
     3},
    {"a Y axis clockwise of the X axis is refused", false,
     {{100, 700}, {300, 200}, {400, 700}, {800, 600}},
     {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0")},
     {kHintXmax, kHintYmin, kHintYmax,
      "Attention: The Y axis must lie to the left of the X axis (turned counter-clockwise). Please click on the "
      "mark of Ymax again!"},
     3},
    {"a click within the dead time is ignored", true, {{500, 400}, {600, 300, false}}, {}, {}, 5},
    {"the first click after loading passes the dead time", false,
     {{100, 700, false}}, {ok(kDialogXmin, "0")}, {kHintXmax}, 1},
    {"a point on the Ymax mark, undone", true,
     {{102, 148}},
     {},
     {"Attention: Very close two points were detected (see the circle), and that it can \ncharacterize a flaw "
      "of the mouse. Do you want undo this action?"},
     3,
     plat::MsgYes},
    {"a point on the previous point, kept", true,
     {{500, 400}, {497, 403}},
     {},
     {"Attention: Very close two points were detected (see the circle), and that it can \ncharacterize a flaw "
      "of the mouse. Do you want undo this action?"},
     6,
     plat::MsgNo},
    {"four pixels away is no bounce", true, {{500, 400}, {504, 400}}, {}, {}, 6},
};

// All rows share one program run. Loading the chart at the start of each row must bring the marks
// back to zero, which the next asserts check.
TEST_F(DigitizingFixture, CaptureChecksAndMessages) {
    auto& q = startProgram();
    // Written once; every row reloads the same 1100 by 800 white chart.
    const std::string chart = writeChart("charts/blank.bmp", 1100, 800);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        loadChart(chart);
        ASSERT_EQ(q.flags.bitmapLoaded, 1);
        ASSERT_EQ(q.digitizing.marks.count, 0);
        if (c.axesFirst) {
            placeAxes(kAxes, {0.0f, 8.0f, 0.0f, 5.0f, false, false});
            ASSERT_EQ(q.digitizing.marks.count, 4);
        }
        messages.clear();
        answers.assign(c.answers.begin(), c.answers.end());
        // Set on every row so that one row's Yes cannot carry into the next.
        questionAnswer = c.question;
        for (const Click& k : c.clicks)
            click(k.x, k.y, k.later);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(q.digitizing.marks.count, c.count);
        EXPECT_TRUE(answers.empty()) << answers.size() << " answers left";
        if (c.more)
            c.more(q);
        // Cleared so that answers left by a failing row cannot feed the next one.
        answers.clear();
    }
}

// After every refusal and cancel the pixel box speaks of the mark that is
// last now, or is cleared when none is left; the chart under a close-points
// circle is whole again.
struct BoxCase {
    // Each row's name matches a kCases row, and here the pixel box is checked after the same
    // clicks.
    const char* name;
    bool axesFirst;
    std::vector<Click> clicks;
    std::vector<Answer> answers;
    plat::MsgResult question;
    int count;
    // Empty when no mark is left. Otherwise this is the box text for the mark that is now last.
    std::string pixelBox;  // empty: the box is cleared
};

TEST_F(DigitizingFixture, ThePixelBoxFollowsEveryRefusal) {
    auto& q = startProgram();
    const std::string chart = writeChart("charts/blank.bmp", 1100, 800);
    // The box text when only Xmin and Xmax survive a refusal on the Y side: mark 2 at (900, 700).
    const std::string xmaxBox = "Xmax (pix):   900   700";
    // Two rows show an undo falling back to the previous mark. The bounce on Xmin leaves no marks
    // and clears the box, and the point on Ymax leaves 3 marks with the box naming Ymin at (100,
    // 650).
    const BoxCase cases[] = {
        {"cancel at the Xmin value", false, {{100, 700}}, {cancel(kDialogXmin)}, plat::MsgNo, 0, ""},
        {"Xmax at the x of Xmin", false, {{100, 700}, {100, 300}}, {ok(kDialogXmin, "0")}, plat::MsgNo, 0, ""},
        {"cancel at the X limits", false, {{100, 700}, {900, 700}},
         {ok(kDialogXmin, "0"), cancel(kDialogXAxis)}, plat::MsgNo, 0, ""},
        {"cancel at the Ymin value", false, {{100, 700}, {900, 700}, {100, 650}},
         {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), cancel(kDialogYmin)}, plat::MsgNo, 2, xmaxBox},
        {"Ymax below Ymin", false, {{100, 700}, {900, 700}, {100, 650}, {150, 650}},
         {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0")}, plat::MsgNo, 2, xmaxBox},
        {"cancel at the Y limits", false, {{100, 700}, {900, 700}, {100, 650}, {100, 150}},
         {ok(kDialogXmin, "0"), ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "0"), cancel(kDialogYAxis)},
         plat::MsgNo, 2, xmaxBox},
        {"a bounce on the Xmin mark, undone", false, {{100, 700}, {101, 701}}, {ok(kDialogXmin, "0")},
         plat::MsgYes, 0, ""},
        {"a point on the Ymax mark, undone", true, {{102, 148}}, {}, plat::MsgYes, 3, "Ymin (pix):   100   650"},
        {"a point on the previous point, kept", true, {{500, 400}, {497, 403}}, {}, plat::MsgNo, 6,
         "P   2 (pix):   497   403"},
    };
    // Every row starts from a reloaded chart with no marks, as in CaptureChecksAndMessages.
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadChart(chart);
        ASSERT_EQ(q.digitizing.marks.count, 0);
        if (c.axesFirst)
            placeAxes(kAxes, {0.0f, 8.0f, 0.0f, 5.0f, false, false});
        answers.assign(c.answers.begin(), c.answers.end());
        questionAnswer = c.question;
        for (const Click& k : c.clicks)
            click(k.x, k.y, k.later);
        EXPECT_TRUE(answers.empty());
        ASSERT_EQ(q.digitizing.marks.count, c.count);
        if (c.pixelBox.empty())
            EXPECT_EQ(notColored(2, 32, 155, 52, q.toolbar.bandColor), 0);
        else
            EXPECT_EQ(pixelBoxMismatches(c.pixelBox), 0);
        // Where a circle was drawn around the last click, only the white
        // chart is left.
        const Click& last = c.clicks.back();
        // Both probes lie 10 pixels from the click, right and above it, where the close-points
        // circle would be drawn.
        EXPECT_EQ(pixel(last.x + 10, last.y), 0xFFFFFFu);
        EXPECT_EQ(pixel(last.x, last.y - 10), 0xFFFFFFu);
        answers.clear();
        messages.clear();
    }
}

// What the value dialogs show when they open and reopen.
TEST_F(DigitizingFixture, AxisDialogsShowTheValuesRead) {
    auto& q = startProgram();
    // The language is set to 1 both in the file and in the settings. The expected dialog and
    // message texts that follow are Portuguese.
    writeFile("idioma", " 1\n");
    q.settings.uiLanguage = 1;
    loadChart(writeChart("charts/blank.bmp", 1100, 800));
    // The four answers: Xmin 10, limits 10/10 refused as not greater, "zz"/30 refused as
    // unreadable, then 10/30 accepted with log on.
    answers = {ok(kDialogXmin, "10"), ok(kDialogXAxis, "10", "10", true), ok(kDialogXAxis, "zz", "30", true),
               ok(kDialogXAxis, "10", "30", true)};
    // Cleared so that seen records only the four dialogs opened by these two clicks.
    seen.clear();
    click(100, 700);
    click(900, 700);
    ASSERT_EQ(seen.size(), 4u);
    // The Xmin dialog opens with an empty value field.
    EXPECT_EQ(seen[0].first, "");
    EXPECT_EQ(seen[0].cancelText, "&Cancelar");
    EXPECT_EQ(seen[0].groupText, "Escala: valor de Xmin");
    // First opening: the minimum typed before, an empty maximum, linear.
    EXPECT_EQ(seen[1].first, "0.100000E+02");
    EXPECT_EQ(seen[1].second, "");
    EXPECT_FALSE(seen[1].log);
    EXPECT_EQ(seen[1].groupText, "Escala: valores limites");
    // After "not greater": both values read, and the scale as chosen.
    EXPECT_EQ(seen[2].first, "0.100000E+02");
    EXPECT_EQ(seen[2].second, "0.100000E+02");
    EXPECT_TRUE(seen[2].log);
    // After an unreadable minimum: only the maximum is shown again.
    EXPECT_EQ(seen[3].first, "");
    EXPECT_EQ(seen[3].second, "0.300000E+02");
    // The final message is the Ymin hint, so the X axis was accepted.
    EXPECT_EQ(messages.back(),
              "Atenção: Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
              "Coloque o cursor sobre a marca de Ymin e clique o mouse!");
    // The last answer's log choice and maximum are the ones kept.
    EXPECT_TRUE(q.digitizing.calibration.xLog);
    EXPECT_EQ(q.digitizing.calibration.xMax, 30.0f);
}

TEST_F(DigitizingFixture, OnlyAPlainLeftClickPlacesAMark) {
    auto& q = startProgram();
    loadChart(writeChart("charts/blank.bmp", 1100, 800));
    messages.clear();
    // The clock is pushed past the dead time before each press, so only the button and keys decide
    // whether a mark is placed.
    clockNow += 1.0;
    // A left press that carries both button flags places nothing.
    quelvo::MOUSE(q, plat::MouseLeftDown, plat::KeyLeft | plat::KeyRight, 500, 400);
    // A move with no button held places nothing.
    quelvo::MOUSE(q, plat::MouseMove, 0, 500, 400);
    // Shift or Ctrl held while the left button goes down in the window.
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        clockNow += 1.0;
        QTest::mousePress(view(), Qt::LeftButton, modifiers, QPoint(450, 400));
        QTest::mouseRelease(view(), Qt::LeftButton, modifiers, QPoint(450, 400));
    }
    // A plain right click places no mark; its pop-up is checked below.
    QTest::mousePress(view(), Qt::RightButton, {}, QPoint(500, 400));
    QTest::mouseRelease(view(), Qt::RightButton, {}, QPoint(500, 400));
    EXPECT_EQ(q.digitizing.marks.count, 0);
    EXPECT_TRUE(messages.empty());
    // The right click opened the pop-up menu; the left click that closes it
    // (outside its rows) places no mark either.
    EXPECT_TRUE(q.flags.popupOpen);
    click(900, 700);
    EXPECT_FALSE(q.flags.popupOpen);
    EXPECT_EQ(q.digitizing.marks.count, 0);
    // A move with the left button held counts as a click.
    answers = {ok(kDialogXmin, "0")};
    clockNow += 1.0;
    // The clock was moved on first, so only the held button makes this move act like a click and
    // take the Xmin answer.
    quelvo::MOUSE(q, plat::MouseMove, plat::KeyLeft, 300, 600);
    EXPECT_EQ(q.digitizing.marks.count, 1);
}

TEST_F(DigitizingFixture, TheTableHoldsAtMost1500Points) {
    auto& q = startProgram();
    loadChart(writeChart("charts/blank.bmp", 1100, 800));
    placeAxes(kAxes, {0.0f, 8.0f, 0.0f, 5.0f, false, false});
    auto& m = q.digitizing.marks;
    // 1499 points placed on a grid, then the last one by a click.
    for (int k = 5; k < quelvo::kMarkCapacity; ++k) {
        // This fills marks 5 to 1499 on a grid 40 wide, 20 pixels across and 15 down. For example,
        // k = 1499 gives (530, 655).
        m.x[k] = 150 + (k % 40) * 20;
        m.y[k] = 100 + (k / 40) * 15;
    }
    // One short of capacity, so the click below becomes the 1500th mark.
    m.count = quelvo::kMarkCapacity - 1;
    click(1100, 880);
    ASSERT_EQ(m.count, quelvo::kMarkCapacity);
    messages.clear();
    click(1000, 850);
    click(1000, 800);
    // Each click past capacity is refused with its own message.
    EXPECT_EQ(messages, (std::vector<std::string>{"Attention: Maximum: 1500 points", "Attention: Maximum: 1500 points"}));
    EXPECT_EQ(m.count, quelvo::kMarkCapacity);
    // Marks are numbered from 1, so this index is the last mark. It still holds the first click's
    // x, which shows the refused clicks overwrote nothing.
    EXPECT_EQ(m.x[quelvo::kMarkCapacity], 1100);
}

// Marks leave dots and the boxes say where the last one lies and what it is
// worth; the scale box comes with the fourth mark.
TEST_F(DigitizingFixture, DotsAndBoxesFollowTheMarks) {
    auto& q = startProgram();
    loadChart(writeChart("charts/blank.bmp", 1100, 800));
    // Every dot is expected in the mark colour from the settings.
    const plat::Rgb dotColor = q.settings.markColor;
    answers = {ok(kDialogXmin, "0")};
    click(100, 700);
    EXPECT_TRUE(dotAt(100, 700, dotColor));
    EXPECT_EQ(pixelBoxMismatches("Xmin (pix):   100   700"), 0);
    // The scale box area is still plain grey while only Xmin is set.
    EXPECT_EQ(notColored(595, 32, 751, 52, 0xB0B0B0), 0);  // no scale box yet
    // X is linear 0..8 and Y is logarithmic 1..100, so the point below can be checked on a log
    // scale.
    answers = {ok(kDialogXAxis, "0", "8"), ok(kDialogYmin, "1"), ok(kDialogYAxis, "1", "100", true)};
    click(900, 700);
    click(100, 650);
    click(100, 150);
    EXPECT_EQ(pixelBoxMismatches("Ymax (pix):   100   150"), 0);
    // A horizontal X axis and a vertical Y axis give 0 and 90 degrees.
    EXPECT_EQ(angleBoxMismatches("H-X: 0.0 \u00B0    X-Y: 90. \u00B0"), 0);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Log"), 0);
    // The value box area stays plain until the first data point.
    EXPECT_EQ(notColored(2, 5, 155, 25, 0xC0C0C0), 0);  // no value box yet
    click(500, 400);
    auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 5);
    // x: 400 of 800 pixels of 0..8; y: 250 of 500 pixels of two decades.
    EXPECT_NEAR(m.pointX[5], 4.0f, 1e-5);
    EXPECT_NEAR(m.pointY[5], 10.0f, 1e-4);
    EXPECT_EQ(pixelBoxMismatches("P   1 (pix):   500   400"), 0);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[5], m.pointY[5])), 0);
    // Axis marks leave dots like data points, so all five are checked.
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(dotAt(m.x[k], m.y[k], dotColor)) << k;
    // Frame lines of the work area.
    EXPECT_EQ(notColored(1180, 65, 1180, 890, 0x000000), 0);
    EXPECT_EQ(notColored(0, 890, 1180, 890, 0x000000), 0);
}

}  // namespace
