/*
 * Checks and applies one-pixel moves of the last mark, the one at index count, and builds the
 * adjustment dialog's texts; checkMove tries the move on a copy with applyMove, so the caller's
 * table changes only through its own applyMove call.
 */
#include "digitizer/core/adjustment.h"

#include "digitizer/core/axis_checks.h"
#include "digitizer/core/texts.h"

namespace quelvo {

namespace {

struct Step {
    int dx, dy;
};

Step stepOf(Move move) {
    switch (move) {
    case Move::Right: return {1, 0};
    case Move::Left: return {-1, 0};
    case Move::Up: return {0, -1};
    case Move::Down: return {0, 1};
    }
    // A value outside the four moves gives no step.
    return {0, 0};
}

bool atWorkAreaEnd(int x, int y, Move move) {
    switch (move) {
    case Move::Right: return x >= 1180;
    case Move::Left: return x <= 1;
    case Move::Up: return y <= 65;
    case Move::Down: return y >= 890;
    }
    // Any other value counts as the frame's end, so it is refused.
    return true;
}

}  // namespace

std::optional<MoveRefusal> checkMove(const MarkTable& marks, Move move) {
    const int n = marks.count;
    // A count outside 1..kMarkCapacity has no last mark to index, so it is refused as a frame end.
    if (n < 1 || n > kMarkCapacity)
        return MoveRefusal::WorkAreaEnd;
    if (atWorkAreaEnd(marks.x[n], marks.y[n], move))
        return MoveRefusal::WorkAreaEnd;
    // Axis order is checked on the moved copy: Xmax at x 200 moving left with Xmin at 199 gives
    // 199 <= 199 and is refused.
    MarkTable moved = marks;
    applyMove(moved, move);
    if (n == kXmaxMark && moved.x[kXmaxMark] <= moved.x[kXminMark])
        return MoveRefusal::XmaxOntoXmin;
    if (n == kYmaxMark) {
        if (moved.y[kYmaxMark] >= moved.y[kYminMark])
            return MoveRefusal::YmaxOntoYmin;
        if (const auto shape = checkAxesShape(moved))
            return *shape == AxisMessage::YAxisClockwise ? MoveRefusal::YAxisClockwise : MoveRefusal::AxesParallel;
    }
    return std::nullopt;
}

void applyMove(MarkTable& marks, Move move) {
    const Step s = stepOf(move);
    marks.x[marks.count] += s.dx;
    marks.y[marks.count] += s.dy;
}

std::string_view moveRefusalText(MoveRefusal refusal, int language) {
    switch (refusal) {
    case MoveRefusal::WorkAreaEnd: return text(Msg::WorkAreaEnd, language);
    case MoveRefusal::XmaxOntoXmin: return text(Msg::XmaxOntoXmin, language);
    case MoveRefusal::YmaxOntoYmin: return text(Msg::YmaxOntoYmin, language);
    case MoveRefusal::AxesParallel: return text(Msg::AxesWouldBeParallel, language);
    case MoveRefusal::YAxisClockwise: return text(Msg::YAxisWouldTurnClockwise, language);
    }
    return {};
}

std::string adjustmentTitle(int markCount, int language) {
    static const char* const kAxisNames[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    const std::string head = text(Msg::MoveMarkOn, language);
    // Past the four axis marks the point is numbered from 1: count 5 gives "P 1".
    if (markCount >= 1 && markCount <= kAxisMarks)
        return head + kAxisNames[markCount - 1];
    return head + "P " + std::to_string(markCount - kAxisMarks);
}

}  // namespace quelvo
