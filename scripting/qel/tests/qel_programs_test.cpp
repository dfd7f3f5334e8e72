// Whole Qel programs compiled from text and run against the fixture world.
#include <gtest/gtest.h>

#include "platform/cz.h"
#include "platform/text.h"
#include "qel_compile.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "qel_sample_program.h"

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::qelcompile;

// Every case leaves the count of live objects where it found it.
struct qel_programs : ::testing::Test {
    qeltest::QelWorld fixture;
    std::size_t live = 0;
    // Records the count after the fixture world exists; TearDown compares it after pending
    // messages are processed, so compiled programs and their runs must free everything.
    void SetUp() override { live = liveObjectCount(); }
    void TearDown() override
    {
        // Progress messages wait in the pump until it runs.
        messagePump().processPending();
        EXPECT_EQ(liveObjectCount(), live);
    }
};

namespace {

// Formats a failed compilation as message, line and column separated by spaces, the shape of the
// expected strings below.
std::string errorText(const Compiled& c) { return c.message + " " + std::to_string(c.line) + " " + std::to_string(c.column); }

const char* const kProgram1 = test::kQelSampleProgram;

} // namespace

TEST_F(qel_programs, FrameErrorsCarryMessageLineAndColumn)
{
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"PROGRAM p BEGIN END.", "Očekávám ; 0 11"},
        {"BEGIN END.", "Očekávám PROGRAM 0 6"},
        {"PROGRAM 1; BEGIN END.", "Očekávám jméno programu 0 8"},
        {"PROGRAM p; BEGIN END .", "Očekávám . 0 21"},
        {"PROGRAM p; BEGIN END. x", "Očekávám konec souboru 0 23"},
        {"PROGRAM p; BEGIN IF 1 THEN ; END.", "Očekávám logický výraz 0 23"},
        {"PROGRAM p; BEGIN i : INTEGER; i := 'a' + 1; END.", "Typová neshoda 0 44"},
        {"PROGRAM p; BEGIN BEGIN x := 1 END; END.", "Očekávám ; 0 31"},
        {"PROGRAM p;\nBEGIN\tEND.", "Chyba v syntaxi 1 6"},
        {"PROGRAM p;\nBEGIN x := 'abc END.", "Neuzavřený řetězec 1 21"},
        {"PROGRAM p; BEGIN", "Neočekávaný konec souboru 0 12"},
    };
    for (const auto& c : cases) {
        auto r = compile(c.text);
        EXPECT_TRUE(r->failed) << c.text;
        EXPECT_EQ(errorText(*r), text::utf8ToCp1250(c.expected)) << c.text;
        EXPECT_EQ(r->program, nullptr);
    }
}

TEST_F(qel_programs, RoutineHeaderErrors)
{
    const struct {
        std::string decls;
        std::string expected;  // "ok" or "code line column"
    } cases[] = {
        {"PROCEDURE p; BEGIN END; PROCEDURE p; BEGIN END;", "21 0 36"},
        {"PROCEDURE p; BEGIN END; FUNCTION P : INTEGER; BEGIN END;", "21 0 35"},
        {"FUNCTION f; BEGIN END;", "1 0 11"},
        {"PROCEDURE p : INTEGER; BEGIN END;", "1 0 13"},
        {"PROCEDURE p(Result : INTEGER); BEGIN END;", "ok"},
        {"FUNCTION f(Result : INTEGER) : INTEGER; BEGIN END;", "21 0 12"},
        {"PROCEDURE p(a, a : INTEGER); BEGIN END;", "21 0 16"},
        {"PROCEDURE p(a : Nothing); BEGIN END;", "10 0 17"},
        {"PROCEDURE p(a : 5); BEGIN END;", "1 0 17"},
        {"FUNCTION f : INTEGER; BEGIN END;", "ok"},
        {"PROCEDURE p(); BEGIN END;", "ok"},
    };
    for (const auto& c : cases) {
        // "PROGRAM t; " is 11 characters, hence column - 11 below. Names clash regardless of case
        // (p and P give code 21), and RESULT may name a procedure parameter but clashes in a
        // function.
        auto r = compile("PROGRAM t; " + c.decls + " BEGIN END.");
        // Columns in the table count from the start of the declarations.
        std::string where = r->where();
        if (r->failed) {
            where = std::to_string(r->code) + " " + std::to_string(r->line) + " " + std::to_string(r->column - 11);
        }
        EXPECT_EQ(where, c.expected) << c.decls;
    }
}

