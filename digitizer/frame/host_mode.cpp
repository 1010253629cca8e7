/*
 * Scans every argument after the program name for one of two exact host flags and returns the
 * matching host mode, or stand-alone when neither appears.
 */
#include "digitizer/frame/host_mode.h"

#include <string_view>

namespace quelvo {

HostMode hostModeFromArgs(int argc, const char* const* argv) {
    bool tramora = false;
    bool zavrex = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        tramora = tramora || arg == "--host=tramora";
        zavrex = zavrex || arg == "--host=zavrex";
    }
    // Tramora is checked first, so it wins when both flags are given; repeating a flag changes
    // nothing.
    if (tramora)
        return HostMode::Tramora;
    return zavrex ? HostMode::Zavrex : HostMode::StandAlone;
}

}  // namespace quelvo
