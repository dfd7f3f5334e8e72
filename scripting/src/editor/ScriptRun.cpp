/*
 * Runs the text of the script editor and sends progress and results to a sink. Text whose first
 * line contains PROGRAM is compiled into a TQelProgram, registered in the world's object model
 * under ProgramName, and run. Any other text goes line by line to a TCommandLine interpreter, and
 * its results are written out, sorted if asked. A newly compiled program replaces the element of
 * that name left by an earlier run.
 */
#include "scripting/editor/ScriptRun.h"

#include <algorithm>

#include "framework/World.h"
#include "platform/text.h"
#include "scripting/CommandLine.h"
#include "scripting/qel/QelErrors.h"
#include "scripting/qel/QelProgram.h"
#include "scripting/qel/QelProgramCompiler.h"

namespace lhp {

bool ScriptRun::IsProgramText(const std::vector<std::string>& lines)
{
    // Only the first line is checked, for PROGRAM in any case and anywhere in the line.
    return !lines.empty() && text::toUpper(lines.front()).find("PROGRAM") != std::string::npos;
}

std::vector<std::string> ScriptRun::Enumerated(std::vector<std::string> lines)
{
    // Sorts with compareText and breaks ties by byte order, so "abc" and "ABC" always land in the
    // same order. unique then drops only exact copies, so both of those stay.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const int c = text::compareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

TQelProgram* ScriptRun::Program() const { return program_.get(); }

void ScriptRun::FreeProgramElement()
{
    if (!WCSWorld) return;
    TObjectModel* model = WCSWorld->ObjectModel();
    if (!model) return;
    if (TElement* old = model->FindElementByName(ProgramName)) model->FreeElement(old);
}

bool ScriptRun::Run(TCommandLine& interpreter, const std::vector<std::string>& lines, bool enumerate, const Sink& out)
{
    if (lines.empty()) return false;
    if (IsProgramText(lines)) {
        RunAsProgram(lines, out);
        return true;
    }
    // Clearing the single Line makes the interpreter run Lines() instead. The interpreter reports
    // script errors itself, so this still returns true.
    interpreter.SetLine(std::string());
    interpreter.Lines() = lines;
    interpreter.Execute();
    std::vector<std::string> results = interpreter.Results();
    if (enumerate) results = Enumerated(std::move(results));
    for (const std::string& line : results) out(line);
    return true;
}

void ScriptRun::RunAsProgram(const std::vector<std::string>& lines, const Sink& out)
{
    out("Compiling...");
    // The old program element is removed before compiling, so a failed compile never leaves it
    // behind.
    FreeProgramElement();
    program_ = nullptr;

    std::string error;
    bool failed = false;
    auto* compiler = new TProgramCompiler();
    try {
        compiler->SetSourceLines(lines);
        compiler->Execute();
        // TakeOutput hands the program over. It goes into the object model when there is one and
        // is destroyed otherwise, which leaves program_ empty.
        if (auto* program = static_cast<TQelProgram*>(compiler->TakeOutput())) {
            program->SetName(ProgramName);
            if (WCSWorld && WCSWorld->ObjectModel()) {
                WCSWorld->ObjectModel()->NextElement(program);
                program_ = program;
            } else {
                destroy(program);
            }
        }
    } catch (const TCompilerError& e) {
        failed = true;
        // The compiler counts lines from 0; the editor beside the message numbers them from 1.
        error = std::string(e.what()) + " " + std::to_string(e.SourceLine + 1) + " " + std::to_string(e.SourceColumn);
    } catch (...) {
        // The compiler is destroyed on every path: here before an unexpected exception is passed
        // on, and below after success or a compiler error.
        destroy(compiler);
        throw;
    }
    destroy(compiler);

    if (failed) {
        out("    [Error]..." + error);
        FreeProgramElement();
        return;
    }
    out("    [OK]...");
    out("Running...");
    // The program this run compiled, not whatever else a script may have named "PROGRAM".
    TQelProgram* program = program_.get();
    try {
        // Exceptions from the run are reported as one error line and go no further. With no
        // compiled program, the OK and Done lines still appear.
        if (program) program->Run();
        out("    [OK]...Done");
    } catch (...) {
        out("    [Error]...!");
    }
}

} // namespace lhp
