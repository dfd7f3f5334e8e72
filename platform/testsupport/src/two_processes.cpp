#include "testsupport/two_processes.h"

#include <exception>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace lhp::test {

namespace {

std::vector<std::string> readLines(const std::filesystem::path& file)
{
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace

TwoProcessRun runInTwoProcesses(const std::filesystem::path& scratch,
    const std::function<std::vector<std::string>()>& work)
{
    const auto childOut = scratch / "two_processes_child.txt";
    const auto childErr = scratch / "two_processes_child.err";
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            std::ofstream out(childOut);
            for (const std::string& line : work()) out << line << '\n';
        } catch (const std::exception& e) {
            std::ofstream(childErr) << e.what();
            code = 1;
        } catch (...) {
            std::ofstream(childErr) << "unknown exception";
            code = 1;
        }
        _exit(code);
    }
    TwoProcessRun run;
    std::exception_ptr parentFailure;
    try {
        run.parentLines = work();
    } catch (...) {
        parentFailure = std::current_exception();
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (parentFailure) std::rethrow_exception(parentFailure);
    run.childOk = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.childOk) {
        std::ifstream in(childErr);
        std::getline(in, run.childError, '\0');
        if (pid < 0) run.childError = "fork failed";
    }
    run.childLines = readLines(childOut);
    return run;
}

} // namespace lhp::test
