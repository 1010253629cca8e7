// Sweep blocks, their ends and the start of a generation.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

// Blocks of SWEEPS_PER_BLOCK sweeps with the progress pictures and the
// precision question, until the user declines; then the finish. Idle after
// the math-error abort, else a grid shown.
RequestEnd RUN_SWEEP_BLOCKS(Tramora& t);
// Keeps the first finished grid and writes the four coordinate files into
// the program folder; a file that cannot be written is named in an error box.
void FINISH_GRID(Tramora& t);
// After an error of the exponential or the square root, or a coordinate that
// is not a finite number: the message, zeroed grids, the welcome screen.
void MATH_ERROR_ABORT(Tramora& t);
// Draws "ESPERE" / " WAIT" as a shadowed label while a sweep block is coming.
void drawWait(Tramora& t);
// Request 2: one more block of sweeps on the grid shown (then the question).
RequestEnd SWEEP_BLOCK(Tramora& t);
// "Calculate" in the Initial Grid dialog: default parameters, first block.
RequestEnd GENERATION_START(Tramora& t);

}  // namespace tramora
