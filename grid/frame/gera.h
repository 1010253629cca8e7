// The main routine of the grid generator: start-up, the request loop and
// the language.
#pragma once

#include <optional>
#include <string>

#include "grid/frame/tramora.h"

namespace tramora {

// The main routine. `keepPolling` false returns after the start-up has reached
// the main-loop head, for tests.
void GERA(Tramora& t, bool keepPolling = true);
void GERA_STARTUP(Tramora& t);
// The main-loop head after the request `finished` has ended (kNoRequest
// after the start-up), with a grid on the window (`gridShown`) or not. A
// request posted while the start-up was still running is left for the poll,
// its menus as its command left them.
void MAIN_LOOP_HEAD(Tramora& t, int finished, bool gridShown);
// One pass of the poll, without its pause: takes the oldest posted request,
// runs its command, performs its code and, when the request ends there, the
// main-loop head. Nothing when no request is waiting. A request that fails
// unexpectedly is named in an error box and the window is given back
// (recoverFromFailedRequest); the program's end passes on.
void POLL_PASS(Tramora& t);
// After a request failed halfway, `what` describing the failure: the error
// box, then the window as it stood before the request: with the welcome
// screen up, the welcome screen again with its idle states; with a grid
// shown, the grid, the view and the files kept, the grid drawn again in its
// view and every menu enabled, its items as they were (Actions and
// Preferences stay grey while the enlarged view is up).
void recoverFromFailedRequest(Tramora& t, const std::string& what);
// After UI_LANGUAGE has been set: the About text and the platform's own
// texts and dialogs in that language (Portuguese for 1 only).
void applyLanguage(Tramora& t);
// A `cor` value as the program uses it: a palette index 0..15, else 0.
int gridColorFromFile(std::optional<int> value);

}  // namespace tramora
