// Sizing the frame at start-up, as both programs do it.
#pragma once

#include <functional>

namespace plat {

class Platform;

// The pauses of the sizing, in ms; 0 is none.
struct FrameSizingPauses {
    int afterFirstTile;
    int beforeSecondTile;
    int afterSecondTile;
};

// Sets the frame to 98 % of the width and 89 % of the height it may take,
// at the position it may take them, and tiles the windows inside it. When
// the frame is then still smaller than it may be, maximises it; and tiles
// again. The program's own `pause` makes the pauses, so that a program
// keeps its way of pausing (and can turn pauses off).
void sizeFrame(Platform& p, const FrameSizingPauses& pauses, const std::function<void(int ms)>& pause);

}  // namespace plat
