#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace lhp {

namespace {

// Recorded while the program's static objects are initialised, i.e. on the thread that runs main().
std::thread::id mainThread = std::this_thread::get_id();

SystemClock systemClock;
Clock* installed = nullptr;

} // namespace

DateTime Clock::timeOfDay() const
{
    const DateTime t = now();
    return std::fabs(t - std::trunc(t));
}

DateTime SystemClock::now() const
{
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const auto secs = duration_cast<seconds>(since);
    const auto ms = static_cast<int>(duration_cast<milliseconds>(since - secs).count());
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm local {};
    localtime_r(&t, &local);
    return date::encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           date::encodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, ms);
}

int64_t SystemClock::steadyMillis() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::tickMillis() const
{
#ifdef CLOCK_MONOTONIC_COARSE
    // The same counter as steadyMillis, kept by the kernel at each timer interrupt: a memory read where the
    // precise clock reads the processor's time-stamp counter.
    timespec ts {};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
        return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    return steadyMillis();
}

Clock& currentClock()
{
    return installed ? *installed : systemClock;
}

void setClock(Clock* c)
{
    installed = c;
}

ScopedClock::ScopedClock(Clock& c) : previous_(installed)
{
    installed = &c;
}

ScopedClock::~ScopedClock()
{
    installed = previous_;
}

bool isMainThread()
{
    return std::this_thread::get_id() == mainThread;
}

void markMainThread()
{
    mainThread = std::this_thread::get_id();
}

} // namespace lhp
