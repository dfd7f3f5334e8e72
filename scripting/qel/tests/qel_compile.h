#pragma once
// Compiling Qel texts in tests: a text split at LF into the compiler's lines, the result or the compile error, and a
// main tool that records the progress messages of a compilation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Messages.h"
#include "framework/reflect.h"
#include "platform/pump.h"
#include "qel_fixture.h"
#include "qel_trees.h"
#include "scripting/qel/QelProgramCompiler.h"

namespace lhp::qelcompile {

inline std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The outcome of one compilation; frees the program it holds.
struct Compiled {
    TQelProgram* program = nullptr;
    bool failed = false;
    int code = 0;
    std::string message;
    int line = -1;
    int column = -1;

    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled() { destroy(program); }

    // "code line column", or "ok".
    std::string where() const
    {
        return failed ? std::to_string(code) + " " + std::to_string(line) + " " + std::to_string(column) : "ok";
    }
};

// Compiles the text with a fresh compiler, freed before returning.
inline std::unique_ptr<Compiled> compile(std::string_view text, bool debug = false)
{
    auto result = std::make_unique<Compiled>();
    auto* compiler = new TProgramCompiler();
    compiler->Debug = debug;
    compiler->SetSourceLines(splitLines(text));
    try {
        compiler->Execute();
        result->program = static_cast<TQelProgram*>(compiler->TakeOutput());
    } catch (const TCompilerError& e) {
        result->failed = true;
        result->code = e.Code;
        result->message = e.what();
        result->line = e.SourceLine;
        result->column = e.SourceColumn;
    }
    destroy(compiler);
    return result;
}

// A statement body in the shortest program frame.
inline std::string program(std::string_view body) { return "PROGRAM t; BEGIN " + std::string(body) + " END."; }

// The compiler-table text of an error with its argument.
inline std::string compilerText(int code, std::string_view arg = {})
{
    return std::string(qelCompilerText(code)) + std::string(arg);
}

// Line i of a block.
inline TQelLine* lineOf(TQelBlock* block, int i) { return block->Line(i); }

// Runs a compiled program against the fixture world.
inline void run(TQelProgram* p) { p->RunProgram(); }

// A main tool that records the progress messages reaching it.
class TQelProgressMain : public TTechnology {
    NBX_CLASS(TQelProgressMain, TTechnology, "QelTest")
public:
    std::vector<std::string> seen;
    void ReceiveMessage(TNebixMessage& m, bool& handled) override
    {
        if (auto* t = as<TNebixTextMessage>(&m)) {
            seen.push_back(std::to_string(m.Message) + ":" + t->Text);
        } else if (auto* p = as<TProgressMessage>(&m)) {
            seen.push_back(std::to_string(m.Message) + ":" + p->ProcessName + ":" + std::to_string(p->MinProgress) +
                           ":" + std::to_string(p->MaxProgress) + ":" + std::to_string(p->Progress));
        } else {
            seen.push_back(std::to_string(m.Message));
        }
        handled = true;
    }
};


} // namespace lhp::qelcompile
