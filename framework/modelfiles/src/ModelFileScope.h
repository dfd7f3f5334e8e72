#pragma once
// Internal to the model-file writers and readers.
#include <string>

#include "framework/ModelFile.h"
#include "framework/Tools.h"
#include "platform/notifier.h"
#include "platform/pump.h"

namespace lhp::modelfile {

// Hourglass for the whole run and the progress once started; both end on every path out.
class WorkScope {
public:
    explicit WorkScope(Events& events) : events_(events) { events_.beginBusy(); }
    ~WorkScope()
    {
        try {
            if (progress_) events_.endProgress();
        } catch (...) {
        }
        try {
            events_.endBusy();
        } catch (...) {
        }
    }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

    void startProgress(const std::string& name, int32_t min, int32_t max)
    {
        events_.startProgress(name, min, max);
        progress_ = true;
    }

private:
    Events& events_;
    bool progress_ = false;
};

// The reports of a model-file tool: protocol texts (code 8) and the progress protocol as framework messages from
// the tool, the hourglass and error boxes through the notifier, pending messages through the pump (framework
// messages and painting, not user input).
class ToolEvents : public Events {
public:
    explicit ToolEvents(TTool& tool) : tool_(tool) {}
    void textMessage(const std::string& text) override { tool_.PostTextMessage(msg::ProtocolText, text, nullptr); }
    void startProgress(const std::string& name, int32_t min, int32_t max) override { tool_.StartProgress(name, min, max); }
    void reportProgress(int32_t value) override { tool_.ReportProgress(value); }
    void reportProgressText(const std::string& text) override { tool_.ReportProgressText(text); }
    void endProgress() override { tool_.EndProgress(); }
    void processPending() override { messagePump().processPending(PendingFlags::ExcludeUserInput); }
    void beginBusy() override { notifier().beginBusy(); }
    void endBusy() override { notifier().endBusy(); }
    void errorBox(const std::string& text) override { notifier().showMessage(MessageKind::Error, text); }

private:
    TTool& tool_;
};

} // namespace lhp::modelfile
