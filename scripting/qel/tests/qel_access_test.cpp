/*
 * Tests how Qel operator trees read and write element properties, walk element trees by child
 * name, index or owner, run tools, check the class of reference variables, call recursive routines
 * and stop deep nesting. Most tests build a `QelWorld` fixture, note `liveObjectCount()`, build
 * trees with the fixture helpers and evaluate them to strings such as "I:42", "P:name" or
 * "R<code>" for a runtime error. A test that notes the count ends by comparing `liveObjectCount()`
 * with it, so a result or error that leaves objects behind fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/cz.h"
#include "qel_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::qeltrees;
using namespace lhp::literals;
using enum lhp::TType;
using lhp::qeltest::evaluate;
using lhp::qeltest::TQelProbe;
using lhp::qeltest::TQelTestTool;

namespace {


// Writes the value of `value` into the property variable; "" or the error code ("R3").
std::string write(TVariable* target, Op value)
{
    // An empty result means the write succeeded; a `TRunTimeError` turns into "R" plus its code,
    // and the property keeps its old value.
    std::string result;
    try {
        // The taken value stays held in `v` until the try block ends, so `SetValue` reads it while
        // it is still alive.
        QelTaken v = value->Take();
        target->SetValue(v.get());
    } catch (const TRunTimeError& e) {
        result = "R" + std::to_string(e.Code);
    }
    // Both trees are destroyed after a success and after a runtime error alike, so callers hand
    // over ownership of both operands.
    destroy(target);
    destroy(value);
    return result;
}

} // namespace

// Reads every property kind by name. Lookup ignores case ("vALUE"), unknown names give R5, kinds
// the evaluator does not handle give R15, and a non-element object in `Other` gives R4. Writes
// convert where the types allow it and refuse with R3 otherwise.
TEST(qel_access, PropertyKinds)
{
    qeltest::QelWorld w;
    // Taken after the world is built, so only objects made by the evaluations below are counted.
    const std::size_t live = liveObjectCount();
    w.P->Value = 42;
    w.P->Small = 7;
    w.P->Letter = AnsiChar('k');
    w.P->Flag = true;
    w.P->Ratio = 2.5;
    w.P->Label = "abc";
    w.P->Target = w.N;
    // The list belongs to the test; `Other` is cleared before the list is deleted so the property
    // never points at freed memory.
    auto* strings = new TStringList();
    w.P->Other = strings;
    const struct {
        const char* name;
        const char* expected;
    } reads[] = {
        {"Value", "I:42"}, {"vALUE", "I:42"},  {"Small", "I:7"},    {"Letter", "C:'k'"}, {"Flag", "B:TRUE"},
        {"Kind", "R15"},   {"Ratio", "F:2.5"}, {"Label", "S:abc"},  {"Target", "P:N"},   {"Other", "R4"},
        {"Big", "R15"},    {"Kinds", "R15"},   {"Handler", "R15"},  {"Missing", "R5"},   {"Name", "S:P"},
    };
    for (const auto& c : reads) {
        Op op = prop(c.name, pointer(w.P));
        std::string got = evaluate(op);
        // `evaluate` renders a pointer only as "P:"; the tree is evaluated again so the element's
        // name can be compared instead.
        if (got.rfind("P:", 0) == 0) {
            got = "P:" + op->Evaluate()->GetAsPointer()->GetName();
            // Every direct `Evaluate` is paired with `ReleaseOutput` before the tree is destroyed,
            // so the live count can balance.
            op->ReleaseOutput();
        }
        EXPECT_EQ(got, c.expected) << c.name;
        destroy(op);
    }
    w.P->Other = nullptr;
    delete strings;

    // An integer is accepted by a float property: 5 becomes 5.0.
    EXPECT_EQ(write(prop("Ratio", pointer(w.P)), constant(5)), "");
    EXPECT_EQ(w.P->Ratio, 5.0);
    EXPECT_EQ(write(prop("Label", pointer(w.P)), ch('x')), "");
    EXPECT_EQ(w.P->Label, "x");
    // An integer property refuses 5.5 with R3, and the next check shows it still holds 42.
    EXPECT_EQ(write(prop("Value", pointer(w.P)), constant(5.5)), "R3");
    EXPECT_EQ(w.P->Value, 42);
    EXPECT_EQ(write(prop("Flag", pointer(w.P)), constant(false)), "");
    EXPECT_FALSE(w.P->Flag);
    // A boolean property refuses the integer 1 rather than treating it as true.
    EXPECT_EQ(write(prop("Flag", pointer(w.P)), constant(1)), "R3");
    EXPECT_EQ(write(prop("Letter", pointer(w.P)), ch('z')), "");
    EXPECT_EQ(w.P->Letter.value, 'z');
    EXPECT_EQ(write(prop("Target", pointer(w.P)), pointer(w.S)), "");
    EXPECT_EQ(w.P->Target, w.S);
    EXPECT_EQ(write(prop("Kinds", pointer(w.P)), constant(1)), "R15");
    // Writes find the property without regard to case, just as reads do.
    EXPECT_EQ(write(prop("value", pointer(w.P)), constant(3)), "");
    EXPECT_EQ(w.P->Value, 3);
    // The object operand must yield an element: a plain integer and a nil pointer both give R2.
    EXPECT_EQ(write(prop("Value", constant(3)), constant(3)), "R2");
    EXPECT_EQ(write(prop("Value", pointer(nullptr)), constant(3)), "R2");
    w.P->Target = nullptr;
    // Equal counts show that every written, refused or read tree was freed.
    EXPECT_EQ(liveObjectCount(), live);
}

// Ensures that a property variable whose object changes class between evaluations still finds the
// right property each time.
TEST(qel_access, PropertyVariableKeepsItsIndexPerClass)
{
    qeltest::QelWorld w;
    w.N->SetAsInteger(5);
    w.P->Value = 6;
    // One variable meets two classes in turn: each time it looks the name up again.
    auto* holder = new TPointerElement();
    TPropVariable* v = prop("Value", nullptr);
    auto* source = new TQelConst();
    // The constant wraps `holder`, so pointing `holder` elsewhere changes the object `v` reads
    // without rebuilding the tree.
    source->SetConstValue(holder);
    v->SetObjectOperator(source);
    // Three passes alternate the classes repeatedly, so a lookup kept from the previous class
    // would show up as a wrong value.
    for (int pass = 0; pass < 3; ++pass) {
        holder->SetAsPointer(w.N);
        EXPECT_EQ(evaluate(v), "I:5");
        holder->SetAsPointer(w.P);
        EXPECT_EQ(evaluate(v), "I:6");
    }
    // The holder still points at P, whose fresh `Ratio` reads 0.0, so the new name must take
    // effect on the next evaluation.
    v->PropertyName = "Ratio";
    EXPECT_EQ(evaluate(v), "F:0.0");
    destroy(v);
}

// Walks the world tree. `child` matches names without regard to case and yields nil when nothing
// matches, and a property read on that nil gives R2. A non-container gives R14 and a non-element
// operand R2. Index 0 of Box is S and index 1 is P; index 5 throws `EListError`. The `owner` name
// match is case-sensitive ("box" yields nil).
TEST(qel_access, Paths)
{
    qeltest::QelWorld w;
    const std::size_t live = liveObjectCount();
    w.N->SetAsInteger(7);
    // An element outside the world, so `owner` and `ownerAt` have no parent to find; it is
    // destroyed before the count check.
    auto* lonely = new TIntegerElement();
    // Like the loop in `PropertyKinds`, but a nil pointer reads "P:nil" and the tree is always
    // destroyed.
    auto name = [](Op op) {
        std::string s = evaluate(op);
        if (s.rfind("P:", 0) == 0) {
            TElement* e = op->Evaluate()->GetAsPointer();
            s = e != nullptr ? "P:" + e->GetName() : "P:nil";
            op->ReleaseOutput();
        }
        destroy(op);
        return s;
    };
    TElement* world = w.world.get();
    EXPECT_EQ(name(prop("Value", child("N", prop("ObjectModel", pointer(world))))), "I:7");
    EXPECT_EQ(name(prop("Value", child("n", prop("ObjectModel", pointer(world))))), "I:7");
    EXPECT_EQ(name(child("MISSING", prop("ObjectModel", pointer(world)))), "P:nil");
    EXPECT_EQ(name(prop("Value", child("MISSING", prop("ObjectModel", pointer(world))))), "R2");
    EXPECT_EQ(name(child("X", pointer(w.S))), "R14");
    EXPECT_EQ(name(child("X", constant(1))), "R2");
    EXPECT_EQ(name(at(constant(1), pointer(w.Box))), "P:P");
    EXPECT_EQ(name(at(byteConst(0), pointer(w.Box))), "P:S");
    // An out-of-range index surfaces as a list exception, not as a Qel runtime code.
    EXPECT_EQ(name(at(constant(5), pointer(w.Box))), "EListError");
    EXPECT_EQ(name(at(constant(1.0), pointer(w.Box))), "R3");
    EXPECT_EQ(name(at(constant(0), pointer(w.S))), "R14");
    EXPECT_EQ(name(owner("Box", pointer(w.S))), "P:Box");
    EXPECT_EQ(name(owner("Box", pointer(w.P))), "P:Box");
    EXPECT_EQ(name(owner("box", pointer(w.S))), "P:nil");
    EXPECT_EQ(name(owner("Box", pointer(lonely))), "P:nil");
    EXPECT_EQ(name(ownerAt(constant(1), pointer(w.S))), "P:Box");
    EXPECT_EQ(name(ownerAt(constant(1), pointer(w.P))), "P:Box");
    EXPECT_EQ(name(ownerAt(constant(0), pointer(lonely))), "P:nil");
    EXPECT_EQ(name(ownerAt(str("1"), pointer(w.P))), "R3");
    destroy(lonely);
    EXPECT_EQ(liveObjectCount(), live);
}

// Runs a tool on an input element with parameter assignments; a successful call yields its input
// pointer. A non-pointer input gives R8 and a missing class gives R9. A wrongly typed parameter
// gives R3 and the tool does not run. `runs` ends at 3: the first full call, the nil-input call
// and the `Target` call, while both R3 calls are skipped.
TEST(qel_access, ToolCalls)
{
    qeltest::QelWorld w;
    const std::size_t live = liveObjectCount();
    const ClassInfo* cls = &TQelTestTool::staticClassInfo();
    // Maps a property name to its position in the tool class, which is the key each parameter
    // assignment uses; this lambda hides the free `at` inside the test.
    auto at = [&](const char* property) { return qeltest::propPosition(*cls, property); };
    auto outcome = [](Op op) {
        std::string s;
        try {
            TTypeElement* v = op->Evaluate();
            TElement* e = v->GetAsPointer();
            s = e != nullptr ? "P:" + e->GetName() : "P:nil";
            op->ReleaseOutput();
        } catch (const TRunTimeError& e) {
            s = "R" + std::to_string(e.Code);
        }
        destroy(op);
        return s;
    };
    // The recorder is static, so it is reset to make `runs` count only this test's calls.
    TQelTestTool::last = {};
    EXPECT_EQ(outcome(tool(cls, constant(1))), "R8");
    EXPECT_EQ(outcome(tool(nullptr, pointer(w.S))), "R9");
    EXPECT_EQ(TQelTestTool::last.runs, 0);
    EXPECT_EQ(outcome(tool(cls, pointer(w.S),
                           {{at("FileName"), str("a")}, {at("Count"), constant(4)}, {at("Ratio"), constant(5)},
                            {at("Letter"), ch('L')}})),
              "P:S");
    EXPECT_EQ(TQelTestTool::last.runs, 1);
    EXPECT_EQ(TQelTestTool::last.fileName, "a");
    EXPECT_EQ(TQelTestTool::last.count, 4);
    EXPECT_EQ(TQelTestTool::last.ratio, 5.0);
    EXPECT_EQ(TQelTestTool::last.letter, 'L');
    EXPECT_EQ(TQelTestTool::last.input, w.S);
    // A nil input operand is passed through: the tool still runs, sees `nullptr` and outputs nil.
    EXPECT_EQ(outcome(tool(cls, nullptr, {{at("FileName"), ch('z')}})), "P:nil");
    EXPECT_EQ(TQelTestTool::last.fileName, "z");
    EXPECT_EQ(TQelTestTool::last.input, nullptr);
    EXPECT_EQ(outcome(tool(cls, pointer(w.S), {{at("Count"), constant(5.5)}})), "R3");
    EXPECT_EQ(outcome(tool(cls, pointer(w.S), {{at("Flag"), constant(1)}})), "R3");
    EXPECT_EQ(outcome(tool(cls, pointer(w.S), {{at("Target"), pointer(w.N)}})), "P:S");
    EXPECT_EQ(TQelTestTool::last.runs, 3);
    EXPECT_EQ(liveObjectCount(), live);  // every tool destroyed, also after a refused input

    // The tool's own child as its output: the reference reads nil once the tool is gone.
    Op flagged = tool(cls, pointer(w.S), {{at("Flag"), constant(true)}});
    TTypeElement* out = flagged->Evaluate();
    EXPECT_EQ(out->Typ(), _Pointer);
    // The result keeps the pointer type although the child it named went away with the tool.
    EXPECT_EQ(out->GetAsPointer(), nullptr);
    flagged->ReleaseOutput();
    destroy(flagged);
    EXPECT_EQ(liveObjectCount(), live);
}

// A pointer variable declared with a class name accepts only elements of that class. A rejected
// assignment reports message 3 through the notifier, and nil is accepted for every class name,
// including one that is not registered.
TEST(qel_access, ReferenceVariablesCheckTheirClass)
{
    qeltest::QelWorld w;
    test::RecorderNotifier notifier;
    const std::size_t live = liveObjectCount();
    const struct {
        const char* typeName;
        TElement* value;
        std::string message;
    } cases[] = {
        {"TIntegerElement", w.S, msgOf(3)},  {"TIntegerElement", w.N, ""}, {"TIntegerElement", nullptr, ""},
        {"TTypeElement", w.F, ""},           {"TNotRegistered", w.N, msgOf(3)},
        {"TNotRegistered", nullptr, ""},
    };
    for (const auto& c : cases) {
        TQelProgram* prog = program();
        // `AddVar` returns the stack index that `var` and `StackElement` use for this variable.
        const int e = prog->AddVar(_Pointer, c.typeName);
        prog->AddLine(assign(var(prog, e), pointer(c.value)));
        // Cleared before each run, so the first message checked is one produced by this program.
        notifier.clear();
        prog->Run();
        const auto m = notifier.messages();
        EXPECT_EQ(m.empty() ? std::string() : m[0], c.message) << c.typeName;
        if (c.message.empty()) {
            EXPECT_EQ(prog->StackElement(e)->GetAsPointer(), c.value);
        }
        destroy(prog);
    }
    EXPECT_EQ(liveObjectCount(), live);
}

// Each case builds routines into a fresh program and runs one line. The checks require exactly one
// finish callback, at most one message, the same stack count after every run and no leaked
// objects, so neither deep recursion nor a failed call may leave frames behind.
TEST(qel_access, CallsAndRecursion)
{
    qeltest::QelWorld w;
    test::RecorderNotifier notifier;
    const std::size_t live = liveObjectCount();
    struct Case {
        const char* name;
        // Builds the routines into the program and returns the line that calls them; `t` is a program variable.
        std::function<TQelLine*(TQelProgram*, int t)> build;
        TType tType;
        std::string expected;  // the value of t
        std::string message;
    };
    const Case cases[] = {
        {"factorial 10", [](TQelProgram* p, int t) {
             auto* f = routine<TQelFunc>(p, "Fakt");
             // Slot 0 is the function result, which is why the body assigns to `var(f, 0)`.
             f->AddVar(_Integer, "", "RESULT");
             const int n = f->AddVar(_Integer, "", "N");
             // Fakt(n) = n * Fakt(n-1) down to 1, so Fakt(10) = 3628800.
             f->AddLine(ifLine(le(var(f, n), constant(1)), assign(var(f, 0), constant(1)),
                               assign(var(f, 0), times(var(f, n), call(f, {val(minus(var(f, n), constant(1)))})))));
             return assign(var(p, t), call(f, {val(constant(10))}));
         }, _Integer, "3628800", ""},
        {"fib 15", [](TQelProgram* p, int t) {
             auto* f = routine<TQelFunc>(p, "Fib");
             f->AddVar(_Integer, "", "RESULT");
             const int n = f->AddVar(_Integer, "", "N");
             // Fib(n) = n below 2, otherwise the sum of the two previous values; Fib(15) = 610.
             f->AddLine(ifLine(lt(var(f, n), constant(2)), assign(var(f, 0), var(f, n)),
                               assign(var(f, 0), plus(call(f, {val(minus(var(f, n), constant(1)))}),
                                                      call(f, {val(minus(var(f, n), constant(2)))})))));
             return assign(var(p, t), call(f, {val(constant(15))}));
         }, _Integer, "610", ""},
        {"Sum(VAR acc; n)", [](TQelProgram* p, int t) {
             auto* s = routine<TQelProc>(p, "Sum", 1);
             s->AddVar(_Integer, "", "ACC+");
             const int n = s->AddVar(_Integer, "", "N");
             // ACC is read and written through `ref` and passed on with `byRef`, so every level
             // adds to the caller's t: 10+9+…+1 = 55.
             s->AddLine(assign(ref(s, 0), plus(ref(s, 0), var(s, n))));
             s->AddLine(ifLine(gt(var(s, n), constant(1)),
                               exprLine(call(s, {byRef(ref(s, 0)), val(minus(var(s, n), constant(1)))}))));
             return exprLine(call(s, {byRef(var(p, t)), val(constant(10))}));
         }, _Integer, "55", ""},
        {"P(VAR r; n) with a local", [](TQelProgram* p, int t) {
             auto* q = routine<TQelProc>(p, "P", 1);
             q->AddVar(_Integer, "", "R+");
             const int n = q->AddVar(_Integer, "", "N");
             const int loc = q->AddVar(_Integer, "", "LOC");
             // Each level passes its own LOC down by reference. From the innermost call outward, r
             // becomes 0+0, then 0+1, then 1+2, then 3+3, so t ends at 6, and only because each
             // frame keeps a separate LOC.
             q->AddLine(ifLine(gt(var(q, n), constant(0)),
                               exprLine(call(q, {byRef(var(q, loc)), val(minus(var(q, n), constant(1)))}))));
             q->AddLine(assign(ref(q, 0), plus(var(q, loc), var(q, n))));
             return exprLine(call(q, {byRef(var(p, t)), val(constant(3))}));
         }, _Integer, "6", ""},
        {"FLOAT VAR doubles", [](TQelProgram* p, int t) {
             auto* d = routine<TQelProc>(p, "D", 1);
             d->AddVar(_Float, "", "X+");
             // X doubles in place: t goes from 1.5 to 3.0, which is checked as a float because the
             // expected text is empty.
             d->AddLine(assign(ref(d, 0), times(ref(d, 0), constant(2))));
             // The nested block lets the case return its two lines as the single line the program
             // adds.
             auto* b = nested<TQelBlock>(p);
             b->AddLine(assign(var(p, t), constant(1.5)));
             b->AddLine(exprLine(call(d, {byRef(var(p, t))})));
             return b;
         }, _Float, "", ""},
        {"FOR over a VAR variable", [](TQelProgram* p, int t) {
             auto* c = routine<TQelProc>(p, "C", 1);
             c->AddVar(_Integer, "", "K+");
             const int sum = c->AddVar(_Integer, "", "SUM");
             // The loop counter is the VAR parameter itself, so t is left holding the last counter
             // value, 4, not the sum.
             c->AddLine(forLine(ref(c, 0), constant(1), constant(4),
                                assign(var(c, sum), plus(var(c, sum), ref(c, 0)))));
             return exprLine(call(c, {byRef(var(p, t))}));
         }, _Integer, "4", ""},
        {"value parameter of the wrong type", [](TQelProgram* p, int) {
             auto* c = routine<TQelProc>(p, "C", 0);
             c->AddVar(_Integer, "", "N");
             // A string passed for an integer parameter reports message 3 and leaves t at 0.
             return exprLine(call(c, {val(str("x"))}));
         }, _Integer, "0", msgOf(3)},
        {"endless recursion", [](TQelProgram* p, int) {
             auto* e = routine<TQelProc>(p, "E", 0);
             e->AddVar(_Integer, "", "N");
             // Each call passes N+1 with no end condition, so only the nesting limit stops it,
             // with message 16.
             e->AddLine(exprLine(call(e, {val(plus(var(e, 0), constant(1)))})));
             return exprLine(call(e, {val(constant(0))}));
         }, _Integer, "0", msgOf(16)},
    };
    for (const Case& c : cases) {
        TQelProgram* prog = program();
        int finished = 0;
        prog->OnFinished = [&] { ++finished; };
        const int t = prog->AddVar(c.tType);
        prog->AddLine(c.build(prog, t));
        notifier.clear();
        prog->Run();
        const auto m = notifier.messages();
        EXPECT_EQ(m.empty() ? std::string() : m[0], c.message) << c.name;
        EXPECT_LE(m.size(), 1u);
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_EQ(prog->StackCount(), 4) << c.name;
        // Only a prefix of the expected length is compared, so an empty expectation accepts any
        // text.
        EXPECT_EQ(prog->StackElement(t)->GetAsString().substr(0, c.expected.size()), c.expected) << c.name;
        if (c.tType == _Float) {
            EXPECT_EQ(prog->StackElement(t)->GetAsFloat(), 3.0);
        }
        destroy(prog);
        EXPECT_EQ(liveObjectCount(), live) << c.name;
    }
}

TEST(qel_access, DeepExpressionReportsNesting)
{
    // Each pass wraps the previous tree in one more addition, so the tree is kQelMaxNesting+50
    // levels deep.
    Op deep = constant(0);
    for (int i = 0; i < kQelMaxNesting + 50; ++i) {
        deep = plus(deep, constant(1));
    }
    // Taken after the tree is built, so only allocations made while evaluating are compared.
    const std::size_t live = liveObjectCount();
    EXPECT_EQ(evaluate(deep), "R16");
    EXPECT_EQ(liveObjectCount(), live);
    // The depth counter must unwind to 0 after the error, or later evaluations would start part of
    // the way to the limit.
    EXPECT_EQ(QelNesting::depth(), 0);
    destroy(deep);
    Op fits = constant(0);
    // kQelMaxNesting-1 additions of 1 to 0 stay under the limit and evaluate to kQelMaxNesting-1.
    for (int i = 0; i < kQelMaxNesting - 1; ++i) {
        fits = plus(fits, constant(1));
    }
    EXPECT_EQ(evaluate(fits), "I:" + std::to_string(kQelMaxNesting - 1));
    destroy(fits);
}

// Every kind of operator nested past the limit reports code 16 instead of overflowing the stack.
TEST(qel_access, DeepChainsOfEveryKindReportNesting)
{
    qeltest::QelWorld w;
    const ClassInfo* toolClass = &TQelTestTool::staticClassInfo();
    const int fileName = qeltest::propPosition(*toolClass, "FileName");
    const struct {
        const char* name;
        std::function<Op(Op)> wrap;
        std::function<Op()> seed;
    } chains[] = {
        {"minus", [](Op o) { return neg(o); }, [&] { return constant(1); }},
        {"not", [](Op o) { return not_(o); }, [&] { return constant(true); }},
        {"and", [](Op o) { return and_(constant(true), o); }, [&] { return constant(true); }},
        {"child", [](Op o) { return child("Box", o); }, [&] { return pointer(w.Box); }},
        {"owner", [](Op o) { return owner("Box", o); }, [&] { return pointer(w.S); }},
        {"at", [](Op o) { return at(constant(0), o); }, [&] { return pointer(w.Box); }},
        {"property", [](Op o) { return prop("Target", o); }, [&] { return pointer(w.P); }},
        {"tool", [&](Op o) { return tool(toolClass, o, {{fileName, str("f")}}); }, [&] { return pointer(w.S); }},
    };
    for (const auto& c : chains) {
        const std::size_t live = liveObjectCount();
        Op op = c.seed();
        // Every pass makes the previous tree the wrapped operand, so depth grows by one per pass
        // to ten past the limit.
        for (int i = 0; i < kQelMaxNesting + 10; ++i) {
            op = c.wrap(op);
        }
        EXPECT_EQ(evaluate(op), "R16") << c.name;
        EXPECT_EQ(QelNesting::depth(), 0);
        destroy(op);
        EXPECT_EQ(liveObjectCount(), live) << c.name;
    }
}
