/*
 * Runs Qel program trees assembled by hand over the fixture world, then checks variable slots,
 * messages, finish callbacks and stack frames. Each case builds a Prog, which creates a program,
 * hooks OnFinished to a counter and records notifier messages. Lines are appended with AddLine and
 * variables with AddVar, whose returned index addresses the stack slot at Base plus that index. go
 * runs the program once and returns the single message shown. The Prog destructor destroys the
 * tree and checks that no object outlived it.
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

namespace {

// A program over the fixture world, run with a recording notifier; the tree and every value are gone at the end.
struct Prog {
    qeltest::QelWorld w;
    test::RecorderNotifier notifier;
    std::size_t live = 0;
    TQelProgram* prog = nullptr;
    int finished = 0;

    explicit Prog(TQelProgram* p = nullptr)
    {
        // Taken before the program is created, so the destructor's check covers the tree, its
        // variables and every value a run made.
        live = liveObjectCount();
        prog = p != nullptr ? p : program();
        prog->OnFinished = [this] { ++finished; };
    }
    ~Prog()
    {
        destroy(prog);
        EXPECT_EQ(liveObjectCount(), live);
    }
    int add(TType t, const std::string& typeName = {}) { return prog->AddVar(t, typeName); }
    TNormalVariable* v(int i) { return var(prog, i); }
    TTypeElement* slot(int i) { return prog->StackElement(prog->Base + i); }
    // The message the run showed ("" for none).
    std::string go()
    {
        notifier.clear();
        prog->Run();
        const auto m = notifier.messages();
        // At most one message is allowed per run; the cases compare it with a msgOf text or with
        // the empty string.
        EXPECT_LE(m.size(), 1u);
        return m.empty() ? std::string() : m[0];
    }
};


} // namespace

TEST(qel_program, ForCountsFixedBeforeTheFirstPass)
{
    struct Case {
        const char* name;
        std::function<void(Prog&, int i, int n)> build;
        std::string message;
        int32_t i;
        int32_t n;
    };
    // The count is fixed before the first pass. With n = 3 as the end bound and n += 10 in the
    // body, three passes give 33. Setting i to 100 in the body still leaves three passes and i at
    // 100. 1 TO 0 makes no pass but still assigns 1 to i. 3 DOWNTO 1 sums 3 + 2 + 1 = 6 and leaves
    // i at 1.
    const Case cases[] = {
        {"1 TO 0", [](Prog& r, int i, int n) {
             r.prog->AddLine(forLine(r.v(i), constant(1), constant(0), assign(r.v(n), plus(r.v(n), constant(1)))));
         }, "", 1, 0},
        {"1 TO 3", [](Prog& r, int i, int n) {
             r.prog->AddLine(forLine(r.v(i), constant(1), constant(3), assign(r.v(n), plus(r.v(n), constant(1)))));
         }, "", 3, 3},
        {"5 DOWNTO 5", [](Prog& r, int i, int n) {
             r.prog->AddLine(
                 forLine(r.v(i), constant(5), constant(5), assign(r.v(n), plus(r.v(n), constant(1))), false));
         }, "", 5, 1},
        {"3 DOWNTO 1 sums", [](Prog& r, int i, int n) {
             r.prog->AddLine(forLine(r.v(i), constant(3), constant(1), assign(r.v(n), plus(r.v(n), r.v(i))), false));
         }, "", 1, 6},
        {"end bound changed in the body", [](Prog& r, int i, int n) {
             r.prog->AddLine(assign(r.v(n), constant(3)));
             r.prog->AddLine(forLine(r.v(i), constant(1), r.v(n), assign(r.v(n), plus(r.v(n), constant(10)))));
         }, "", 3, 33},
        {"variable assigned in the body", [](Prog& r, int i, int n) {
             r.prog->AddLine(forLine(r.v(i), constant(1), constant(3),
                                     lines(nested<TQelBlock>(r.prog), {assign(r.v(i), constant(100)),
                                                                        assign(r.v(n), plus(r.v(n), constant(1)))})));
         }, "", 100, 3},
        {"float bounds", [](Prog& r, int i, int) {
             r.prog->AddLine(forLine(r.v(i), constant(1.0), constant(3), nullptr));
         }, msgOf(3), 0, 0},
    };
    for (const Case& c : cases) {
        Prog r;
        // Both variables exist before the lines are built; integers start at 0, which the failing
        // float-bounds case leaves untouched.
        const int i = r.add(_Integer), n = r.add(_Integer);
        c.build(r, i, n);
        EXPECT_EQ(r.go(), c.message) << c.name;
        EXPECT_EQ(r.slot(i)->GetAsInteger(), c.i) << c.name;
        EXPECT_EQ(r.slot(n)->GetAsInteger(), c.n) << c.name;
    }
}

TEST(qel_program, ForOverCharactersAndRefusedVariables)
{
    {
        Prog r;
        const int c = r.add(_Char), s = r.add(_String);
        // The loop steps c through 'a'..'e' and appends each one to s, leaving c at its last value
        // 'e'.
        r.prog->AddLine(forLine(r.v(c), ch('a'), ch('e'), assign(r.v(s), plus(r.v(s), r.v(c)))));
        EXPECT_EQ(r.go(), "");
        EXPECT_EQ(r.slot(s)->GetAsString(), "abcde");
        EXPECT_EQ(r.slot(c)->GetAsString(), "e");
    }
    {
        Prog r;
        const int f = r.add(_Float);
        // A float loop variable is refused with msgOf(2), while a char variable with integer
        // bounds is a type mismatch, msgOf(3); OnFinished still fires once after the failed run.
        r.prog->AddLine(forLine(r.v(f), constant(1), constant(3), nullptr));
        EXPECT_EQ(r.go(), msgOf(2));
        EXPECT_EQ(r.finished, 1);
    }
    {
        Prog r;
        const int c = r.add(_Char);
        r.prog->AddLine(forLine(r.v(c), constant(1), constant(3), nullptr));
        EXPECT_EQ(r.go(), msgOf(3));
    }
}

TEST(qel_program, ConditionsLoopsAndCase)
{
    using Build = std::function<TQelLine*(Prog&, int n)>;
    // Builds n := n + by, so each case's final n tells which branch ran, or how many passes.
    auto bump = [](Prog& r, int n, int by) { return assign(r.v(n), plus(r.v(n), constant(by))); };
    // Numbers the labels from 0 in arm order and sets a block only for non-null lines, which can
    // leave a label without a block; the ELSE block may be null.
    auto caseOf = [](Op selector, std::vector<std::pair<TTypeElement*, TQelLine*>> arms, TQelLine* otherwise) {
        auto* l = new TCaseLine();
        l->SetFExpression(selector);
        int i = 0;
        for (auto& [label, line] : arms) {
            l->SetCaseValue(i, label);
            if (line != nullptr) {
                l->SetCaseBlock(i, line);
            }
            ++i;
        }
        l->SetFElseBlock(otherwise);
        return l;
    };
    const struct {
        const char* name;
        Build build;
        std::string message;
        int32_t n;
    } cases[] = {
        {"IF over an integer property", [&](Prog& r, int n) {
             return ifLine(prop("Value", pointer(r.w.N)), bump(r, n, 1));
         }, msgOf(10), 0},
        {"IF without a value", [&](Prog& r, int n) {
             return ifLine(and_(constant(1), constant(true)), bump(r, n, 1));
         }, msgOf(2), 0},
        {"IF ELSE", [&](Prog& r, int n) { return ifLine(lt(constant(2), constant(1)), bump(r, n, 1), bump(r, n, 5)); },
         "", 5},
        {"WHILE FALSE", [&](Prog& r, int n) { return whileLine(constant(false), bump(r, n, 1)); }, "", 0},
        {"WHILE n < 4", [&](Prog& r, int n) { return whileLine(lt(r.v(n), constant(4)), bump(r, n, 1)); }, "", 4},
        {"WHILE 1", [&](Prog& r, int n) { return whileLine(constant(1), bump(r, n, 1)); }, msgOf(10), 0},
        {"REPEAT UNTIL TRUE", [&](Prog& r, int n) {
             auto* l = nested<TRepeatline>(r.prog);
             l->AddLine(bump(r, n, 1));
             l->SetCondition(constant(true));
             return l;
         }, "", 1},
        {"REPEAT UNTIL n = 3", [&](Prog& r, int n) {
             auto* l = nested<TRepeatline>(r.prog);
             l->AddLine(bump(r, n, 1));
             l->SetCondition(eq(r.v(n), constant(3)));
             return l;
         }, "", 3},
        {"CASE 'x' OF \"x\"", [&](Prog& r, int n) {
             return caseOf(ch('x'), {{TStringElement::CreateValue("y"), bump(r, n, 1)},
                                     {TStringElement::CreateValue("x"), bump(r, n, 2)}}, bump(r, n, 7));
         }, "", 2},
        {"CASE 2.0 OF 2", [&](Prog& r, int n) {
             return caseOf(constant(2.0), {{TIntegerElement::CreateValue(2), bump(r, n, 2)}}, nullptr);
         }, "", 2},
        {"CASE TRUE OF TRUE", [&](Prog& r, int n) {
             return caseOf(constant(true), {{TBooleanElement::CreateValue(true), bump(r, n, 2)}}, nullptr);
         }, "", 2},
        {"CASE over a reference", [&](Prog& r, int n) {
             return caseOf(pointer(r.w.S), {{TIntegerElement::CreateValue(2), bump(r, n, 2)}}, nullptr);
         }, msgOf(13), 0},
        {"CASE without a match and ELSE", [&](Prog& r, int n) {
             return caseOf(constant(3), {{TIntegerElement::CreateValue(2), bump(r, n, 2)}}, nullptr);
         }, "", 0},
        {"CASE ELSE", [&](Prog& r, int n) {
             return caseOf(constant(3), {{TIntegerElement::CreateValue(2), bump(r, n, 2)}}, bump(r, n, 7));
         }, "", 7},
        {"CASE byte label", [&](Prog& r, int n) {
             return caseOf(constant(2), {{TByteElement::CreateValue(2), bump(r, n, 2)}}, nullptr);
         }, "", 0},
        {"CASE label without its line", [&](Prog& r, int n) {
             return caseOf(constant(2), {{TIntegerElement::CreateValue(2), nullptr}}, bump(r, n, 7));
         }, msgOf(12), 0},
    };
    // The string label "x" matches CHAR 'x' and integer label 2 matches 2.0, but a byte label 2
    // does not match integer 2. No match without ELSE does nothing. A reference selector gives
    // msgOf(13), and a matched label with no block gives msgOf(12).
    for (const auto& c : cases) {
        Prog r;
        const int n = r.add(_Integer);
        r.prog->AddLine(c.build(r, n));
        EXPECT_EQ(r.go(), c.message) << c.name;
        EXPECT_EQ(r.slot(n)->GetAsInteger(), c.n) << c.name;
    }
}

TEST(qel_program, AssignmentCompatibility)
{
    Prog r;
    const int i = r.add(_Integer), f = r.add(_Float), s = r.add(_String), b = r.add(_Boolean);
    // The last line, a string into an integer, fails with a type mismatch, but the earlier
    // assignments stay: i keeps 7, 5 is stored as a float and 'q' as a string.
    r.prog->AddLine(assign(r.v(i), constant(7)));
    r.prog->AddLine(assign(r.v(f), constant(5)));
    r.prog->AddLine(assign(r.v(s), ch('q')));
    r.prog->AddLine(assign(r.v(b), lt(constant(1), constant(2))));
    r.prog->AddLine(assign(r.v(i), str("8")));
    EXPECT_EQ(r.go(), msgOf(3));
    EXPECT_EQ(r.slot(i)->GetAsInteger(), 7);
    EXPECT_EQ(r.slot(f)->Typ(), _Float);
    EXPECT_EQ(r.slot(f)->GetAsFloat(), 5.0);
    EXPECT_EQ(r.slot(s)->Typ(), _String);
    EXPECT_EQ(r.slot(s)->GetAsString(), "q");
    EXPECT_TRUE(r.slot(b)->GetAsBoolean());

}

TEST(qel_program, AssignmentMisfitsAreTypeMismatches)
{
    const struct {
        TType type;
        std::function<Op()> value;
    } wrong[] = {{_Float, [] { return str("x"); }},
                 {_Boolean, [] { return constant(1); }},
                 {_String, [] { return constant(1); }},
                 {_Char, [] { return str("ab"); }},
                 {_Integer, [] { return constant(1.5); }}};
    // Each misfit gets a fresh Prog so that one failure cannot hide another; on failure the type
    // is printed as its enum number.
    for (const auto& c : wrong) {
        Prog q;
        const int x = q.add(c.type);
        q.prog->AddLine(assign(q.v(x), c.value()));
        EXPECT_EQ(q.go(), msgOf(3)) << static_cast<int>(c.type);
    }
}

TEST(qel_program, TryDropsRunTimeErrorsOnly)
{
    {
        Prog r;
        const int n = r.add(_Integer);
        auto* guarded = nested<TProtectBlock>(r.prog);
        // IF over an integer fails at run time inside the protected block. The rest of that block
        // (n := 99) is skipped, the run goes on after it and no message is shown, so n ends at 0 +
        // 1 = 1.
        guarded->AddLine(ifLine(constant(1), nullptr));
        guarded->AddLine(assign(r.v(n), constant(99)));
        r.prog->AddLine(guarded);
        r.prog->AddLine(assign(r.v(n), plus(r.v(n), constant(1))));
        EXPECT_EQ(r.go(), "");
        EXPECT_EQ(r.slot(n)->GetAsInteger(), 1);
        EXPECT_EQ(r.finished, 1);
    }
    {
        Prog r;
        const int n = r.add(_Integer);
        // Without protection the same failure is shown as an error message and stops the run
        // before n := 99, and OnFinished is still called once.
        r.prog->AddLine(ifLine(constant(1), nullptr));
        r.prog->AddLine(assign(r.v(n), constant(99)));
        EXPECT_EQ(r.go(), "Není boolean"_cz);
        EXPECT_EQ(r.notifier.calls().at(0).kind, MessageKind::Error);
        EXPECT_EQ(r.slot(n)->GetAsInteger(), 0);
        EXPECT_EQ(r.finished, 1);
    }
    {
        Prog r;
        const int n = r.add(_Integer);
        auto* guarded = nested<TProtectBlock>(r.prog);
        guarded->AddLine(assign(r.v(n), div(constant(1), constant(0))));
        r.prog->AddLine(guarded);
        // 1 DIV 0 raises a language error with code 3, not a run-time error, so the protected
        // block lets it through and it leaves Run. There is no message and no OnFinished call, and
        // the program's frame stays on the stack.
        try {
            r.prog->Run();
            ADD_FAILURE() << "1 DIV 0 passed unseen";
        } catch (const TRunTimeError&) {
            ADD_FAILURE() << "an operator error became a run-time error";
        } catch (const TLangError& e) {
            EXPECT_EQ(e.Code, 3);
        }
        EXPECT_TRUE(r.notifier.messages().empty());
        EXPECT_EQ(r.finished, 0);
        EXPECT_EQ(r.prog->StackCount(), 4);  // the program's own frame
    }
}

TEST(qel_program, FramesUnwindAndRunsRepeat)
{
    Prog r;
    const int i = r.add(_Integer), n = r.add(_Integer);
    // inner has its own two variables, and its second assignment fails on every pass; the
    // enclosing protected block absorbs that failure, so each of the 100 passes still adds 1 to n.
    auto* inner = nested<TQelBlock>(r.prog);
    const int a = inner->AddVar(_Integer), b = inner->AddVar(_String);
    inner->AddLine(assign(var(inner, a), constant(1)));
    inner->AddLine(assign(var(inner, b), constant(2)));  // fails: a number into a string
    auto* guarded = nested<TProtectBlock>(r.prog);
    guarded->AddLine(assign(r.v(n), plus(r.v(n), constant(1))));
    guarded->AddLine(inner);
    r.prog->AddLine(forLine(r.v(i), constant(1), constant(100), guarded));
    // Two passes check that a run can be repeated. The failed inner frames are unwound each time,
    // leaving only the program's frame of 5 slots, one more than with a single variable, with
    // slots 0 and 2 holding the world.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(r.go(), "");
        EXPECT_EQ(r.prog->StackCount(), 5) << pass;
        EXPECT_EQ(r.slot(n)->GetAsInteger(), 100) << pass;
        EXPECT_EQ(r.slot(0)->GetAsPointer(), r.w.world.get());
        EXPECT_EQ(r.slot(2)->GetAsPointer(), r.w.world.get());
    }
    r.prog->Stop();
    EXPECT_EQ(r.prog->StackCount(), 0);
    EXPECT_FALSE(r.prog->Running());
}

TEST(qel_program, FunctionWithoutResultGivesTheDefault)
{
    const struct {
        TType type;
        const char* expected;
    } cases[] = {{_Integer, "I:0"}, {_Float, "F:0.0"}, {_String, "S:"}, {_Boolean, "B:FALSE"}, {_Pointer, "P:nil"}};
    for (const auto& c : cases) {
        Prog r;
        // The function has only its RESULT variable and no lines, so the call yields the default
        // for RESULT's type; a pointer RESULT needs a class name, here TELEMENT.
        auto* f = routine<TQelFunc>(r.prog, "Nic");
        f->AddVar(c.type, c.type == _Pointer ? "TELEMENT" : "", "RESULT");
        Op callOp = call(f, {});
        EXPECT_EQ(qeltest::evaluate(callOp), c.expected);
        destroy(callOp);
    }
}

// The benchmark loop: FOR i := 1 TO 100000 DO IF i MOD 3 = 0 THEN s := s + i ELSE s := s - 1.
TEST(qel_program, LongLoopMakesNoObjectPerPass)
{
    Prog r;
    const int i = r.add(_Integer), s = r.add(_Integer);
    r.prog->AddLine(forLine(r.v(i), constant(1), constant(100000),
                            ifLine(eq(mod(r.v(i), constant(3)), constant(0)), assign(r.v(s), plus(r.v(s), r.v(i))),
                                   assign(r.v(s), minus(r.v(s), constant(1))))));
    r.go();  // the kept values exist from the first run on
    const std::size_t before = liveObjectCount();
    auto* probe1 = new TIntegerElement();
    EXPECT_EQ(r.go(), "");
    auto* probe2 = new TIntegerElement();
    // A run of 100000 passes must keep the handle gap between the two probes under 100, so passes
    // may not allocate.
    EXPECT_LT(probe2->Handle() - probe1->Handle(), 100u);
    destroy(probe1);
    destroy(probe2);
    EXPECT_EQ(liveObjectCount(), before);
    // The multiples of 3 up to 99999 are 33333 numbers summing to 3 * 33333 * 33334 / 2 =
    // 1666683333; the other 66667 passes subtract 1 each, giving 1666616666.
    EXPECT_EQ(r.slot(s)->GetAsInteger(), 1666616666);
}
