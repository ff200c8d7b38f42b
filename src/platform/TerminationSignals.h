#pragma once
// SIGTERM and SIGHUP, which ending the desktop session sends, reach the program as a
// call on its event loop, so that they end it as any close does (settings written,
// the exercise in progress kept) instead of at once, whatever dialog is open.

#include <functional>

namespace kelvo::platform {

// Catches the signals from the program's first moment; those that come before
// closeOnTerminationSignals are handled once the event loop runs. Needs no Qt.
void catchTerminationSignals();
// `close` runs on the event loop for each such signal (from any nested loop too), after
// every modal dialog open has been closed unanswered.
void closeOnTerminationSignals(std::function<void()> close);
// Whether such a signal came: nothing may ask the learner anything any more.
bool programEnding();

} // namespace kelvo::platform
