#pragma once
// Starting another program with QProcess::startDetached: the arguments travel separately, the working folder is
// the one given, ours does not change.
#include "platform/plugins.h"

namespace lhp::qt {

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory) override;
};

} // namespace lhp::qt
