#pragma once
// A clock that moves only when a test moves it.

#include "core/exercise/Clock.h"

namespace kelvo::testing {

struct ManualClock final : exercise::Clock {
    std::int64_t wallSeconds() const override { return wall; }
    std::int64_t steadyMillis() const override { return millis; }
    std::int64_t wall = 1730808000; // 2024-11-05 12:00 UTC
    std::int64_t millis = 5000;
};

} // namespace kelvo::testing
