#pragma once
// The framework's way out to the user and to the message queue: message boxes, the system beep and
// "process pending window messages". Everything the element model shows goes through here, so model code never
// calls a widget and no test hangs on a dialog.
#include <string_view>

namespace lhp::fw {

class Services {
public:
    virtual ~Services() = default;
    virtual void showMessage(std::string_view text) = 0;  // a modal message box; work goes on afterwards
    virtual void beep() = 0;
    virtual void processPending() = 0;  // framework messages and painting, not user input
};

// The services in force (never none). The default writes messages to standard error and has no queue.
Services& services();
// Installs other services (the program's or a test double); none restores the default. Answers the previous.
Services* setServices(Services* services);

inline void showMessage(std::string_view text) { services().showMessage(text); }
inline void beep() { services().beep(); }
inline void processPending() { services().processPending(); }

} // namespace lhp::fw
