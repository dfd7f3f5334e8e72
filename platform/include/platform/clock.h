#pragma once
// Time of day, dates and the millisecond tick counter; injectable so that tests can set the time.
#include "platform/numbers.h"

#include <cstdint>

namespace lhp {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time as days since 1899-12-30.
    virtual DateTime now() const = 0;
    // The time of day as the fraction of a day.
    virtual DateTime timeOfDay() const;
    // Milliseconds of a monotonic counter (64-bit: never wraps).
    virtual int64_t steadyMillis() const = 0;
    // The same counter for checks made very often (once per element drawn), where a resolution of a few
    // milliseconds is enough and the read must cost next to nothing; by default steadyMillis.
    virtual int64_t tickMillis() const { return steadyMillis(); }
};

class SystemClock : public Clock {
public:
    DateTime now() const override;
    int64_t steadyMillis() const override;
    int64_t tickMillis() const override;
};

// The installed clock (a SystemClock unless one is installed).
Clock& currentClock();
// Installs `c` (nullptr: back to the system clock). The caller keeps ownership.
void setClock(Clock* c);

class ScopedClock {
public:
    explicit ScopedClock(Clock& c);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// Whether the caller runs on the thread that started the program (recorded at start; markMainThread records
// the calling thread again).
bool isMainThread();
void markMainThread();

} // namespace lhp
