#pragma once
// Runs one piece of work in two processes at the same time (a forked child and the test itself), for tests of
// what two programs on one data set may do to each other. Each side answers the lines it produced.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lhp::test {

struct TwoProcessRun {
    bool childOk = false;
    std::string childError;              // what the child's exception said, when it failed
    std::vector<std::string> parentLines;
    std::vector<std::string> childLines;
};

// `work` runs in both processes; the child's output travels back through a file in `scratch`. The child never
// returns into the test runner: it ends with _exit whatever happens.
TwoProcessRun runInTwoProcesses(const std::filesystem::path& scratch,
    const std::function<std::vector<std::string>()>& work);

} // namespace lhp::test
