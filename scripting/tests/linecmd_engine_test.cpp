#include <gtest/gtest.h>

#include "framework/Messages.h"
#include "framework/Tools.h"
#include "framework/reflect_builder.h"
#include "linecmd_fixture.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::LineCmdWorld;
using lhp::test::cz;

namespace {

// A main tool that records the codes and senders of the framework messages it receives.
class TRecordingMainTool : public TTechnology {
    NBX_CLASS(TRecordingMainTool, TTechnology, "linecmd_test")
public:
    std::vector<std::pair<int32_t, ObjectHandle>> received;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override
    {
        received.emplace_back(message.Message, message.Sender.handle());
        handled = true;
    }
};

} // namespace

NBX_PROPERTIES(TRecordingMainTool, p) {}

TEST(linecmd_engine, LoopFunctionsAndElementLists)
{
    LineCmdWorld w;
    EXPECT_EQ(w.run({"n : INTEGER = '0'", "FOR e IN WORLD.ObjectModel", "n = {n + 1}", "END", "n"}),
              std::vector<std::string>{"4"});

    auto cl = w.interpreter({"FUNCTION dvakrat(x : INTEGER)", "{x * 2}", "END", "r : STRING = dvakrat('21')", "r"});
    cl->Execute();
    EXPECT_EQ(cl->Results(), std::vector<std::string>{"42"});

    EXPECT_EQ(w.run({"WORLD.ObjectModel.ELEMENT.Name"}), (std::vector<std::string>{"S", "N", "F", "B"}));
    const auto pairs = w.run({"WORLD.ObjectModel.ELEMENT.Name|Typ"});
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], "S _String");
    EXPECT_EQ(pairs[1], "N _Integer");
}

TEST(linecmd_engine, SingleStatements)
{
    struct Case {
        std::vector<std::string> lines;
        std::string variable;  // read back after the run
        std::string value;
    };
    const Case cases[] = {
        {{"x : STRING", "x = 5"}, "X", "0"},
        {{"x : STRING", "x = '5'"}, "X", "5"},
        {{"x : STRING", "x = \"5\""}, "X", "5"},
        {{"x : STRING", "x = {5}"}, "X", "5"},
        {{"x : STRING", "x = ' padded '"}, "X", "padded"},
        {{"x : STRING", "x = \" kept \""}, "X", " kept "},
        {{"f : FLOAT = {7 / 2}"}, "F", " 3.50000000000000E+0000"},
        {{"n : INTEGER = '3'", "n = 'abc'"}, "N", "3"},
        {{"VAR x : INTEGER = '2'"}, "VAR X", "2"},
    };
    for (const Case& c : cases) {
        LineCmdWorld w;
        auto cl = w.interpreter(c.lines);
        cl->Execute();
        TTypeElement* v = cl->FindVariable(c.variable);
        ASSERT_NE(v, nullptr) << c.lines.back();
        EXPECT_EQ(v->GetAsString(), c.value) << c.lines.back();
    }

    LineCmdWorld w;
    auto cl = w.interpreter({"f : FLOAT = {7 / 2}", "g : FLOAT = f"});
    cl->Execute();
    EXPECT_DOUBLE_EQ(cl->FindVariable("g")->GetAsFloat(), 3.5);

    // A report under ByDDE follows the value lines of the statement.
    EXPECT_EQ(w.run({"n : INTEGER = '3'", "n = 'abc'"}).back(),
              cz("ERROR 8: Chyba .. výsledek na pravé straně výrazu: n = 'abc'"_cz));
    EXPECT_EQ(w.run({"ACTIVEELEMENT"}),
              std::vector<std::string>{cz("ERROR 3: Chyba .. nastavení aktivního elementu: ACTIVEELEMENT"_cz)});
    EXPECT_EQ(w.run({"b : BOOLEAN", "b = 'yes'"}).back(),
              cz("ERROR 8: Chyba .. výsledek na pravé straně výrazu: b = 'yes'"_cz));
    EXPECT_EQ(w.run({"i : INTEGER", "i = ACTIVEELEMENT"}),
              std::vector<std::string>{cz("ERROR 8: Proměnná na levé straně není element: i = ACTIVEELEMENT"_cz)});
    // A path that ends in a property name gives that property's text, here the object model's handle.
    EXPECT_EQ(w.run({"i : INTEGER", "i = WORLD.ObjectModel", "i"}),
              std::vector<std::string>{std::to_string(w.model->Handle())});
    // A whole line holding only VAR declares nothing.
    auto bare = w.interpreter({"VAR"});
    bare->Execute();
    EXPECT_EQ(bare->FindVariable("VAR"), nullptr);

    // A single Line is a statement: block keywords in it open no frame.
    TCommandLine one;
    one.SetByDDE(true);
    one.Lines() = {"IF 1 = 0 THEN", "x : INTEGER"};
    one.SetLine("IF 1 = 1 THEN");
    one.Execute();
    EXPECT_EQ(one.GetLastFlowInfo(), nullptr);
    EXPECT_EQ(one.FindVariable("x"), nullptr);

    // Properties along paths, a named child reached like a property, and "$" reading the property only.
    EXPECT_EQ(w.run({"WORLD.ObjectModel.S.Value = 'novy'", "WORLD.ObjectModel.S.Value"}),
              std::vector<std::string>{"novy"});
    EXPECT_EQ(w.run({"ACTIVEELEMENT = WORLD.ObjectModel", "S"}), std::vector<std::string>{std::to_string(w.s->Handle())});
    EXPECT_EQ(w.run({"ACTIVEELEMENT = WORLD.ObjectModel", "$S"}), std::vector<std::string>{""});
    EXPECT_EQ(w.run({"ACTIVEELEMENT = WORLD.ObjectModel", "ELEMENT.Name = 'X'", "WORLD.ObjectModel.ELEMENT.Name"}),
              (std::vector<std::string>{"X", "X", "X", "X"}));
}

