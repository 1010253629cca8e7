#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QPrintDialog>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <new>
#include <thread>
#include <stdexcept>
#include <system_error>

#include "tests/tramora/fixture.h"
#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "grid/frame/open_flow.h"
#include "grid/frame/view_math.h"
#include "grid/frame/view_requests.h"

namespace {

namespace fs = std::filesystem;
using tramora_test::TramoraFixture;

// Which request routine the poll ran, and the item states it left.
class Poll : public TramoraFixture {
protected:
    tramora::Tramora& startWithRecorders() {
        auto& t = start();
        auto record = [this](const char* name, tramora::RequestEnd end) {
            return [this, name, end](tramora::Tramora&) {
                ran.push_back(name);
                return end;
            };
        };
        // The data-set and sweep routines end with a grid on the window;
        // the others go straight back to the poll.
        t.requests.openDataSet = [this](tramora::Tramora& t) {
            ran.push_back("open");
            rectangularGrid(t, 4, 5, 1.0, 1.0);
            return tramora::RequestEnd::GridShown;
        };
        t.requests.sweepBlock = record("sweep", tramora::RequestEnd::GridShown);
        t.requests.print = record("print", tramora::RequestEnd::BackToPoll);
        t.requests.legend = record("legend", tramora::RequestEnd::BackToPoll);
        t.requests.zoom = record("zoom", tramora::RequestEnd::BackToPoll);
        t.requests.digitizeContour = [this](tramora::Tramora&) {
            ran.push_back("digitize");
            return contourWritten ? tramora::RequestEnd::GridShown : tramora::RequestEnd::BackToPoll;
        };
        return t;
    }
    bool enabled(int menu, int item) { return platform().menuItemEnabled(menu, item); }

    std::vector<std::string> ran;
    bool contourWritten = false;
};

// File, Open chosen at the last moment of the start-up, after the welcome
// screen and before the main-loop head: the request is kept for the poll
// (not taken for one that has ended), and the poll opens the data set.
TEST_F(Poll, AnOpenChosenDuringTheStartUpWaitsForThePoll) {
    auto& t = startWithRecorders();
    tramora::ABRE_DADOS(t, tramora::kNoRequest);
    platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
    ASSERT_EQ(posted(), std::vector<int>{tramora::kOpenData});
    tramora::MAIN_LOOP_HEAD(t, tramora::kNoRequest, false);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kOpenData});
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_FALSE(enabled(tramora::kFileMenu, 0));  // as File, Open left it
    tramora::POLL_PASS(t);
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(enabled(tramora::kFileMenu, 0));
}

// File, Open chosen once at any pause of the start-up, the welcome screen's
// included: the start-up keeps it and the first pass of the poll opens the
// file-kind dialog.
TEST_F(Poll, AnOpenChosenAtAnyPauseOfTheStartUpOpensItsDialog) {
    // The pauses of a start-up, counted once.
    int pauses = 0;
    {
        auto& t = make();
        t.pauses = true;
        platform().onSleep = [&pauses](int) { ++pauses; };
        tramora::INITIALSETTINGS(t);
        tramora::GERA(t, false);
    }
    ASSERT_GE(pauses, 5);
    for (int at = 1; at <= pauses; ++at) {
        fs::current_path(dir());
        const fs::path folder = dir() / ("pause" + std::to_string(at));
        fs::create_directories(folder);
        fs::copy(dir() / "TB", folder / "TB", fs::copy_options::recursive);
        fs::current_path(folder);
        resetPlatform();
        auto& t = make();
        t.pauses = true;
        int seen = 0;
        platform().onSleep = [&](int) {
            if (++seen == at)
                platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
        };
        std::vector<int> dialogs;
        platform().script.dialog = [&dialogs](plat::Dialog& d) {
            dialogs.push_back(d.tpl().id);
            d.press(2);
        };
        tramora::INITIALSETTINGS(t);
        tramora::GERA(t, false);
        platform().onSleep = nullptr;
        EXPECT_EQ(posted(), std::vector<int>{tramora::kOpenData}) << "pause " << at;
        tramora::POLL_PASS(t);
        EXPECT_EQ(dialogs, std::vector<int>{101}) << "pause " << at;
        EXPECT_TRUE(enabled(tramora::kFileMenu, tramora::kOpenItem)) << "pause " << at;
    }
}

