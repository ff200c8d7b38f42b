#pragma once
// Time as the exercises, the history and the reports see it, injected so that a test
// can run a minute in a moment: the wall time their records carry, and how fast the
// one-second clock of an exercise runs.

#include <chrono>
#include <cstdint>

namespace kelvo::exercise {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t wallSeconds() const = 0;
    // Milliseconds between two ticks of an exercise's one-second clock.
    virtual int tickMillis() const { return 1000; }
    // A steady count of milliseconds, on the scale of the exercise's seconds: what the
    // keystrokes are timed by.
    virtual std::int64_t steadyMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    // `speed` above 1 makes an exercise's seconds pass faster (a test build's hook).
    explicit SystemClock(int speed = 1) : speed_(speed < 1 ? 1 : speed) {}
    std::int64_t wallSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    int tickMillis() const override { return 1000 / speed_; }
    std::int64_t steadyMillis() const override {
        return speed_ * std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    }

private:
    int speed_;
};

} // namespace kelvo::exercise
