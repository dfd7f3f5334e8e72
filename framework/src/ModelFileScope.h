#pragma once
// Internal to the model-file writers and readers.
#include <string>

#include "framework/ModelFile.h"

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

} // namespace lhp::modelfile
