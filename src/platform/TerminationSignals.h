#pragma once
// SIGTERM and SIGHUP, which ending the desktop session sends, reach the program as a
// call on its event loop, so that they end it as any close does (settings written,
// the exercise in progress kept) instead of at once.

#include <functional>

namespace kelvo::platform {

// `close` runs on the event loop for each such signal (from any nested loop too).
void closeOnTerminationSignals(std::function<void()> close);

} // namespace kelvo::platform
