#pragma once
// The key stopwatch: how long the handling of one Enter key took. Measured on the monotonic counter, so a change
// of the time of day (or midnight) does not disturb it.
#include <cstdint>
#include <functional>
#include <string>

namespace lhp::UCasomir {

void Start();
// Takes the time again and formats the difference as "h:mm:ss,mmm" (hours unpadded); the text is kept and
// written to the display, when one is set.
std::string Stop();
// The text of the last Stop (empty before the first).
const std::string& LastText();
// The display of the measured time (none by default).
void SetDisplay(std::function<void(const std::string&)> display);

std::string FormatElapsed(int64_t milliseconds);

} // namespace lhp::UCasomir
