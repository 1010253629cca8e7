// A user outside both program threads of a whole program run in a child
// process: waits for what the program shows, and picks menu items.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <thread>

#include "platform/platform.h"

namespace tramora_test {

// Waits for a state the program reaches on its own; ends the child with 93
// when it never does, naming the wait that failed.
template <class Ready>
void waitUntil(Ready ready, std::source_location where = std::source_location::current()) {
    const auto start = std::chrono::steady_clock::now();
    while (!ready()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) {
            std::fprintf(stderr, "never reached: the wait at %s:%u\n", where.file_name(),
                         unsigned(where.line()));
            std::_Exit(93);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Picks a menu item as the user does, from outside both program threads.
inline void pickFromOutside(plat::Platform& p, int menu, int item) {
    try {
        p.triggerMenuItem(menu, item);
    } catch (const plat::ProgramAborted&) {
        // Exit ends the program while the click is still answered.
    }
}

}  // namespace tramora_test
