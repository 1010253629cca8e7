#include "digitizer/core/adjustment.h"

#include "digitizer/core/axis_checks.h"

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
    return {0, 0};
}

bool atWorkAreaEnd(int x, int y, Move move) {
    switch (move) {
    case Move::Right: return x >= 1180;
    case Move::Left: return x <= 1;
    case Move::Up: return y <= 65;
    case Move::Down: return y >= 890;
    }
    return true;
}

}  // namespace

std::optional<MoveRefusal> checkMove(const MarkTable& marks, Move move) {
    const int n = marks.count;
    if (n < 1 || n > kMarkCapacity)
        return MoveRefusal::WorkAreaEnd;
    if (atWorkAreaEnd(marks.x[n], marks.y[n], move))
        return MoveRefusal::WorkAreaEnd;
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
    const bool pt = language == 1;
    switch (refusal) {
    case MoveRefusal::WorkAreaEnd: return pt ? "Fim da região de trabalho!" : "End of the work area!";
    case MoveRefusal::XmaxOntoXmin:
        return pt ? "A marca de Xmax deve ficar à direita da marca de Xmin!"
                  : "The mark of Xmax must stay to the right of the mark of Xmin!";
    case MoveRefusal::YmaxOntoYmin:
        return pt ? "A marca de Ymax deve ficar acima da marca de Ymin!"
                  : "The mark of Ymax must stay above the mark of Ymin!";
    case MoveRefusal::AxesParallel:
        return pt ? "Os eixos X e Y ficariam paralelos ou quase paralelos!"
                  : "The X and Y axes would be parallel or almost parallel!";
    case MoveRefusal::YAxisClockwise:
        return pt ? "O eixo Y deve ficar à esquerda do eixo X (girado no sentido anti-horário)!"
                  : "The Y axis must lie to the left of the X axis (turned counter-clockwise)!";
    }
    return {};
}

std::string adjustmentTitle(int markCount, int language) {
    static const char* const kAxisNames[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    const std::string head = language == 1 ? "Mover marca de " : "Move mark on ";
    if (markCount >= 1 && markCount <= kAxisMarks)
        return head + kAxisNames[markCount - 1];
    return head + "P " + std::to_string(markCount - kAxisMarks);
}

}  // namespace quelvo
