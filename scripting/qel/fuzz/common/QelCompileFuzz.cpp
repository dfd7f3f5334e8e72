#include "QelCompileFuzz.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/E_Class.h"
#include "framework/reflect.h"
#include "platform/pump.h"
#include "scripting/qel/QelProgramCompiler.h"

namespace lhp::fuzzing {

namespace {

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void compileOnce(const std::vector<std::string>& lines, bool debug)
{
    auto* compiler = new TProgramCompiler();
    compiler->Debug = debug;
    compiler->SetSourceLines(lines);
    try {
        compiler->Execute();
        destroy(compiler->TakeOutput());
    } catch (const TCompilerError& e) {
        if (compiler->TakeOutput() != nullptr || e.SourceLine < 0 ||
            static_cast<std::size_t>(e.SourceLine) > lines.size() || e.SourceColumn < 0) {
            __builtin_trap();
        }
    }
    destroy(compiler);
}

} // namespace

void qelCompileOneInput(const uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerFrameworkClasses();
        return true;
    }();
    (void)registered;
    const auto lines = linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    messagePump().processPending();
    const std::size_t live = liveObjectCount();
    compileOnce(lines, false);
    compileOnce(lines, true);
    // Progress messages wait in the pump until it runs.
    messagePump().processPending();
    if (liveObjectCount() != live) {
        __builtin_trap();
    }
}

} // namespace lhp::fuzzing