TEST(linecmd_engine, RecursionRunsCopiesAndLeavesNothing)
{
    { LineCmdWorld registrations; }
    const std::size_t before = liveObjectCount();
    {
        LineCmdWorld w;
        auto cl = w.interpreter({"FUNCTION fakt(k : INTEGER)", "r : INTEGER = '1'", "IF k > 1 THEN",
                                 "r = fakt({k - 1})", "r = {r * k}", "END", "r", "END",
                                 "x : INTEGER = fakt('5')"});
        cl->Execute();
        ASSERT_NE(cl->FindVariable("x"), nullptr);
        EXPECT_EQ(cl->FindVariable("x")->GetAsInteger(), 120);
        TCommandLine* fakt = cl->FindFunction("FAKT");
        ASSERT_NE(fakt, nullptr);
        EXPECT_EQ(fakt->GetIteration(), -1);
        EXPECT_EQ(fakt->GetIterationCopies()->Count(), 0);
        // The outermost call ran the function object itself: its own local keeps the last value.
        EXPECT_EQ(fakt->FindVariable("K")->GetAsInteger(), 5);
        EXPECT_EQ(fakt->FindVariable("R")->GetAsInteger(), 120);
        EXPECT_TRUE(w.notes.messages().empty());
    }
    EXPECT_EQ(liveObjectCount(), before);
}

TEST(linecmd_engine, SortedEntityKeepsNameOrder)
{
    registerFrameworkClasses();
    TSortedEntity sorted;
    for (const char* name : {"two", "one", "three"}) {
        auto* e = new TStringElement();
        e->SetName(name);
        sorted.NextElement(e);
    }
    ASSERT_EQ(sorted.Count(), 3);
    const std::pair<const char*, int> expected[] = {{"one", 1}, {"three", 2}, {"two", 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sorted.GetElement(i)->GetName(), expected[i].first);
        EXPECT_EQ(sorted.GetElement(i)->ID, expected[i].second);
    }
    EXPECT_EQ(sorted.FindElementByName("THREE"), sorted.GetElement(1));
    EXPECT_EQ(sorted.FindElementByName("four"), nullptr);
    EXPECT_EQ(sorted.AddCount, 3);

    // An equal name goes after its match, also at the ends and in the middle.
    for (const char* name : {"ONE", "Two", "three"}) {
        auto* e = new TStringElement();
        e->SetName(name);
        sorted.NextElement(e);
    }
    std::vector<std::string> names;
    for (int i = 0; i < sorted.Count(); ++i) names.push_back(sorted.GetElement(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"one", "ONE", "three", "three", "two", "Two"}));

    // Czech letters compare through the fold table.
    TSortedEntity czech;
    for (std::string_view name : {"Č"_cz, "D"_cz, "C"_cz}) {
        auto* e = new TStringElement();
        e->SetName(std::string(name));
        czech.NextElement(e);
    }
    EXPECT_EQ(czech.GetElement(0)->GetName(), "C");
    ASSERT_NE(czech.FindElementByName("č"_cz), nullptr);
    EXPECT_EQ(czech.FindElementByName("č"_cz)->GetName(), cz("Č"_cz));
}

