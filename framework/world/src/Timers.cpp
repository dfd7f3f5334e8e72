/*
 * Implements two timer elements and registers reflected properties for them and for a
 * memory-status element. TTickElement compares the clock's tick time against its last alarm and
 * fires once each Interval has passed. TTimeElement measures steady time between successive Alarm
 * reads, parses and prints its interval as h:m:s.ms text, and with MultiAlarm counts how many
 * intervals fit into the gap. Reading Alarm changes timer state, so it and the other action
 * properties are registered as not stored.
 */
#include "framework/Timers.h"

#include <vector>

#include "framework/E_Class.h"
#include "framework/MemoryStatus.h"
#include "framework/Palette.h"
#include "framework/TypeElements.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/numbers.h"

namespace lhp {

namespace {
// Milliseconds in a day, used to wrap spans into a time of day.
constexpr int64_t kDayMillis = 86400000;
// Steady time drives TTimeElement, while tick time drives TTickElement.
int64_t nowMillis() { return currentClock().steadyMillis(); }
// An interpreter asks its tick element at every element it draws.
int64_t tickMillis() { return currentClock().tickMillis(); }
} // namespace

// ---------------------------------------------------------------------------------------------------------------
void TTickElement::Reset()
{
    // Start and last alarm take the same tick, so the first alarm comes only after a full
    // Interval.
    start_ = lastAlarm_ = tickMillis();
    Pause = false;
}

bool TTickElement::Alarm()
{
    if (Pause) return false;
    const int64_t now = tickMillis();
    // Strictly greater: with Interval 100 and the last alarm at 1000, a read at 1100 returns false
    // and one at 1101 returns true and moves lastAlarm_ to 1101.
    if (now <= lastAlarm_ + static_cast<int64_t>(Interval)) return false;
    lastAlarm_ = now;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
std::string TTimeElement::spanText(int64_t millis)
{
    // A time of day: what lies beyond a day wraps, as the decoding of a day fraction does.
    millis = ((millis % kDayMillis) + kDayMillis) % kDayMillis;
    // Fields are not zero-padded: 3723004 ms gives "1:2:3.4", and -1 wraps to "23:59:59.999".
    return std::to_string(millis / 3600000) + ":" + std::to_string(millis / 60000 % 60) + ":" +
           std::to_string(millis / 1000 % 60) + "." + std::to_string(millis % 1000);
}

void TTimeElement::SetInterval(const std::string& text)
{
    // Splits at every colon and trims each piece; text without a colon gives one piece.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        pieces.push_back(U_string::TrimSpaces(
            std::string_view(text).substr(start, colon == std::string::npos ? std::string::npos : colon - start)));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // The last three fields are hours, minutes and seconds; fewer fill from the right.
    std::string fields[4];  // hours, minutes, seconds, milliseconds
    bool present[4] = {false, false, false, false};
    const std::size_t n = pieces.size();
    // Example: "5:30" gives minutes 5 and seconds 30 with hours absent, while "1:2:3:4" ignores
    // the leading "1".
    for (std::size_t k = 0; k < 3 && k < n; ++k) {
        fields[2 - k] = pieces[n - 1 - k];
        present[2 - k] = true;
    }
    // Milliseconds come only from a dot in the seconds field, read as an integer: "1:2:3.25" gives
    // 25 ms, not 250.
    const std::size_t dot = fields[2].find('.');
    if (dot != std::string::npos) {
        fields[3] = fields[2].substr(dot + 1);
        fields[2].erase(dot);
        present[3] = true;
    }
    int32_t value[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Absent fields keep their 0.
        if (!present[i]) continue;
        if (!isIntegerText(fields[i], value[i])) {
            for (int j = i; j < 4; ++j) value[j] = 0;  // it and the fields after it count as 0
            break;
        }
    }
    // Any field out of range makes the whole interval 0 rather than being clamped; "0:75:00" gives
    // 0.
    const bool valid = value[0] >= 0 && value[0] < 24 && value[1] >= 0 && value[1] < 60 && value[2] >= 0 &&
                       value[2] < 60 && value[3] >= 0 && value[3] < 1000;
    // Widened to 64 bits before multiplying; "1:2:3.4" gives ((1*60+2)*60+3)*1000+4 = 3723004.
    interval_ = valid ? ((int64_t{value[0]} * 60 + value[1]) * 60 + value[2]) * 1000 + value[3] : 0;
}