// Every code reaches its own routine, and nothing else: each case starts
// from recorders that only note their name.
TEST_F(Poll, EachCodeRunsItsRoutine) {
    struct Case {
        int code;
        const char* routine;
    };
    const Case cases[] = {{1, "open"}, {2, "sweep"}, {4, "print"}, {5, "legend"}, {6, "digitize"}, {7, "zoom"}};
    auto& t = startWithRecorders();
    for (const Case& c : cases) {
        ran.clear();
        t.post(c.code);
        tramora::POLL_PASS(t);
        EXPECT_EQ(ran, std::vector<std::string>{c.routine}) << c.code;
        EXPECT_TRUE(posted().empty()) << c.code;
    }
    // An unknown code matches nothing; the request after it still runs.
    ran.clear();
    t.post(9);
    t.post(tramora::kLegend);
    tramora::POLL_PASS(t);
    EXPECT_TRUE(ran.empty());
    tramora::POLL_PASS(t);
    EXPECT_EQ(ran, std::vector<std::string>{"legend"});
}

// Requests posted one after the other before the poll all run, in the order
// they were posted; the command of one runs on the poll's thread before its
// routine, with the data it carries.
TEST_F(Poll, RequestsPostedBeforeThePollRunInOrder) {
    auto& t = startWithRecorders();
    t.post(tramora::kPrint);
    t.post(tramora::kLegend, [this](tramora::Tramora&) {
        ran.push_back("legend command");
        return int(tramora::kLegend);
    });
    t.post(tramora::kZoom);
    EXPECT_EQ(pollAll(), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"print", "legend command", "legend", "zoom"}));
}

TEST_F(Poll, IdleStatesAfterStartUp) {
    startWithRecorders();
    EXPECT_TRUE(enabled(1, 0));
    EXPECT_TRUE(enabled(1, 1));
    EXPECT_TRUE(enabled(1, 3));
    EXPECT_TRUE(enabled(1, 5));
    for (int item = 1; item <= 17; item += 2)
        EXPECT_FALSE(enabled(2, item)) << item;
    EXPECT_TRUE(enabled(3, 0));
    EXPECT_FALSE(enabled(3, 1));
    EXPECT_TRUE(enabled(3, 3));
    EXPECT_TRUE(enabled(3, 4));
    for (int item = 1; item <= 9; item += 2)
        EXPECT_TRUE(enabled(4, item)) << item;
}

// The open request through the menu: SUBR1 greys menus 1 to 3, the poll
// runs the open flow, and the main-loop head sets the grid-shown states.
TEST_F(Poll, OpenedGridSetsTheGridStatesWithRecuperateStillGrey) {
    auto& t = startWithRecorders();
    platform().triggerMenuItem(1, 3);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kOpenData});
    for (int m = 1; m <= 3; ++m)
        EXPECT_FALSE(enabled(m, 0)) << m;
    EXPECT_TRUE(enabled(4, 0));

    tramora::POLL_PASS(t);
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
    EXPECT_EQ(t.welcomeShown, 0);
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_FALSE(enabled(1, 1));
    EXPECT_FALSE(enabled(1, 3));
    EXPECT_TRUE(enabled(1, 5));
    for (int item : {1, 3, 7, 9, 11, 13, 15, 17})
        EXPECT_TRUE(enabled(2, item)) << item;
    EXPECT_FALSE(enabled(2, 5));
    EXPECT_TRUE(enabled(3, 1));

    // A further sweep block enables Recuperate grid.
    t.post(tramora::kSweepBlock);
    tramora::POLL_PASS(t);
    EXPECT_TRUE(enabled(2, 5));
}

TEST_F(Poll, RefineStaysGreyWhenNeitherDirectionCanBeRefined) {
    struct Case {
        int nEta, nQsi;
        bool refine;
    };
    auto& t = startWithRecorders();
    for (const Case c : {Case{251, 251, false}, Case{250, 251, true}, Case{251, 250, true}, Case{3, 3, true},
                         Case{500, 500, false}}) {
        // Back to the welcome screen, which greys the item, then a new grid.
        tramora::SUBR2(t);
        pollAll();
        ASSERT_FALSE(enabled(2, 15));
        t.requests.openDataSet = [c](tramora::Tramora& t) {
            rectangularGrid(t, c.nEta, c.nQsi, 1.0, 1.0);
            return tramora::RequestEnd::GridShown;
        };
        t.post(tramora::kOpenData);
        tramora::POLL_PASS(t);
        EXPECT_EQ(enabled(2, 15), c.refine) << c.nEta << " x " << c.nQsi;
        EXPECT_TRUE(enabled(2, 17));
    }
}

