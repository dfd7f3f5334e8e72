// The script dialog's run logic and settings, without widgets: line mode through the interpreter, program mode
// through the Qel compiler, and the settings file's two sections.
#include <gtest/gtest.h>

#include "framework/World.h"
#include "linecmd_fixture.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "scripting/editor/ScriptDialogSettings.h"
#include "scripting/editor/ScriptRun.h"
#include "scripting/qel/QelProgram.h"
#include "testsupport/temp_dir.h"
#include "qel_sample_program.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::LineCmdWorld;

namespace {

// The sample program that program mode compiles and runs; the tests below expect its run to leave
// N's value at 240 and to end with "    [OK]...Done".
const char* const kQelProgram = test::kQelSampleProgram;

// Counts only the model's direct elements named ScriptRun::ProgramName, so a test can check that a
// run keeps one program element and that a failed compile leaves none.
int programCount(TObjectModel* model)
{
    int n = 0;
    for (int i = 0; i < model->Count(); ++i)
        if (model->GetElement(i)->GetName() == ScriptRun::ProgramName) ++n;
    return n;
}

} // namespace

// Collects the sink's lines in order; the lambda captures this, so the struct must outlive every
// call through the sink it hands out.
struct ScriptRunOutput {
    std::vector<std::string> lines;
    ScriptRun::Sink sink()
    {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

struct script_run : ::testing::Test {
    LineCmdWorld w;
    TCommandLine interpreter;
    ScriptRun run;
    ScriptRunOutput out;
    void SetUp() override { interpreter.SetByDDE(true); }
    // Processes the work the run left pending before the world and the other fixture members are
    // destroyed.
    void TearDown() override { w.pump.processPending(); }
    // Clears the previous output first, so the returned lines are only those of this run; the text
    // is split into lines by splitScriptLines.
    std::vector<std::string> runText(const std::string& text, bool enumerate = false)
    {
        out.lines.clear();
        run.Run(interpreter, splitScriptLines(text), enumerate, out.sink());
        return out.lines;
    }
};

TEST_F(script_run, LineModeResultsOptionallyEnumerated)
{
    // One result line per element, in the model's order S, N, F, B.
    EXPECT_EQ(runText("WORLD.ObjectModel.ELEMENT.Name"), (std::vector<std::string>{"S", "N", "F", "B"}));
    w.s->SetName("b");
    w.n->SetName("A");
    w.f->SetName("b");
    w.b->SetName("A");
    EXPECT_EQ(runText("WORLD.ObjectModel.ELEMENT.Name"), (std::vector<std::string>{"b", "A", "b", "A"}));
    // Enumeration sorts and drops identical lines: b, A, b, A becomes A, b.
    EXPECT_EQ(runText("WORLD.ObjectModel.ELEMENT.Name", true), (std::vector<std::string>{"A", "b"}));
    // An empty text runs nothing.
    out.lines = {"x"};
    // An empty line list makes Run return false without calling the sink, so the earlier "x"
    // stays.
    EXPECT_FALSE(run.Run(interpreter, {}, false, out.sink()));
    EXPECT_EQ(out.lines, (std::vector<std::string>{"x"}));
}

TEST_F(script_run, EnumerationFoldsCaseAndKeepsCaseVariants)
{
    const std::vector<std::string> in {"b", "B", "a", "\xC8" "x", "c", "b"};
    // Traced: "a" comes first; "B" and "b" fold equal and byte order puts 0x42 before 0x62; the
    // second "b" is dropped; the line starting with byte 0xC8 sorts after "c".
    EXPECT_EQ(ScriptRun::Enumerated(in), (std::vector<std::string>{"a", "B", "b", "c", "\xC8" "x"}))
        << "fold order first (A=a), bytes breaking ties; only identical lines dropped";
}

TEST_F(script_run, ProgramModeCompilesRunsAndKeepsOneProgram)
{
    EXPECT_EQ(runText(kQelProgram),
              (std::vector<std::string>{"Compiling...", "    [OK]...", "Running...", "    [OK]...Done"}));
    EXPECT_EQ(w.n->GetAsInteger(), 240);
    EXPECT_EQ(programCount(w.model), 1);
    // A second run replaces the program element rather than adding one.
    runText(kQelProgram);
    EXPECT_EQ(programCount(w.model), 1);
    ASSERT_NE(run.Program(), nullptr);
    EXPECT_EQ(w.model->FindElementByName("PROGRAM"), run.Program());
    // A static call; it removes the element from the model and clears what Program() returns.
    ScriptRun::FreeProgramElement();
    EXPECT_EQ(programCount(w.model), 0);
    EXPECT_EQ(run.Program(), nullptr);
}

TEST_F(script_run, ProgramModeSelection)
{
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        // A compile error names the line as the editor numbers it, from 1.
        {"PROGRAM p BEGIN END.", {"Compiling...", std::string("    [Error]...") + std::string("Očekávám ; 1 11"_cz)}},
        {"PROGRAM p;\n\nBEGIN\tEND.", {"Compiling...", std::string("    [Error]...") + std::string("Chyba v syntaxi 3 6"_cz)}},
        // A comment naming PROGRAM on the first line makes the text a program.
        {"// PROGRAM demo\nPROGRAM p; BEGIN END.", {"Compiling...", "    [OK]...", "Running...", "    [OK]...Done"}},
        {"PROGRAM p; BEGIN WORLD.ObjectModel\\N.Value := 1 DIV 0; END.",
         {"Compiling...", "    [OK]...", "Running...", "    [Error]...!"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runText(c.text), c.expected) << c.text;
        if (c.expected.size() == 2) {
            EXPECT_EQ(programCount(w.model), 0) << c.text;
        }
    }
    // The PROGRAM line second: the line interpreter reads it (and reports the lines it cannot run).
    w.notes.clear();
    // The successful cases above left a program element; freeing it lets the count below show that
    // the line run made none.
    ScriptRun::FreeProgramElement();
    const auto lines = runText("WORLD.ObjectModel.S.Name\nPROGRAM p; BEGIN END.");
    ASSERT_FALSE(lines.empty());
    // rfind at position 0 tests that the first line starts with the prefix.
    EXPECT_EQ(lines.front().rfind("ERROR 2: ", 0), 0u) << "the interpreter's report of the line it cannot run";
    EXPECT_EQ(programCount(w.model), 0);
}

TEST_F(script_run, RuntimeErrorIsReportedByTheProgram)
{
    w.notes.clear();
    // A condition that is not a boolean still ends the run with "[OK]...Done"; the message goes to
    // the world's notes, not to the run's output.
    EXPECT_EQ(runText("PROGRAM p; BEGIN IF WORLD.ObjectModel\\N.Value THEN ; END."),
              (std::vector<std::string>{"Compiling...", "    [OK]...", "Running...", "    [OK]...Done"}));
    EXPECT_EQ(w.notes.messages(), (std::vector<std::string>{std::string("Není boolean"_cz)}));
}

TEST_F(script_run, RunsTheProgramItCompiledNotAnotherNamedProgram)
{
    // A line script makes an element named PROGRAM of its own.
    auto* other = new TOwnerEntity();
    other->SetName("PROGRAM");
    w.model->NextElement(other);
    WeakRef<TElement> otherRef(other);
    EXPECT_EQ(runText(kQelProgram).back(), "    [OK]...Done");
    // The WeakRef is empty once the run has freed the older element named PROGRAM.
    EXPECT_FALSE(otherRef) << "the run frees an older element named PROGRAM";
    EXPECT_EQ(w.n->GetAsInteger(), 240);

    // Another PROGRAM appended after the compiled one is not what runs.
    w.n->SetAsInteger(0);
    auto* decoy = new TOwnerEntity();
    decoy->SetName("PROGRAM");
    // The decoy is inserted at index 0, ahead of the compiled program; Program() still points at
    // the compiled one, so its run sets N back to 240.
    w.model->Insert(0, decoy);
    ASSERT_NE(run.Program(), nullptr);
    run.Program()->Run();
    EXPECT_EQ(w.n->GetAsInteger(), 240);
}

TEST(script_dialog_settings, DefaultsHistoryAndTwoSections)
{
    test::TempDir dir;
    const std::string ini = paths::fromNative(dir.path() / "LHP.INI");
    // Loading a file that does not exist yet gives the defaults checked below.
    ScriptDialogSettings fresh = ScriptDialogSettings::Load(ini);
    EXPECT_EQ(fresh.Left, 0);
    EXPECT_EQ(fresh.Top, 0);
    EXPECT_EQ(fresh.Width, 200);
    EXPECT_EQ(fresh.Height, 200);
    EXPECT_TRUE(fresh.History.empty());

    ScriptDialogSettings s;
    s.Left = 11;
    s.Top = 12;
    s.Width = 300;
    s.Height = 400;
    s.OpenDir = "C:\\data";
    // Eleven adds with a cap of ten drop the oldest, f0; the list is oldest first, so key "0"
    // holds f1 and key "9" holds f10.
    for (int i = 0; i < 11; ++i) s.AddHistory("f" + std::to_string(i) + ".qel");
    ASSERT_EQ(s.History.size(), 10u);
    EXPECT_EQ(s.History.front(), "f1.qel");
    s.Save(ini);

    const IniFile file(ini);
    // Geometry is written to QELForm and the history to QELFForm, under keys "0", "1" and so on.
    EXPECT_EQ(file.readString("QELForm", "Left", ""), "11");
    EXPECT_FALSE(file.valueExists("QELFForm", "Left"));
    EXPECT_EQ(file.readString("QELFForm", "0", ""), "f1.qel");
    EXPECT_EQ(file.readString("QELFForm", "9", ""), "f10.qel");
    EXPECT_FALSE(file.valueExists("QELFForm", "10"));

    const ScriptDialogSettings back = ScriptDialogSettings::Load(ini);
    EXPECT_EQ(back.Left, 11);
    EXPECT_EQ(back.Top, 12);
    EXPECT_EQ(back.Width, 300);
    EXPECT_EQ(back.Height, 400);
    EXPECT_EQ(back.OpenDir, "C:\\data");
    EXPECT_EQ(back.History, s.History);

    // The history stops at the first empty key; a rewrite drops stale keys.
    IniFile edit(ini);
    // Blanking key "3" stops loading after keys 0 to 2, giving three entries.
    edit.writeString("QELFForm", "3", "");
    EXPECT_EQ(ScriptDialogSettings::Load(ini).History.size(), 3u);
    ScriptDialogSettings shorter;
    shorter.AddHistory("only.qel");
    // Save rewrites the section, so key "1" from the earlier ten-entry save is gone.
    shorter.Save(ini);
    EXPECT_FALSE(IniFile(ini).valueExists("QELFForm", "1"));
}
