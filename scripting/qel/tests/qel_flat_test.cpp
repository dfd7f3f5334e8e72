// The flat run form against the tree walk: every program runs both ways in a fresh world and leaves the same
// transcript (what escaped the run, the messages shown, the program's frame, the world's values, the functions'
// last results and the nesting count).
#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "framework/reflect_builder.h"
#include "qel_compile.h"
#include "qel_sample_program.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::qelcompile;

namespace {

// The whole binary runs a second time under CTest with the flat form off, so every test program also meets its
// expectations through the tree walk.
const bool qelFlatSwitchRead = [] {
    if (std::getenv("LHP_QEL_TREE_WALK") != nullptr) {
        qel::setFlatRun(false);
    }
    return true;
}();

struct FlatSwitch {
    bool before = qel::flatRun();
    explicit FlatSwitch(bool on) { qel::setFlatRun(on); }
    ~FlatSwitch() { qel::setFlatRun(before); }
};

std::string flatResults(TQelBlock* block)
{
    std::string out;
    auto* proc = as<TQelProc>(block);
    if (proc == nullptr) {
        return out;
    }
    TNameEntity* subs = proc->SubProcedures();
    for (int i = 0; i < subs->Count(); ++i) {
        if (auto* f = as<TQelFunc>(subs->GetElement(i))) {
            out += " " + f->GetName() + "=" + qeltest::describeValue(f->ResultValue());
        }
        out += flatResults(as<TQelBlock>(subs->GetElement(i)));
    }
    return out;
}

std::string transcriptOf(TQelProgram* program, qeltest::QelWorld& w, int runs)
{
    std::string out;
    test::RecorderNotifier notes;
    for (int k = 0; k < runs; ++k) {
        try {
            program->RunProgram();
            out += "ran;";
        } catch (const TLangError& e) {
            out += "L" + std::to_string(e.Code) + " " + e.what() + " @" + std::to_string(e.ErrorLine) + ";";
        } catch (const std::exception& e) {
            out += std::string(typeid(e).name()) + " " + e.what() + ";";
        }
    }
    for (const std::string& m : notes.messages()) {
        out += " msg:" + m;
    }
    out += " frame:";
    for (int i = 3; i < program->StackCount(); ++i) {
        out += " " + qeltest::describeValue(program->StackElement(i));
    }
    out += " world: " + qeltest::describeValue(w.S) + " " + qeltest::describeValue(w.N) + " " +
           qeltest::describeValue(w.F) + " " + qeltest::describeValue(w.B) + " P=" + std::to_string(w.P->Value) +
           "/" + std::to_string(w.P->Ratio) + "/" + w.P->Label;
    out += " results:" + flatResults(program);
    out += " depth=" + std::to_string(QelNesting::depth());
    return out;
}

std::string runWith(bool flat, const std::string& text, int runs = 1)
{
    FlatSwitch mode(flat);
    qeltest::QelWorld w;
    auto r = compile(text);
    if (r->failed) {
        return "compile " + r->where() + " " + r->message;
    }
    return transcriptOf(r->program, w, runs);
}

// Programs over every statement and operator, the routines with native frames and those without, and the errors
// each of them raises, at every place an error can leave.
const char* const kFlatPrograms[] = {
    test::kQelSampleProgram,
    "PROGRAM b; BEGIN i : INTEGER; s : INTEGER;\nFOR i := 1 TO 1000 DO IF i MOD 3 = 0 THEN s := s + i ELSE s := s - 1; "
    "END.",
    "PROGRAM b; BEGIN i : INTEGER; x : FLOAT;\nFOR i := 1 TO 1000 DO x := x + i MOD 7 * 0.5 - i DIV 10; END.",
    "PROGRAM b; BEGIN i : INTEGER; s : INTEGER; e : IntegerElement;\ne := WORLD.ObjectModel\\N;\n"
    "FOR i := 1 TO 10 DO BEGIN e.Value := i; s := s + e.Value; END; END.",
    "PROGRAM p; FUNCTION F(n : INTEGER) : INTEGER; BEGIN IF n < 2 THEN RESULT := n ELSE RESULT := F(n - 1) + "
    "F(n - 2); END;\nBEGIN t : INTEGER := F(15); WORLD.ObjectModel\\N.Value := t; END.",
    "PROGRAM p; PROCEDURE Sum(n : INTEGER; VAR acc : INTEGER); BEGIN IF n > 0 THEN BEGIN acc := acc + n; "
    "Sum(n - 1, acc); END; END;\nBEGIN a : INTEGER := 0; Sum(10, a); WORLD.ObjectModel\\N.Value := a; END.",
    // Scalars of every kind in a native frame, a global read from inside, a function without RESULT set.
    "PROGRAM p; FUNCTION G(b : BOOLEAN; c : CHAR; x : FLOAT; k : INTEGER) : FLOAT; BEGIN\n"
    "  IF b AND (c = 'q') THEN RESULT := x * k ELSE RESULT := -x; k := k DIV 2; WHILE k > 0 DO k := k - 1;\n"
    "END;\nFUNCTION Z : INTEGER; BEGIN END;\nFUNCTION N2(n : INTEGER) : BOOLEAN; BEGIN RESULT := NOT (n MOD 2 = 0) OR "
    "(n > 10); END;\n"
    "BEGIN WORLD.ObjectModel\\F.Value := G(TRUE, 'q', 1.5, 4) + G(FALSE, 'a', 2, 1); WORLD.ObjectModel\\N.Value := "
    "Z() + 7;\n WORLD.ObjectModel\\B.Value := N2(3) AND N2(12); END.",
    // Strings, characters and a CASE inside a routine that keeps an element frame.
    "PROGRAM p; FUNCTION S(n : INTEGER) : STRING; BEGIN c : CHAR; FOR c := 'a' TO 'c' DO RESULT := RESULT + c;\n"
    "  CASE n OF 1: RESULT := RESULT + \"-one\" 2: RESULT := RESULT + \"-two\" ELSE RESULT := RESULT + \"-x\"; END;\n"
    "BEGIN WORLD.ObjectModel\\S.Value := S(2) + S(1) + S(9); END.",
    "PROGRAM p; BEGIN k : INTEGER; REPEAT k := k + 2; UNTIL k >= 7; WHILE k > 3 DO k := k - 1;\n"
    "  FOR k := 5 DOWNTO 2 DO WORLD.ObjectModel\\N.Value := WORLD.ObjectModel\\N.Value + k; END.",
    // Run-time errors of the operators, in the program and inside routines of both kinds.
    "PROGRAM p; BEGIN WORLD.ObjectModel\\N.Value := 1 DIV 0; END.",
    "PROGRAM p; BEGIN i : INTEGER := 2147483647; i := i + 1; END.",
    "PROGRAM p; BEGIN i : INTEGER := 5; x : FLOAT := i / 0; END.",
    "PROGRAM p; BEGIN i : INTEGER := -2147483647 - 1; i := -i; END.",
    "PROGRAM p; BEGIN i : INTEGER := 7 MOD 0; END.",
    "PROGRAM p; FUNCTION F(n : INTEGER) : INTEGER; BEGIN RESULT := 100 DIV n; END;\n"
    "BEGIN WORLD.ObjectModel\\N.Value := F(5); WORLD.ObjectModel\\N.Value := F(0); END.",
    "PROGRAM p; FUNCTION F(n : INTEGER) : INTEGER; BEGIN TRY RESULT := 100 DIV n; END; RESULT := RESULT + 1; END;\n"
    "BEGIN WORLD.ObjectModel\\N.Value := F(0); END.",
    "PROGRAM p; BEGIN IF WORLD.ObjectModel\\N.Value THEN WORLD.ObjectModel\\S.Value := 'x'; END.",
    "PROGRAM p; BEGIN WHILE WORLD.ObjectModel\\S.Value DO WORLD.ObjectModel\\N.Value := 1; END.",
    "PROGRAM p; BEGIN i : INTEGER; i := WORLD.ObjectModel\\S.Value; END.",
    "PROGRAM p; BEGIN i : INTEGER; FOR i := 1 TO WORLD.ObjectModel\\F.Value DO WORLD.ObjectModel\\N.Value := i; END.",
    "PROGRAM p; BEGIN b : BOOLEAN := WORLD.ObjectModel\\N.Value AND TRUE; END.",
    "PROGRAM p; BEGIN b : BOOLEAN := TRUE AND WORLD.ObjectModel\\N.Value; END.",
    "PROGRAM p; BEGIN x : FLOAT := WORLD.ObjectModel\\S.Value + 1; END.",
    "PROGRAM p; BEGIN WORLD.ObjectModel\\MISSING.Value := 1; END.",
    // Nesting limits: endless recursion through native and element frames, caught at different statements.
    "PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN RESULT := R(n + 1); END;\nBEGIN "
    "WORLD.ObjectModel\\N.Value := R(0); END.",
    "PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN IF n >= 0 THEN RESULT := 1 + (2 * R(n + 1)); END;\nBEGIN "
    "WORLD.ObjectModel\\N.Value := R(0); END.",
    "PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN WORLD.ObjectModel\\N.Value := n; RESULT := R(n + 1); END;\n"
    "BEGIN WORLD.ObjectModel\\F.Value := R(0); END.",
    "PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN s : STRING; RESULT := R(n + 1); END;\nBEGIN "
    "WORLD.ObjectModel\\N.Value := R(0); END.",
    "PROGRAM p; PROCEDURE Q(n : INTEGER); BEGIN FOR n := n TO n + 1 DO Q(n + 1); END;\nBEGIN Q(0); END.",
    "PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN TRY RESULT := R(n + 1); END; RESULT := n; END;\nBEGIN "
    "WORLD.ObjectModel\\N.Value := R(0); END.",
};

} // namespace