std::string TTimeElement::GetInterval() const { return spanText(interval_); }

// Each read moves check_ to now, so the span is measured from the previous read or from Start or
// Stop, not from the last alarm.
bool TTimeElement::Alarm()
{
    const int64_t now = nowMillis();
    const int64_t elapsed = now - check_;
    check_ = now;
    if (elapsed <= interval_) return false;
    if (!MultiAlarm) return true;
    // With an interval of 0 the quotient is not finite and the checked rounding raises EInvalidOp.
    const double quotient = interval_ == 0 ? static_cast<double>(elapsed) / 0.0
                                           : static_cast<double>(elapsed) / static_cast<double>(interval_);
    // Example: interval 1000 and 3600 ms elapsed give 3.6, rounded to 4, so the count gains 4 and
    // loses 1, a net 3; half-even rounding turns 2.5 into 2.
    const int32_t n = num::roundHalfEven(quotient);
    // The addition is skipped when it could pass INT32_MAX; the decrement still applies.
    if (alarmCount_ < INT32_MAX - n) alarmCount_ += n;
    alarmCount_ -= 1;
    return true;
}

void TTimeElement::SetStart(bool start)
{
    if (!start) return;
    // Writing false does nothing; true resets both ends, so TimeStr shows 0:0:0.0 until Stop or
    // Alarm moves check_.
    start_ = check_ = nowMillis();
    alarmCount_ = 0;
}

void TTimeElement::SetStop(bool stop)
{
    // Fixes the end of the span that TimeStr shows; false does nothing.
    if (stop) check_ = nowMillis();
}

// The span runs from Start to the last Alarm read or Stop, wrapped to one day.
std::string TTimeElement::TimeStr() const { return spanText(check_ - start_); }

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TTickElement, p)
{
    p.field("Interval", &TTickElement::Interval);
    p.field("Pause", &TTickElement::Pause);
    // Read-only and not stored, since each read can move lastAlarm_.
    p.readOnly("Alarm", &TTickElement::Alarm).stored(false);
}

NBX_PROPERTIES(TTimeElement, p)
{
    p.prop("Interval", &TTimeElement::GetInterval, &TTimeElement::SetInterval);
    p.readOnly("Alarm", &TTimeElement::Alarm).stored(false);
    p.readOnly("AlarmCount", &TTimeElement::AlarmCount).stored(false);
    p.field("MultiAlarm", &TTimeElement::MultiAlarm).stored(false);
    p.writeOnly("Start", &TTimeElement::SetStart).stored(false);
    p.writeOnly("Stop", &TTimeElement::SetStop).stored(false);
    p.readOnly("TimeStr", &TTimeElement::TimeStr).stored(false);
}

NBX_PROPERTIES(TMemoryElement, p)
{
    p.readOnly("AlocatedMemory", &TMemoryElement::AlocatedMemory).stored(false);
    p.readOnly("AvailMemory", &TMemoryElement::AvailMemory).stored(false);
    p.readOnly("MemoryLoad", &TMemoryElement::MemoryLoad).stored(false);
    p.readOnly("TotalPhys", &TMemoryElement::TotalPhys).stored(false);
    p.readOnly("AvailPhys", &TMemoryElement::AvailPhys).stored(false);
    p.readOnly("TotalPageFile", &TMemoryElement::TotalPageFile).stored(false);
    p.readOnly("AvailPageFile", &TMemoryElement::AvailPageFile).stored(false);
    p.readOnly("TotalVirtual", &TMemoryElement::TotalVirtual).stored(false);
    p.readOnly("AvailVirtual", &TMemoryElement::AvailVirtual).stored(false);
}

// The memory figures are read once, at construction, from memoryStatusSource into status_.
TMemoryElement::TMemoryElement() : status_(memoryStatusSource().read()) { SetName("Memory status"); }

void registerTimerPaletteMemoryClasses(TNebixClasses& registry)
{
    // These four classes are added here; TTickElement has properties above but is not added by
    // this function.
    registry.AddClass(&TTimeElement::staticClassInfo());
    registry.AddClass(&TColorPalette::staticClassInfo());
    registry.AddClass(&TRGB_Color::staticClassInfo());
    registry.AddClass(&TMemoryElement::staticClassInfo());
}

} // namespace lhp
