#pragma once
// A millisecond interval timer and a clock-time alarm with a stopwatch, driven by name from scripts and the
// interpreters. Both measure on the monotonic tick counter: the tick timer keeps alarming after 49.7 days and the
// alarm keeps working across midnight.
#include <cstdint>
#include <string>

#include "framework/Elements.h"

namespace lhp {

class TTickElement : public TOwnerElement {
    NBX_CLASS(TTickElement, TOwnerElement, "E_Timer")
public:
    uint32_t Interval = 0;  // milliseconds
    bool Pause = false;

    // Start tick and last-alarm tick := now; Pause := false.
    void Reset();
    // False while paused; otherwise true once the tick has passed the last alarm + Interval (which then moves).
    bool Alarm();

private:
    int64_t lastAlarm_ = 0;
    int64_t start_ = 0;
};

class TTimeElement : public TOwnerElement {
    NBX_CLASS(TTimeElement, TOwnerElement, "E_Timer")
public:
    bool MultiAlarm = false;

    // "[[h:]m:]s[.ms]"; an unreadable text or an invalid time of day gives the interval 0.
    void SetInterval(const std::string& text);
    std::string GetInterval() const;  // "h:m:s.ms" without leading zeros
    bool Alarm();
    int32_t AlarmCount() const { return alarmCount_; }
    void SetStart(bool start);
    void SetStop(bool stop);
    std::string TimeStr() const;  // check time minus start time

    int64_t IntervalMillis() const { return interval_; }

    // The text form of a span of milliseconds within a day: hours:minutes:seconds.milliseconds.
    static std::string spanText(int64_t millis);

private:
    int64_t start_ = 0;  // monotonic milliseconds
    int64_t check_ = 0;
    int64_t interval_ = 0;  // milliseconds, below one day
    int32_t alarmCount_ = 0;
};

void registerTimerPaletteMemoryClasses(TNebixClasses& registry);

} // namespace lhp