namespace lhp::qeltest {

// A tool that stops the program running it: the program's frames are freed under its running lines.
class TQelFlatStopper : public TTool {
    NBX_CLASS(TQelFlatStopper, TTool, "QelTest")
public:
    static inline TQelProgram* target = nullptr;
    void Execute() override
    {
        TTool::Execute();
        if (target != nullptr) {
            target->Stop();
        }
    }
};
NBX_PROPERTIES(TQelFlatStopper, p) {}

} // namespace lhp::qeltest

TEST(qel_flat, ProgramsRunAlikeFlatAndByTheTreeWalk)
{
    registerFrameworkClasses();
    for (const char* text : kFlatPrograms) {
        const std::string tree = runWith(false, text, 2);
        const std::string flat = runWith(true, text, 2);
        EXPECT_EQ(flat, tree) << text;
        EXPECT_EQ(tree.rfind("compile", 0), std::string::npos) << tree;
    }
}

// A deep recursion that ends just below the limit and just above it, ended by each kind of statement: the flat form
// raises exactly where the tree walk does, or not at all.
TEST(qel_flat, NestingLimitIsMetAtTheSameCall)
{
    registerFrameworkClasses();
    const char* bodies[] = {
        "IF n > 0 THEN RESULT := R(n - 1) + 1;",
        "IF n > 0 THEN BEGIN RESULT := R(n - 1) + 1; END;",
        "WHILE n > 0 DO BEGIN RESULT := R(n - 1) + 1; n := 0; END;",
        "IF n > 0 THEN RESULT := 1 + (1 + (1 + R(n - 1)));",
    };
    for (const char* body : bodies) {
        const auto text = [&](int n) {
            return std::string("PROGRAM p; FUNCTION R(n : INTEGER) : INTEGER; BEGIN ") + body +
                   " END;\nBEGIN WORLD.ObjectModel\\N.Value := R(" + std::to_string(n) + "); END.";
        };
        // The deepest call the tree walk completes, found by halving.
        int ok = 1, fails = 3000;
        while (fails - ok > 1) {
            const int mid = (ok + fails) / 2;
            (runWith(false, text(mid)).find(" msg:") == std::string::npos ? ok : fails) = mid;
        }
        ASSERT_GT(ok, 100) << body;
        for (int n = ok - 2; n <= ok + 2; ++n) {
            EXPECT_EQ(runWith(true, text(n)), runWith(false, text(n))) << text(n);
        }
    }
}

