#pragma once
// A clock that only moves when the test moves it; installs itself for its lifetime.
#include "platform/clock.h"

namespace lhp::test {

class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime now = 0.0, int64_t steadyMillis = 0)
        : now_(now), steady_(steadyMillis), scope_(*this)
    {
    }

    DateTime now() const override { return now_; }
    int64_t steadyMillis() const override { return steady_; }

    void setNow(DateTime now) { now_ = now; }
    // Moves both the date-time and the tick counter forward.
    void advanceMillis(int64_t ms)
    {
        steady_ += ms;
        now_ += static_cast<double>(ms) / 86400000.0;
    }

private:
    DateTime now_;
    int64_t steady_;
    ScopedClock scope_;
};

} // namespace lhp::test
