/*
 * Empties mark entries, index 0 through kMarkCapacity included, to pixels -1 and chart values 0;
 * clear also zeroes the count.
 */
#include "digitizer/core/marks.h"

namespace quelvo {

void MarkTable::emptyEntry(int k) {
    x[k] = -1;
    y[k] = -1;
    pointX[k] = 0.0f;
    pointY[k] = 0.0f;
}

void MarkTable::emptyEntries() {
    for (int k = 0; k <= kMarkCapacity; ++k)
        emptyEntry(k);
}

void MarkTable::clear() {
    count = 0;
    emptyEntries();
}

}  // namespace quelvo