TEST_F(Poll, CancelledOpenFlowKeepsTheIdleStates) {
    auto& t = startWithRecorders();
    t.requests.openDataSet = [](tramora::Tramora&) { return tramora::RequestEnd::Idle; };  // cancelled
    platform().triggerMenuItem(1, 3);
    tramora::POLL_PASS(t);
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_TRUE(enabled(1, 1));
    EXPECT_TRUE(enabled(1, 3));
    EXPECT_FALSE(enabled(2, 1));
    EXPECT_FALSE(enabled(3, 1));
    EXPECT_EQ(t.welcomeShown, 1);
}

TEST_F(Poll, RedrawPrintLegendAndZoomLeaveTheItemStates) {
    auto& t = startWithRecorders();
    t.post(tramora::kOpenData);
    tramora::POLL_PASS(t);
    // Grey a few items by hand: the requests must not touch them.
    platform().setMenuItemEnabled(2, 3, false);
    platform().setMenuItemEnabled(1, 5, false);
    for (int code : {3, 4, 5, 7}) {
        t.post(code);
        tramora::POLL_PASS(t);
        EXPECT_FALSE(enabled(2, 3)) << code;
        EXPECT_FALSE(enabled(1, 5)) << code;
        EXPECT_TRUE(enabled(2, 1)) << code;
    }
}

TEST_F(Poll, ContourHandOffEndsInTheHeadOnlyWhenAContourWasWritten) {
    auto& t = startWithRecorders();
    platform().triggerMenuItem(1, 1);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kDigitizeContour});
    for (int m = 1; m <= 4; ++m)
        EXPECT_FALSE(enabled(m, 0)) << m;
    // Ended early: the idle states stay.
    t.requests.digitizeContour = [](tramora::Tramora& t) {
        tramora::setMenusEnabled(t, 1, 4, true);
        return tramora::RequestEnd::BackToPoll;
    };
    tramora::POLL_PASS(t);
    EXPECT_TRUE(enabled(1, 1));
    EXPECT_FALSE(enabled(2, 1));

    // Written and gridded: the head sets the grid states.
    t.requests.digitizeContour = [](tramora::Tramora& t) {
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        return tramora::RequestEnd::GridShown;
    };
    t.post(tramora::kDigitizeContour);
    tramora::POLL_PASS(t);
    EXPECT_FALSE(enabled(1, 1));
    EXPECT_TRUE(enabled(2, 1));
}

TEST_F(Poll, CancelledHandOffLeavesTheProgramIdleAndUsable) {
    auto& t = start();
    int dialogs = 0;
    platform().script.dialog = [&dialogs](plat::Dialog& d) {
        ++dialogs;
        d.press(2);
    };
    platform().triggerMenuItem(1, 1);
    tramora::POLL_PASS(t);
    EXPECT_EQ(dialogs, 1);
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
}

// A request that fails unexpectedly: how it fails, and in which language.
struct Failure {
    const char* name;
    int language;
    std::function<void()> raise;
    std::string what;  // the failure's own description
};

const std::system_error kFileFailure(ENOSPC, std::generic_category(), "grid.txt");

