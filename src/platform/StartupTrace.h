#pragma once
// A start-up trace for developers: with KELVO_TRACE_STARTUP set, each stage of the
// start prints the milliseconds since the process began, to standard error.

namespace kelvo::platform {

void traceStartup(const char* stage);

} // namespace kelvo::platform
