/*
 * Tests the debug variants of the Qel trees. Errors raised during a run reach the program's
 * listener carrying the line number of the innermost numbered line. Stop records send a
 * line-reached message only when their flag is set, and the run goes on past them. The name stack
 * stays the same size as the value stack as frames are entered and left. Plain trees hold no class
 * whose name starts with TDB. Each test builds its tree by hand inside a QelWorld, and most check
 * that the live-object count returns to its starting value after destroying what they made.
 */
#include <gtest/gtest.h>

#include "platform/cz.h"
#include "qel_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::qeltrees;
using namespace lhp::literals;
using enum lhp::TType;
using lhp::qeltest::TQelListener;

namespace {

// Sets the line number and returns the same pointer, so a line can be numbered inline where it is
// passed to AddLine or nested in an IF.
template <class L> L* numbered(L* line, int number)
{
    line->SetLineNumber(number);
    return line;
}

// PROGRAM (line 1) calls Proc (line 3), whose IF (line 5) holds an assignment (line 6) of a string to an integer.
TDBQelProgram* failingProgram()
{
    auto* prog = program<TDBQelProgram>();
    prog->SetLineNumber(1);
    auto* proc = routine<TDBQelProc>(prog, "Proc");
    proc->SetLineNumber(3);
    // n is the slot index AddVar returns; the variable is an integer, so assigning str("x") to it
    // below raises the run-time error the tests expect.
    const int n = proc->AddVar(_Integer, "", "n");
    // Numbering goes inside out: the assignment gets 6 and its IF gets 5, so a test can tell the
    // innermost line from the lines that enclose it.
    proc->AddLine(numbered(ifLine<TDBIfLine>(constant(true), numbered(assign<TDBAssignLine>(var(proc, n), str("x")), 6)),
                           5));
    prog->AddLine(numbered(exprLine<TDBExprLine>(call(proc, {})), 10));
    return prog;
}

// Walks depth-first and returns true at the first element whose class name begins with TDB;
// children are visited only for elements that cast to TEntity, and null children are skipped.
bool holdsDebugClass(TElement* e)
{
    if (std::string_view(e->ClassName()).substr(0, 3) == "TDB") {
        return true;
    }
    if (auto* entity = as<TEntity>(e)) {
        for (int i = 0; i < entity->Count(); ++i) {
            if (TElement* child = entity->GetElement(i); child != nullptr && holdsDebugClass(child)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(qel_debug, ErrorsReachTheListenerWithTheInnermostLine)
{
    qeltest::QelWorld w;
    test::RecorderNotifier notifier;
    // Taken before the listener and program are created, so the final check shows that everything
    // the run made was released.
    const std::size_t live = liveObjectCount();
    auto* listener = new TQelListener();
    TDBQelProgram* prog = failingProgram();
    prog->Listener = listener;
    int finished = 0;
    prog->OnFinished = [&] { ++finished; };
    prog->Run();
    // Exactly two messages arrive: the run-start notice sent from the program's handle, then the
    // error, whose line is 6 from the assignment rather than 5 from its IF or 3 from Proc.
    ASSERT_EQ(listener->received.size(), 2u);
    EXPECT_EQ(listener->received[0].code, msg::QelRunStarted);
    EXPECT_EQ(listener->received[0].sender, prog->Handle());
    EXPECT_EQ(listener->received[1].code, msg::QelError);
    EXPECT_EQ(listener->received[1].line, 6);
    EXPECT_EQ(listener->received[1].text, "Typová neshoda"_cz);
    // With a listener set, nothing goes to the notifier, and OnFinished still fires once even
    // though the run failed.
    EXPECT_TRUE(notifier.calls().empty());
    EXPECT_EQ(finished, 1);
    // After the error, only the three global slots remain, and the name stack matches them.
    EXPECT_EQ(prog->StackCount(), 3);
    EXPECT_EQ(prog->NameCount(), 3);

    // Stop empties both stacks and sends QelStopped; the QelResumed message from Resume is checked
    // only as the last one received.
    prog->Stop();
    ASSERT_EQ(listener->received.size(), 3u);
    EXPECT_EQ(listener->received[2].code, msg::QelStopped);
    EXPECT_EQ(prog->StackCount(), 0);
    EXPECT_EQ(prog->NameCount(), 0);
    prog->Resume();
    EXPECT_EQ(listener->received.back().code, msg::QelResumed);
    destroy(prog);
    destroy(listener);
    EXPECT_EQ(liveObjectCount(), live);
}

// Without a listener, the error does not reach the notifier either, and the run still finishes
// exactly once.
TEST(qel_debug, WithoutListenerErrorsAreDropped)
{
    qeltest::QelWorld w;
    test::RecorderNotifier notifier;
    TDBQelProgram* prog = failingProgram();
    int finished = 0;
    prog->OnFinished = [&] { ++finished; };
    prog->Run();
    EXPECT_TRUE(notifier.calls().empty());
    EXPECT_EQ(finished, 1);
    destroy(prog);
}

TEST(qel_debug, StopRecordReportsItsLineAndTheRunGoesOn)
{
    qeltest::QelWorld w;
    const std::size_t live = liveObjectCount();
    auto* listener = new TQelListener();
    auto* prog = program<TDBQelProgram>();
    prog->Listener = listener;
    const int n = prog->AddVar(_Integer, "", "N");
    auto* line = numbered(assign<TDBAssignLine>(var(prog, n), constant(5)), 7);
    auto* stop = new TQelStopRecord();
    stop->Stop = 1;
    stop->Line = 7;
    stop->Program = prog;
    line->SetStopRecord(stop);
    prog->AddLine(line);
    auto* quiet = new TQelStopRecord();  // flag not set: no message
    quiet->Program = prog;
    quiet->Line = 8;
    auto* second = numbered(assign<TDBAssignLine>(var(prog, n), plus(var(prog, n), constant(1))), 8);
    second->SetStopRecord(quiet);
    prog->AddLine(second);
    prog->Run();
    ASSERT_EQ(listener->received.size(), 2u);
    EXPECT_EQ(listener->received[1].code, msg::QelLineReached);
    EXPECT_EQ(listener->received[1].line, 7);
    // The sender is the stop record itself, not the program.
    EXPECT_EQ(listener->received[1].sender, stop->Handle());
    EXPECT_EQ(prog->StackElement(n)->GetAsInteger(), 6);
    EXPECT_FALSE(prog->Running());
    destroy(prog);
    destroy(listener);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST(qel_debug, NamesFollowTheFrames)
{
    qeltest::QelWorld w;
    const std::size_t live = liveObjectCount();
    auto* prog = program<TDBQelProgram>();
    auto* f = routine<TDBQelFunc>(prog, "F", 1);
    f->AddVar(_Integer, "", "x+");
    f->AddVar(_Integer, "", "Result");
    f->AddVar(_Float, "", "value");
    prog->Run();
    // Enter pushes F's frame from Base. Names are upper-cased and odd characters such as '+' are
    // kept, while the globals below Base keep their names: WORLD at 0 and ACTIVEELEMENT at 2.
    f->Enter();
    EXPECT_EQ(f->NameAt(f->Base + 0), "X+");
    EXPECT_EQ(f->NameAt(f->Base + 1), "RESULT");
    EXPECT_EQ(f->NameAt(f->Base + 2), "VALUE");
    EXPECT_EQ(f->NameAt(0), "WORLD");
    EXPECT_EQ(f->NameAt(2), "ACTIVEELEMENT");
    EXPECT_EQ(f->NameCount(), f->StackCount());
    // Leave pops F's three slots and their names, leaving the three globals.
    f->Leave();
    EXPECT_EQ(f->NameCount(), 3);

    // An error dropped by a TRY inside a debug block leaves both stacks at the same size.
    auto* inner = nested<TDBQelBlock>(prog);
    const int a = inner->AddVar(_Integer, "", "A");
    inner->AddVar(_String, "", "B");
    // Assigning a string to the integer A fails at run time, inside the TRY block that holds
    // inner.
    inner->AddLine(assign<TDBAssignLine>(var(inner, a), str("x")));
    auto* guarded = nested<TDBProtectBlock>(prog);
    guarded->AddLine(inner);
    prog->AddLine(guarded);
    prog->Run();
    // Both stacks are back to the three globals, so inner's two slots were popped from each even
    // though the error cut its lines short.
    EXPECT_EQ(prog->StackCount(), 3);
    EXPECT_EQ(prog->NameCount(), 3);
    destroy(prog);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST(qel_debug, PlainTreesHoldNoDebugClass)
{
    TQelProgram* plain = program();
    auto* f = routine<TQelFunc>(plain, "F");
    f->AddVar(_Integer, "", "RESULT");
    f->AddLine(assign(var(f, 0), constant(1)));
    plain->AddLine(ifLine(constant(true), exprLine(call(f, {}))));
    // Built only from the non-debug helpers, so no node anywhere in the tree may carry the TDB
    // prefix.
    EXPECT_FALSE(holdsDebugClass(plain));
    destroy(plain);
    TDBQelProgram* debug = failingProgram();
    EXPECT_TRUE(holdsDebugClass(debug));
    destroy(debug);
}