const Failure kFailures[] = {
    {"OutOfMemoryEnglish", 2, [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
    {"OutOfMemoryPortuguese", 1, [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
    {"RuntimeErrorEnglish", 2, [] { throw std::runtime_error("no sweep"); }, "no sweep"},
    {"FileErrorPortuguese", 1, [] { throw kFileFailure; }, kFileFailure.what()},
    {"NotAnExceptionEnglish", 2, [] { throw 42; }, "unknown error"},
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

std::string failureMessage(const Failure& f) {
    return f.language == 1 ? "Erro: O comando falhou: " + f.what : "Error: The command failed: " + f.what;
}

// A start-up in a language, and a grid opened and shown.
class GridShown : public Poll {
protected:
    tramora::Tramora& startInLanguage(int language) {
        writeFile("idioma", std::to_string(language) + "\n");
        return startWithRecorders();
    }
    // A 4 x 5 grid drawn in its view.
    static void drawnGrid(tramora::Tramora& t) {
        rectangularGrid(t, 4, 5, 1.0, 0.5);
        t.view.plotOriginX = 200;
        t.view.plotOriginY = 470;
        tramora::computeExtents(t.grid(), t.view);
        tramora::computeScales(t.view);
        tramora::REDRAW_REQUEST(t);
    }
    // The grid opened through File, Open: the grid-shown states.
    void openGrid(tramora::Tramora& t) {
        t.requests.openDataSet = [](tramora::Tramora& t) {
            drawnGrid(t);
            return tramora::RequestEnd::GridShown;
        };
        platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
        tramora::POLL_PASS(t);
        ASSERT_EQ(t.welcomeShown, 0);
    }
    static std::vector<double> nodes(const tramora::Tramora& t) {
        std::vector<double> out;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 5; ++j) {
                out.push_back(t.grid().x(i, j));
                out.push_back(t.grid().y(i, j));
            }
        return out;
    }
    void expectGridShownStates(bool enlarged) {
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(enabled(m, 0), !enlarged || m == 1 || m == 4) << m;
        EXPECT_FALSE(enabled(1, 1));
        EXPECT_FALSE(enabled(1, 3));
        EXPECT_TRUE(enabled(1, 5));
        for (int item : {1, 3, 7, 9, 11, 13, 15, 17})
            EXPECT_TRUE(enabled(2, item)) << item;
        EXPECT_FALSE(enabled(2, 5));  // as the open left it
        EXPECT_TRUE(enabled(3, 1));
    }
};

// The program survives a request that fails: the failure is named in the
// user's language, the menus come back for what the window shows, and the
// next request runs.
class FailedRequest : public GridShown, public ::testing::WithParamInterface<Failure> {};

// With a grid shown, the print request fails in the printer, after it has
// greyed every menu and drawn the enlarged picture in the enlarged window:
// the grid stays, drawn again in its normal view, and the next print runs.
TEST_P(FailedRequest, WithAGridShownTheGridStaysAndTheNextRequestRuns) {
    const Failure& f = GetParam();
    auto& t = startInLanguage(f.language);
    openGrid(t);
    t.requests.print = tramora::PRINT_REQUEST;
    const std::vector<double> before = nodes(t);
    const tramora::ViewState view = t.view;
    const QImage picture = snapshot();
    const int width = platform().windowConfig().width;

    platform().failPrint = f.raise;
    platform().triggerMenuItem(tramora::kActionsMenu, tramora::kPrintItem);
    tramora::POLL_PASS(t);

    EXPECT_EQ(messages, std::vector<std::string>{failureMessage(f)});
    EXPECT_EQ(messageTypes, std::vector<plat::MsgType>{plat::MsgType::Warning});
    expectGridShownStates(false);
    EXPECT_EQ(t.welcomeShown, 0);
    EXPECT_EQ(t.grid().nEta, 4);
    EXPECT_EQ(t.grid().nQsi, 5);
    EXPECT_EQ(nodes(t), before);
    EXPECT_EQ(t.view.scaleX, view.scaleX);
    EXPECT_EQ(t.view.scaleY, view.scaleY);
    EXPECT_EQ(t.view.pictureTitle, view.pictureTitle);
    EXPECT_EQ(platform().windowConfig().width, width);
    EXPECT_EQ(snapshot(), picture);

    platform().failPrint = nullptr;
    platform().triggerMenuItem(tramora::kActionsMenu, tramora::kPrintItem);
    tramora::POLL_PASS(t);
    EXPECT_EQ(platform().printed.size(), 1u);
    EXPECT_EQ(snapshot(), picture);
}

// From the welcome screen, File, Open failing after its first picture: the
// welcome screen again with its idle states, and File, Open runs again.
TEST_P(FailedRequest, FromTheWelcomeScreenTheWelcomeScreenComesBack) {
    const Failure& f = GetParam();
    auto& t = startInLanguage(f.language);
    t.requests.openDataSet = [&f](tramora::Tramora& t) -> tramora::RequestEnd {
        drawnGrid(t);
        f.raise();
        return tramora::RequestEnd::GridShown;
    };
    const QImage welcome = snapshot();
    platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
    tramora::POLL_PASS(t);

    EXPECT_EQ(messages, std::vector<std::string>{failureMessage(f)});
    EXPECT_EQ(snapshot(), welcome);
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_EQ(t.grid().x(1, 5), 0.0);
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_TRUE(enabled(1, 1));
    EXPECT_TRUE(enabled(1, 3));
    for (int item = 1; item <= 17; item += 2)
        EXPECT_FALSE(enabled(2, item)) << item;
    EXPECT_FALSE(enabled(3, 1));

    t.requests.openDataSet = [this](tramora::Tramora&) {
        ran.push_back("open");
        return tramora::RequestEnd::Idle;
    };
    platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
    tramora::POLL_PASS(t);
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
}

// While the enlarged view is up, Actions and Preferences stay grey after a
// failed request, as the zoom left them.
TEST_P(FailedRequest, WithTheEnlargedViewActionsAndPreferencesStayGrey) {
    const Failure& f = GetParam();
    auto& t = startInLanguage(f.language);
    openGrid(t);
    t.requests.zoom = tramora::ZOOM_REQUEST;
    platform().triggerMenuItem(tramora::kActionsMenu, tramora::kZoomItem);
    tramora::POLL_PASS(t);
    ASSERT_TRUE(t.enlarged.shown);
    const QImage enlargedPicture = snapshot();
    t.post(tramora::kNoRequest, [&f](tramora::Tramora&) -> int {
        f.raise();
        return tramora::kNoRequest;
    });
    tramora::POLL_PASS(t);
    EXPECT_EQ(messages, std::vector<std::string>{failureMessage(f)});
    expectGridShownStates(true);
    EXPECT_EQ(snapshot(), enlargedPicture);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedRequest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

// The program's end is no failure: it passes through the poll, nothing shown.
TEST_F(Poll, TheProgramsEndPassesThroughThePoll) {
    auto& t = startWithRecorders();
    t.post(tramora::kNoRequest, [](tramora::Tramora&) -> int { throw plat::ProgramAborted(); });
    EXPECT_THROW(tramora::POLL_PASS(t), plat::ProgramAborted);
    EXPECT_TRUE(messages.empty());
}

// A failure box that cannot be shown: the window is given back without it.
// The program's end while the box is up passes on.
TEST_F(Poll, AFailureBoxThatCannotBeShownStillGivesTheWindowBack) {
    auto& t = startWithRecorders();
    t.requests.openDataSet = [](tramora::Tramora& t) -> tramora::RequestEnd {
        rectangularGrid(t, 4, 5, 1.0, 1.0);
        throw std::runtime_error("no data set");
    };
    int boxes = 0;
    platform().script.messageBox = [&boxes](const std::string&, const std::string&, plat::MsgType) -> int {
        ++boxes;
        throw std::bad_alloc();
    };
    platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
    EXPECT_NO_THROW(tramora::POLL_PASS(t));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_EQ(t.grid().x(1, 5), 0.0);
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_TRUE(enabled(tramora::kFileMenu, tramora::kOpenItem));

    platform().script.messageBox = [](const std::string&, const std::string&, plat::MsgType) -> int {
        throw plat::ProgramAborted();
    };
    platform().triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
    EXPECT_THROW(tramora::POLL_PASS(t), plat::ProgramAborted);
}

// The print request on the program thread: the menus stay grey while the
// print dialog is up, and come back once it has been answered.
TEST_F(GridShown, TheMenusStayGreyWhileThePrintDialogIsUp) {
    auto& t = startInLanguage(2);
    openGrid(t);
    t.requests.print = tramora::PRINT_REQUEST;
    platform().triggerMenuItem(tramora::kActionsMenu, tramora::kPrintItem);

    // Menus enabled by the request, and whether it waits inside the print.
    std::atomic<int> enabledMenus{0};
    std::atomic<bool> waitsInPrint{false};
    platform().onMenuEnabled = [&](int, int item, bool enabled) { enabledMenus += item == 0 && enabled; };
    platform().onHandOverWait = [&] { waitsInPrint = waitsInPrint || platform().printing; };
    std::atomic<bool> done{false};
    int enabledWhileUp = -1;
    QEventLoop loop;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The dialog is answered once the request either waits for it or
        // has gone on to enable the menus.
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog && (waitsInPrint || enabledMenus > 0)) {
            enabledWhileUp = enabledMenus;
            dialog->reject();
        }
        if (done && enabledWhileUp >= 0)
            loop.quit();
    });
    answer.start();
    std::thread program([&] {
        tramora::POLL_PASS(t);
        done = true;
    });
    loop.exec();
    program.join();
    platform().onHandOverWait = nullptr;
    platform().onMenuEnabled = nullptr;

    EXPECT_EQ(enabledWhileUp, 0);
    EXPECT_EQ(enabledMenus, 4);
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_EQ(platform().printed.size(), 1u);
}

}  // namespace