// The flat form is made again when the tree changes between runs.
TEST(qel_flat, ChangedTreeIsTranslatedAgain)
{
    registerFrameworkClasses();
    qeltest::QelWorld w;
    auto r = compile("PROGRAM p; BEGIN WORLD.ObjectModel\\N.Value := 1 + 2; END.");
    ASSERT_FALSE(r->failed) << r->message;
    run(r->program);
    EXPECT_EQ(w.N->GetAsInteger(), 3);
    auto* line = as<TAssignLine>(r->program->Line(0));
    ASSERT_NE(line, nullptr);
    auto* plus = as<TQelTwoPtrOperator>(line->Expression());
    ASSERT_NE(plus, nullptr);
    plus->SetRightOperand(qeltrees::constant(40));
    run(r->program);
    EXPECT_EQ(w.N->GetAsInteger(), 41);
    auto* next = new TAssignLine();
    next->SetTarget(qeltrees::prop("Value", qeltrees::child("F", qeltrees::prop("ObjectModel",
                                                                                qeltrees::var(r->program, 0)))));
    next->SetExpression(qeltrees::constant(2.5));
    r->program->AddLine(next);
    run(r->program);
    EXPECT_DOUBLE_EQ(w.F->GetAsFloat(), 2.5);
}

// A tool that stops the program mid-line: the lines after it find the frame gone in both forms.
TEST(qel_flat, StopDuringTheRunFreesTheFrameUnderFlatLines)
{
    registerFrameworkClasses();
    using namespace lhp::qeltrees;
    auto outcome = [](bool flat) {
        FlatSwitch mode(flat);
        qeltest::QelWorld w;
        TQelProgram* prog = program();
        const int s = prog->AddVar(TType::_Integer);
        prog->AddLine(assign(var(prog, s), constant(1)));
        prog->AddLine(exprLine(tool(&qeltest::TQelFlatStopper::staticClassInfo(), nullptr)));
        prog->AddLine(assign(var(prog, s), plus(var(prog, s), constant(1))));
        qeltest::TQelFlatStopper::target = prog;
        std::string out;
        test::RecorderNotifier notes;
        try {
            prog->RunProgram();
            out = "ran";
        } catch (const std::exception& e) {
            out = std::string(typeid(e).name()) + " " + e.what();
        }
        for (const std::string& m : notes.messages()) {
            out += " msg:" + m;
        }
        out += " stack=" + std::to_string(prog->StackCount()) + " depth=" + std::to_string(QelNesting::depth());
        qeltest::TQelFlatStopper::target = nullptr;
        destroy(prog);
        return out;
    };
    const std::string tree = outcome(false);
    EXPECT_EQ(outcome(true), tree);
    EXPECT_NE(tree.find("stack=0"), std::string::npos) << tree;
}
