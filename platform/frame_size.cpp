/*
 * Sizes the frame at start-up in two tiling passes, maximising it between them when the first size
 * still falls short of the largest the frame may take.
 */
#include "platform/frame_size.h"

#include "platform/platform.h"

namespace plat {

void sizeFrame(Platform& p, const FrameSizingPauses& pauses, const std::function<void(int ms)>& pause) {
    const auto pauseFor = [&pause](int ms) {
        if (ms > 0)
            pause(ms);
    };
    Rect max = p.frameMaxRect();
    p.setFrameRect({max.x, max.y, static_cast<int>(max.width * 0.98), static_cast<int>(max.height * 0.89)});
    p.tileWindows();
    pauseFor(pauses.afterFirstTile);
    // Reads the largest rectangle again after the first tiling and maximises the frame if either
    // side is still short of it.
    max = p.frameMaxRect();
    const Rect now = p.frameRect();
    if (now.width < max.width || now.height < max.height)
        p.maximizeFrame();
    pauseFor(pauses.beforeSecondTile);
    p.tileWindows();
    pauseFor(pauses.afterSecondTile);
}

}  // namespace plat
