/*
 * Keeps a single process-wide stopwatch in a function-local static: Start records the steady clock
 * in milliseconds, and Stop formats the time elapsed since then. Stop also stores that text for
 * LastText and passes it to the display callback, if one is set. LastText is empty until Stop has
 * run.
 */
#include "ui/UCasomir.h"

#include <cstdio>

#include "platform/clock.h"

namespace lhp::UCasomir {

namespace {
struct State {
    int64_t started = 0;
    std::string text;
    std::function<void(const std::string&)> display;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

void Start() { state().started = currentClock().steadyMillis(); }

std::string Stop()
{
    State& s = state();
    s.text = FormatElapsed(currentClock().steadyMillis() - s.started);
    if (s.display) s.display(s.text);
    return s.text;
}

const std::string& LastText() { return state().text; }

void SetDisplay(std::function<void(const std::string&)> display) { state().display = std::move(display); }

std::string FormatElapsed(int64_t milliseconds)
{
    // A negative span, such as Stop called without Start after a clock reset, shows as zero.
    if (milliseconds < 0) milliseconds = 0;
    const int64_t ms = milliseconds % 1000;
    const int64_t totalSeconds = milliseconds / 1000;
    char buffer[48];
    // The hours are not wrapped. For example, 3723004 ms gives "1:02:03,004".
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld,%03lld", static_cast<long long>(totalSeconds / 3600),
                  static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60),
                  static_cast<long long>(ms));
    return buffer;
}

} // namespace lhp::UCasomir