TEST_F(qel_programs, ShortestProgramHasThreePredefinedVariables)
{
    auto r = compile("PROGRAM p; BEGIN END.");
    // Even an empty program gets three predefined variables, typed TELEMENT, TTOOL and TELEMENT in
    // that order; text after the final period may only be comments.
    ASSERT_FALSE(r->failed) << r->message;
    EXPECT_EQ(r->program->GetName(), "p");
    EXPECT_EQ(r->program->Lines()->Count(), 0);
    ASSERT_EQ(r->program->VarCount(), 3);
    EXPECT_EQ(r->program->VarTypeName(0), "TELEMENT");
    EXPECT_EQ(r->program->VarTypeName(1), "TTOOL");
    EXPECT_EQ(r->program->VarTypeName(2), "TELEMENT");
    auto withComment = compile("PROGRAM p; BEGIN END. // done\n{ more }");
    EXPECT_FALSE(withComment->failed) << withComment->message;
}

TEST_F(qel_programs, RoutineFrames)
{
    auto r = compile("PROGRAM p; FUNCTION f(a : INTEGER; VAR b : FLOAT) : INTEGER; BEGIN END; BEGIN END.");
    ASSERT_FALSE(r->failed) << r->message;
    // The frame puts the VAR parameter first, then RESULT, then the value parameter, as the type
    // checks show.
    auto* f = as<TQelFunc>(r->program->SubProcedures()->GetElement(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetName(), "f");
    EXPECT_EQ(f->Calls, 1);
    ASSERT_EQ(f->VarCount(), 3);
    EXPECT_EQ(f->VarType(0), TType::_Float);    // b, by reference
    EXPECT_EQ(f->VarType(1), TType::_Integer);  // RESULT
    EXPECT_EQ(f->VarType(2), TType::_Integer);  // a

    // A nested routine is callable in its routine's body; after it, its name is a tool name (none such).
    auto nested = compile(R"(PROGRAM p;
PROCEDURE outer;
  PROCEDURE inner; BEGIN END;
BEGIN inner(); END;
BEGIN outer(); END.)");
    EXPECT_FALSE(nested->failed) << nested->message;
    auto after = compile(R"(PROGRAM p;
PROCEDURE outer;
  PROCEDURE inner; BEGIN END;
BEGIN inner(); END;
BEGIN inner(); END.)");
    // Outside outer, inner is unknown, and compiling the call fails with code 13.
    EXPECT_EQ(after->code, 13);

    // Main-block variables are not visible in routines (they are declared after them); WORLD is.
    auto world = compile("PROGRAM p; PROCEDURE q; BEGIN WORLD.ObjectModel\\N.Value := 3; END; BEGIN q(); END.");
    ASSERT_FALSE(world->failed) << world->message;
    // Running the program calls q once, which must write 3 into the fixture's N.
    run(world->program);
    EXPECT_EQ(fixture.N->GetAsInteger(), 3);
}

TEST_F(qel_programs, FactorialAndVarParameter)
{
    auto r = compile(kProgram1);
    ASSERT_FALSE(r->failed) << r->message << " " << r->line << " " << r->column;
    auto* fakt = as<TQelFunc>(r->program->SubProcedures()->GetElement(0));
    ASSERT_NE(fakt, nullptr);
    EXPECT_EQ(fakt->Calls, 0);
    EXPECT_EQ(fakt->VarCount(), 3);  // RESULT, n, i
    run(r->program);
    EXPECT_EQ(fixture.N->GetAsInteger(), 240);
    EXPECT_DOUBLE_EQ(fixture.F->GetAsFloat(), 3.5);
    EXPECT_TRUE(fixture.B->GetAsBoolean());

    // Each replace length equals the length of the text searched for (15, 11, 24, 28); if a text
    // is not found, find gives npos and replace throws std::out_of_range. The edits move x and m
    // to FLOAT and route m into F, so the result 240 comes back as 240.0.
    std::string floats = kProgram1;
    floats.replace(floats.find("VAR x : INTEGER"), 15, "VAR x : FLOAT");
    floats.replace(floats.find("m : INTEGER"), 11, "m : FLOAT");
    floats.replace(floats.find("ObjectModel\\N.Value := m"), 24, "ObjectModel\\F.Value := m");
    floats.replace(floats.find("ObjectModel\\F.Value := 7 / 2"), 28, "ObjectModel\\N.Value := 7");
    auto f = compile(floats);
    ASSERT_FALSE(f->failed) << f->message << " " << f->line << " " << f->column;
    run(f->program);
    EXPECT_DOUBLE_EQ(fixture.F->GetAsFloat(), 240.0);
}

TEST_F(qel_programs, CharLoopsCaseAndTry)
{
    auto r = compile(R"(PROGRAM Druhy;
BEGIN
  s : STRING := "";
  c : CHAR;
  k : INTEGER := 0;
  FOR c := 'a' TO 'e' DO s := s + c;
  WHILE k < 3 DO k := k + 1;
  CASE k OF 1: s := s + "-one" 3: s := s + "-three" ELSE s := s + "-other";
  TRY
    WORLD.ObjectModel\MISSING.Value := 1;
  END;
  WORLD.ObjectModel\S.Value := s;
  WORLD.ObjectModel\N.Value := 17 MOD 5 + 7 DIV 2;
END.)");
    ASSERT_FALSE(r->failed) << r->message << " " << r->line << " " << r->column;
    test::RecorderNotifier notes;
    run(r->program);
    // k ends at 3 after the WHILE, so CASE adds -three; the write to MISSING fails inside TRY
    // without a message; 17 MOD 5 + 7 DIV 2 = 2 + 3 = 5.
    EXPECT_EQ(fixture.S->GetAsString(), "abcde-three");
    EXPECT_EQ(fixture.N->GetAsInteger(), 5);
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(qel_programs, RunTimeErrors)
{
    auto r = compile("PROGRAM p; BEGIN IF WORLD.ObjectModel\\N.Value THEN WORLD.ObjectModel\\S.Value := 'x'; END.");
    ASSERT_FALSE(r->failed) << r->message;
    test::RecorderNotifier notes;
    run(r->program);
    // The IF over an integer property gives exactly one message, which contains the NotBoolean
    // run-time text, and its THEN branch never writes S.
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_NE(notes.messages()[0].find(std::string(qelRunTimeText(qel::NotBoolean))), std::string::npos)
        << notes.messages()[0];
    EXPECT_EQ(fixture.S->GetAsString(), "");

    auto d = compile("PROGRAM p; BEGIN WORLD.ObjectModel\\N.Value := 1 DIV 0; END.");
    ASSERT_FALSE(d->failed) << d->message;
    // 1 DIV 0 escapes run as a language error with code 3 instead of being shown as a message.
    try {
        run(d->program);
        ADD_FAILURE() << "no error";
    } catch (const TRunTimeError&) {
        ADD_FAILURE() << "a run-time error";
    } catch (const TLangError& e) {
        EXPECT_EQ(e.Code, 3);
    }
}

TEST_F(qel_programs, Recursion)
{
    const struct {
        std::string routines;
        std::string call;
        int expected;
    } cases[] = {
        {"FUNCTION F(n : INTEGER) : INTEGER; BEGIN IF n <= 1 THEN RESULT := 1 ELSE RESULT := n * F(n - 1); END;",
         "F(5)", 120},
        {"FUNCTION F(n : INTEGER) : INTEGER; BEGIN IF n < 2 THEN RESULT := n ELSE RESULT := F(n - 1) + F(n - 2); "
         "END;",
         "F(15)", 610},
        {"PROCEDURE Sum(n : INTEGER; VAR acc : INTEGER); BEGIN IF n > 0 THEN BEGIN acc := acc + n; Sum(n - 1, acc); "
         "END; END;",
         "0", 55},
        {"PROCEDURE Cnt(VAR k : INTEGER; n : INTEGER); BEGIN IF n > 0 THEN BEGIN k := k + 1; Cnt(k, n - 1); END; "
         "END;",
         "0", 6},
    };
    // Worked results: 5! = 120 and the 15th Fibonacci number is 610. Sum(10) adds 10 + 9 + ... + 1
    // = 55 into r through the VAR parameter, and Cnt(r, 6) increments r six times while passing r
    // itself by reference.
    int i = 0;
    for (const auto& c : cases) {
        std::string body = "r : INTEGER := " + c.call + ";";
        // Cases 2 and 3 start r at 0 and then call the procedure, because their effect comes back
        // through a VAR parameter rather than a result.
        if (i == 2) {
            body += " Sum(10, r);";
        }
        if (i == 3) {
            body += " Cnt(r, 6);";
        }
        ++i;
        auto r = compile("PROGRAM p; " + c.routines + " BEGIN " + body + " WORLD.ObjectModel\\N.Value := r; END.");
        ASSERT_FALSE(r->failed) << r->message << " " << r->line << " " << r->column << " " << c.routines;
        run(r->program);
        EXPECT_EQ(fixture.N->GetAsInteger(), c.expected) << c.routines;
    }
}

TEST_F(qel_programs, DebugCompilationBuildsOnlyDebugClasses)
{
    auto r = compile(kProgram1, true);
    ASSERT_FALSE(r->failed) << r->message;
    std::vector<std::string> names;
    int plain = 0;
    // In a debug compilation every variable info must be a TDBVarInfo and every line class must
    // have a TDB name prefix, and anything else counts as plain; the debug infos also name the
    // predefined variables and RESULT.
    std::function<void(TElement*)> walk = [&](TElement* e) {
        if (auto* info = as<TVarInfo>(e)) {
            if (as<TDBVarInfo>(e) == nullptr) {
                ++plain;
            } else {
                names.push_back(info->GetName());
            }
        }
        if (as<TQelLine>(e) != nullptr && std::string(e->ClassName()).rfind("TDB", 0) != 0) {
            ++plain;
        }
        if (auto* entity = as<TEntity>(e)) {
            for (int i = 0; i < entity->Count(); ++i) {
                walk(entity->GetElement(i));
            }
        }
    };
    walk(r->program);
    EXPECT_EQ(plain, 0);
    for (const char* n : {"WORLD", "MAINTOOL", "ACTIVEELEMENT", "X+", "RESULT", "N", "I", "M"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    }
    EXPECT_EQ(r->program->LineNumber(), 11);

    auto p = compile(kProgram1, false);
    int debug = 0;
    // Without the debug flag, no element anywhere in the tree may have a TDB class name.
    std::function<void(TElement*)> walkPlain = [&](TElement* e) {
        if (std::string(e->ClassName()).rfind("TDB", 0) == 0) {
            ++debug;
        }
        if (auto* entity = as<TEntity>(e)) {
            for (int i = 0; i < entity->Count(); ++i) {
                walkPlain(entity->GetElement(i));
            }
        }
    };
    walkPlain(p->program);
    EXPECT_EQ(debug, 0);
}

TEST_F(qel_programs, DebugRunTimeErrorNamesTheFailingLine)
{
    auto r = compile(R"(PROGRAM p;
PROCEDURE q;
BEGIN
  IF TRUE THEN
    WORLD.ObjectModel\MISSING.Value := 1;
END;
BEGIN
  q();
END.)",
                     true);
    ASSERT_FALSE(r->failed) << r->message;
    auto* program = as<TDBQelProgram>(r->program);
    ASSERT_NE(program, nullptr);
    // The listener is placed in the object model and given to the program; any language error
    // leaving run is swallowed, because the check is on what the listener received.
    auto* listener = new qeltest::TQelListener();
    fixture.world->ObjectModel()->NextElement(listener);
    ++live;  // the listener stays in the world
    program->Listener = listener;
    try {
        run(program);
    } catch (const TLangError&) {
    }
    bool found = false;
    for (const auto& m : listener->received) {
        if (m.code == 89) {
            found = true;
            EXPECT_EQ(m.line, 4);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(qel_programs, ProgressOfACompilation)
{
    // The pump holds the compiler's progress messages until processPending, so r goes out of scope
    // before they are delivered.
    test::DequePump pump;
    auto* main = new TQelProgressMain();
    fixture.world->SetMainTool(main);
    fixture.world->InstallMessageHook(pump);
    ++live;  // the main tool stays in the world
    {
        auto r = compile(kProgram1);
        EXPECT_FALSE(r->failed);
    }
    pump.processPending();
    ASSERT_FALSE(main->seen.empty());
    // The first message is compared in full, and the last only by its first two characters.
    EXPECT_EQ(main->seen.front(), "10:Compiling: Ukazka:0:18:0");
    EXPECT_EQ(main->seen.back().substr(0, 2), "13");
}