TEST(linecmd_engine, SmartModeStepsThroughThePump)
{
    LineCmdWorld w;
    w.world->InstallMessageHook(w.pump);
    auto* mainTool = new TRecordingMainTool();
    w.world->SetMainTool(mainTool);

    auto cl = w.interpreter({"WORLD.ObjectModel.S.Value = '1'", "", "IF 1 = 0 THEN", "WORLD.ObjectModel.S.Value = '2'"});
    cl->SetSmartMode(true);
    cl->Execute();
    EXPECT_TRUE(cl->GetBusy());
    EXPECT_TRUE(cl->IsRunning());
    EXPECT_EQ(w.s->GetAsString(), "text");
    // A second start while the steps are pending is refused and changes nothing.
    EXPECT_THROW(cl->Execute(), EFrameworkError);
    w.pump.processPending();
    // Block keywords are plain statements in SmartMode: the IF opened nothing and the last line ran.
    EXPECT_EQ(w.s->GetAsString(), "2");
    EXPECT_FALSE(cl->GetBusy());
    EXPECT_EQ(cl->GetLastFlowInfo(), nullptr);
    ASSERT_EQ(mainTool->received.size(), 1u);
    EXPECT_EQ(mainTool->received[0].first, msg::Finished);
    EXPECT_EQ(mainTool->received[0].second, cl->Handle());

    // Freed between two steps: the remaining steps are dropped.
    lhp::test::DequePump stepwise(1);
    w.world->InstallMessageHook(stepwise);
    auto freed = w.interpreter({"WORLD.ObjectModel.S.Value = 'a'", "WORLD.ObjectModel.S.Value = 'b'",
                                "WORLD.ObjectModel.S.Value = 'c'", "WORLD.ObjectModel.S.Value = 'd'"});
    freed->SetSmartMode(true);
    freed->Execute();
    stepwise.processPending();
    stepwise.processPending();
    EXPECT_EQ(w.s->GetAsString(), "b");
    freed.reset();
    for (int i = 0; i < 5; ++i) stepwise.processPending();
    EXPECT_EQ(w.s->GetAsString(), "b");
    EXPECT_EQ(stepwise.pendingCount(), 0u);
}

TEST(linecmd_engine, ExceptionReportNamesFileLineAndError)
{
    LineCmdWorld w;
    w.scripts.add("t.qel", "v : INTEGER\r\n// comment\r\nx.y.z = '1'\r\nv = '5'\r\n");
    TCommandLine cl;
    cl.SetFileName("t.qel");
    cl.Execute();
    EXPECT_EQ(w.notes.messages(),
              std::vector<std::string>{cz("Soubor t.qel, řádek.č.3:\r\n\"x.y.z = '1'\"\r\r\nChyba: Nemohu nalézt element x"_cz)});
    // The run ended at the failing line: the next line did not run.
    EXPECT_EQ(cl.FindVariable("v")->GetAsInteger(), 0);

    // A missing file is report 1; nothing is reported for nothing to run.
    w.notes.clear();
    TCommandLine missing;
    missing.SetActualDirectory("skripty");
    missing.SetFileName("chybi.qel");
    missing.Execute();
    EXPECT_EQ(w.notes.messages(), std::vector<std::string>{cz("Skriptový soubor skripty\\chybi.qel nenalezen !"_cz)});
    w.notes.clear();
    TCommandLine empty;
    empty.Execute();
    EXPECT_TRUE(w.notes.messages().empty());
}
