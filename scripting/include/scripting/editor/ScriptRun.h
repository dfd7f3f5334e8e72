#pragma once
// What the script dialog does with its text when it runs: a text whose first line names PROGRAM is compiled as a
// Qel program, put into the object model as "PROGRAM" and run; any other text goes line by line through the
// dialog's line-command interpreter. No widgets here: output lines go to a sink, texts are CP1250.
#include <functional>
#include <string>
#include <vector>

#include "framework/reflect.h"

namespace lhp {

class TCommandLine;
class TElement;
class TQelProgram;

class ScriptRun {
public:
    using Sink = std::function<void(const std::string& line)>;

    // The name under which a compiled program stands in the object model.
    static constexpr const char* ProgramName = "PROGRAM";

    // Whether the text is a program: its first line, upper-cased, contains "PROGRAM" anywhere.
    static bool IsProgramText(const std::vector<std::string>& lines);
    // Sorted by the fold comparison, byte order breaking ties; byte-identical lines dropped.
    static std::vector<std::string> Enumerated(std::vector<std::string> lines);
    // Takes the element named "PROGRAM" out of the world's object model and frees it.
    static void FreeProgramElement();

    // Runs the lines. The sink receives the output lines in order; in line mode the interpreter's results
    // (enumerated when asked). An empty text does nothing. Answers whether anything ran.
    bool Run(TCommandLine& interpreter, const std::vector<std::string>& lines, bool enumerate, const Sink& out);

    // The program compiled by the last program-mode run while it is alive.
    TQelProgram* Program() const;

private:
    void RunAsProgram(const std::vector<std::string>& lines, const Sink& out);

    WeakRef<TQelProgram> program_;
};

} // namespace lhp
