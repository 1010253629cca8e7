#include "digitizer/core/adjustment.h"

#include <gtest/gtest.h>

namespace {

using quelvo::MarkTable;
using quelvo::Move;
using quelvo::MoveRefusal;

MarkTable marks(std::initializer_list<std::pair<int, int>> xy) {
    MarkTable m;
    for (const auto& [x, y] : xy) {
        ++m.count;
        m.x[m.count] = x;
        m.y[m.count] = y;
    }
    return m;
}

const std::pair<int, int> kXmin{100, 800}, kXmax{600, 800}, kYmin{100, 800};

TEST(Adjustment, LimitsOfTheLastMark) {
    struct Case {
        const char* name;
        MarkTable m;
        Move move;
        std::optional<MoveRefusal> refusal;
    };
    const Case cases[] = {
        {"right up to the frame line", marks({{1179, 500}}), Move::Right, std::nullopt},
        {"right past the frame line", marks({{1180, 500}}), Move::Right, MoveRefusal::WorkAreaEnd},
        {"left to x 1", marks({{2, 500}}), Move::Left, std::nullopt},
        {"left past x 1", marks({{1, 500}}), Move::Left, MoveRefusal::WorkAreaEnd},
        {"up to the top line", marks({{400, 66}}), Move::Up, std::nullopt},
        {"up past the top line", marks({{400, 65}}), Move::Up, MoveRefusal::WorkAreaEnd},
        {"down to the bottom line", marks({{400, 889}}), Move::Down, std::nullopt},
        {"down past the bottom line", marks({{400, 890}}), Move::Down, MoveRefusal::WorkAreaEnd},
        // Only the last mark counts: an earlier mark at the edge is no limit.
        {"an earlier point at the edge", marks({kXmin, kXmax, kYmin, {100, 300}, {1180, 500}, {1100, 500}}),
         Move::Right, std::nullopt},
        {"Xmax one pixel right of Xmin", marks({kXmin, {101, 800}}), Move::Left, MoveRefusal::XmaxOntoXmin},
        {"Xmax two pixels right of Xmin", marks({kXmin, {102, 800}}), Move::Left, std::nullopt},
        {"Xmax next to Xmin moves away", marks({kXmin, {101, 800}}), Move::Right, std::nullopt},
        {"Xmax up and down", marks({kXmin, {101, 800}}), Move::Up, std::nullopt},
        {"Ymin has no partner yet", marks({kXmin, kXmax, {100, 300}}), Move::Down, std::nullopt},
        {"Ymax one pixel above Ymin", marks({kXmin, kXmax, kYmin, {100, 799}}), Move::Down,
         MoveRefusal::YmaxOntoYmin},
        {"Ymax two pixels above Ymin", marks({kXmin, kXmax, kYmin, {100, 798}}), Move::Down, std::nullopt},
        // Ymax 10 pixels above Ymin: 114 pixels to the right is an angle of
        // 5.01 degrees, 115 is 4.97, nearly parallel to the X axis.
        {"Ymax low, turning parallel", marks({kXmin, kXmax, kYmin, {214, 790}}), Move::Right,
         MoveRefusal::AxesParallel},
        {"Ymax low, still apart", marks({kXmin, kXmax, kYmin, {213, 790}}), Move::Right, std::nullopt},
        {"Ymax left of the Y axis turned clockwise", marks({kXmin, kXmax, kYmin, {100, 800 - 1}}), Move::Up,
         std::nullopt},
        {"a data point has no partner", marks({kXmin, kXmax, kYmin, {100, 300}, {101, 301}}), Move::Left,
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quelvo::checkMove(c.m, c.move), c.refusal) << c.name;
}

TEST(Adjustment, YmaxMayNotTurnTheAxesParallelOrClockwise) {
    // Ymax low and far to the right: each step right brings the Y axis
    // nearer the X axis, until the angle drops under 5 degrees.
    MarkTable m = marks({kXmin, kXmax, kYmin, {150, 790}});
    int steps = 0;
    while (!quelvo::checkMove(m, Move::Right)) {
        quelvo::applyMove(m, Move::Right);
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_EQ(quelvo::checkMove(m, Move::Right), MoveRefusal::AxesParallel);
    // atan(10 / 114) is 5.01 degrees; one more pixel gives 4.97.
    EXPECT_EQ(m.x[4], 100 + 114);
    // With the X axis tilted up by 45 degrees, a Y axis pointing up and to
    // the right lies clockwise of it: no move is allowed from there.
    MarkTable tilted = marks({kXmin, {600, 300}, kYmin, {500, 750}});
    EXPECT_EQ(quelvo::checkMove(tilted, Move::Right), MoveRefusal::YAxisClockwise);
}

TEST(Adjustment, MovesOnePixelInScreenDirections) {
    const struct {
        Move move;
        int x, y;
    } cases[] = {{Move::Right, 401, 500}, {Move::Left, 399, 500}, {Move::Up, 400, 499}, {Move::Down, 400, 501}};
    for (const auto& c : cases) {
        MarkTable m = marks({{10, 10}, {400, 500}});
        quelvo::applyMove(m, c.move);
        EXPECT_EQ(m.x[2], c.x);
        EXPECT_EQ(m.y[2], c.y);
        EXPECT_EQ(m.x[1], 10);
    }
}

TEST(Adjustment, DialogTitles) {
    EXPECT_EQ(quelvo::adjustmentTitle(1, 2), "Move mark on Xmin");
    EXPECT_EQ(quelvo::adjustmentTitle(4, 2), "Move mark on Ymax");
    EXPECT_EQ(quelvo::adjustmentTitle(3, 1), "Mover marca de Ymin");
    EXPECT_EQ(quelvo::adjustmentTitle(7, 2), "Move mark on P 3");
    EXPECT_EQ(quelvo::adjustmentTitle(1504, 1), "Mover marca de P 1500");
    EXPECT_EQ(quelvo::moveRefusalText(MoveRefusal::WorkAreaEnd, 1), "Fim da região de trabalho!");
    EXPECT_EQ(quelvo::moveRefusalText(MoveRefusal::WorkAreaEnd, 2), "End of the work area!");
}

}  // namespace
