#include <gtest/gtest.h>

#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "linecmd_fixture.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::LineCmdWorld;
using lhp::test::cz;

namespace {

// Stand-ins of the cursor-rule classes, with the properties the rule script writes.
class TPohybKurzoru : public TOwnerEntity {
    // The script makes one of these, named PohybKurzoru, in the object model; each of its children
    // is an entity for one key, holding that key's rules in the order they are tried.
    NBX_CLASS(TPohybKurzoru, TOwnerEntity, "linecmd_test")
};
class TPodminkaSkoku : public TOwnerEntity {
    // A jump rule is an entity so it can own its target as a child; describe requires exactly one
    // child.
    NBX_CLASS(TPodminkaSkoku, TOwnerEntity, "linecmd_test")
public:
    // The condition text. It must be published, as below, because describe reads it by name
    // through GetPropertyValue.
    Text Podminka;
};
class TOkynkoTlacitko : public TOwnerElement {
    NBX_CLASS(TOkynkoTlacitko, TOwnerElement, "linecmd_test")
};
class TAkcePoEntru : public TOwnerElement {
    // An action rule is an element, so it has no children and describe adds no target after its
    // condition.
    NBX_CLASS(TAkcePoEntru, TOwnerElement, "linecmd_test")
public:
    Text Podminka;
};
class TAkcePoEntruIhned : public TAkcePoEntru {
    // Differs from its base only in class name, which is what the first field of each described
    // rule tells apart.
    NBX_CLASS(TAkcePoEntruIhned, TAkcePoEntru, "linecmd_test")
};
class TAkcePoExitu : public TAkcePoEntru {
    NBX_CLASS(TAkcePoExitu, TAkcePoEntru, "linecmd_test")
};

void registerRuleStandIns()
{
    for (const ClassInfo* cls : {&TPohybKurzoru::staticClassInfo(), &TPodminkaSkoku::staticClassInfo(),
                                 &TOkynkoTlacitko::staticClassInfo(), &TAkcePoEntru::staticClassInfo(),
                                 &TAkcePoEntruIhned::staticClassInfo(), &TAkcePoExitu::staticClassInfo()})
        if (!E_Class::FindElementClass(cls->name())) E_Class::RegisterElementClass(cls);
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> results;
};

// Each case runs in its own world, so declarations and model changes never leak between rows. A
// row passes only with exactly the expected results and no message-box note.
void runTable(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        LineCmdWorld w;
        EXPECT_EQ(w.run(c.lines), c.results) << c.name;
        EXPECT_TRUE(w.notes.messages().empty()) << c.name;
    }
}

// Suffix of a block-syntax report: CRLF, the marker text, the zero-based index of the line in the
// script, CRLF, then the line itself. The second line of a script gives loc(1, ...).
std::string location(int index, const std::string& line) { return cz("\r\n ř.č."_cz) + std::to_string(index) + "\r\n" + line; }

// A statement's exception report as Results carry it under ByDDE. lineNumber counts from one, and
// the file part is empty because the lines were loaded directly rather than from a file.
std::string exceptionReport(int lineNumber, const std::string& line, const std::string& message)
{
    return cz("ERROR 2: Soubor , řádek.č."_cz) + std::to_string(lineNumber) + ":\r\n\"" + line + "\"\r\r\nChyba: " +
           message;
}

} // namespace

// Only Podminka is published. The subclasses of TAkcePoEntru publish nothing of their own, yet
// they still answer Podminka, as the expected descriptions show.
NBX_PROPERTIES(TPohybKurzoru, p) {}
NBX_PROPERTIES(TPodminkaSkoku, p) { p.field("Podminka", &TPodminkaSkoku::Podminka); }
NBX_PROPERTIES(TOkynkoTlacitko, p) {}
NBX_PROPERTIES(TAkcePoEntru, p) { p.field("Podminka", &TAkcePoEntru::Podminka); }
NBX_PROPERTIES(TAkcePoEntruIhned, p) {}
NBX_PROPERTIES(TAkcePoExitu, p) {}

// In the first case the first pass sets n to 1, and BREAK leaves both the IF and the FOR, skipping
// the assignments of 100 and 300, so {n * 10} gives 10. In the REPEAT case n > 0 holds on every
// pass, so CONTINUE always skips k = {k + 1} but still reaches the UNTIL test: n climbs to 3 with
// k at 0, giving 30. An END inside REPEAT does not end it; UNTIL still does.
TEST(linecmd_language, Blocks)
{
    // A second ELSE turns the branch off again, so only x = 'b' runs. The first THEN on the line,
    // even one inside quotes, ends the condition, and words after THEN on that line are not run.
    // An empty condition counts as false, and blocks nested in a skipped branch are skipped whole.
    // EXIT ends the run before x = 'b'.
    runTable({
        {"break inside IF inside FOR",
         {"n : INTEGER = '0'", "FOR e IN WORLD.ObjectModel", "IF 1 = 1 THEN", "n = {n + 1}", "BREAK", "n = '100'",
          "ELSE", "n = '200'", "END", "n = '300'", "END", "{n * 10}"},
         {"10"}},
        {"continue inside REPEAT",
         {"n : INTEGER = '0'", "k : INTEGER = '0'", "REPEAT", "n = {n + 1}", "IF n > 0 THEN", "CONTINUE", "END",
          "k = {k + 1}", "UNTIL n >= 3", "{n * 10 + k}"},
         {"30"}},
        {"END leaves REPEAT open", {"n : INTEGER = '0'", "REPEAT", "n = {n + 1}", "END", "UNTIL n >= 2", "n"}, {"2"}},
        {"WHILE false at the start", {"n : INTEGER = '5'", "WHILE n < 3", "n = '0'", "END", "n"}, {"5"}},
        {"WHILE counts", {"n : INTEGER = '0'", "WHILE n < 3", "n = {n + 1}", "END", "n"}, {"3"}},
        {"IF ELSE", {"x : STRING", "IF 1 = 0 THEN", "x = 'a'", "ELSE", "x = 'b'", "END", "x"}, {"b"}},
        {"second ELSE skips", {"x : STRING = 'a'", "IF 1 = 0 THEN", "ELSE", "x = 'b'", "ELSE", "x = 'c'", "END", "x"},
         {"b"}},
        {"empty condition is false", {"x : STRING = 'a'", "IF THEN", "x = 'b'", "END", "x"}, {"a"}},
        {"THEN anywhere cuts the condition", {"x : STRING = 'a'", "IF 'a' = 'aTHEN' THEN", "x = 'b'", "END", "x"},
         {"b"}},
        {"text after THEN is ignored", {"x : STRING = 'a'", "IF 1 = 1 THEN x = 'c'", "END", "x"}, {"a"}},
        {"nested blocks in a skipped block",
         {"x : STRING = 'a'", "IF 1 = 0 THEN", "WHILE 1 = 1", "x = 'b'", "END", "ELSE", "x = 'c'", "END", "x"},
         {"c"}},
        {"comments", {"x : STRING = 'a' // comment", "// x = 'b'", "; x = 'c'", "x"}, {"a"}},
        {"comment block ends at its closing line, which runs",
         {"x : STRING = 'a'", "* start", "x = 'b'", "*", "x"}, {"a"}},
        {"EXIT ends the run", {"x : STRING = 'a'", "EXIT", "x = 'b'"}, {"a"}},
        {"END. is the keyword", {"n : INTEGER = '0'", "WHILE n < 2", "n = {n + 1}", "END.", "n"}, {"2"}},
        {"IFx is a statement", {"IFx"}, {"0"}},
    });
}

TEST(linecmd_language, LoopsFollowTheModel)
{
    LineCmdWorld w;
    auto* second = new TOwnerEntity();
    second->SetName("druha");
    w.model->NextElement(second);
    // S now has two owners, the model and druha. So FOR ... OUT over S passes twice (n is 2) and
    // leaves x holding druha, the name from the last pass.
    second->NextElement(w.s);
    EXPECT_EQ(w.run({"n : INTEGER = '0'", "FOR o OUT WORLD.ObjectModel.S", "n = {n + 1}", "x : STRING = o.Name",
                     "END", "x", "n"}),
              std::vector<std::string>{"2"});
    auto cl = w.interpreter({"FOR o OUT WORLD.ObjectModel.S", "x : STRING = o.Name", "END"});
    cl->Execute();
    EXPECT_EQ(cl->FindVariable("x")->GetAsString(), "druha");

    // A list freed inside its loop ends the loop cleanly; its variable reads nil.
    EXPECT_EQ(w.run({"WORLD.ObjectModel.CREATEELEMENT(OwnerEntity, lst)", "ACTIVEELEMENT = WORLD.ObjectModel.lst",
                     "CREATEELEMENT(StringElement, a)", "CREATEELEMENT(StringElement, b)", "n : INTEGER = '0'",
                     "FOR e IN WORLD.ObjectModel.lst", "n = {n + 1}", "WORLD.ObjectModel.lst.FREE()", "END", "e",
                     "{n}"}),
              std::vector<std::string>{"1"});
    // The loop above made one pass: freeing the list it walks ended it, and the list is gone from
    // the model. In the next run each pass frees the current element, which shortens the list
    // under the loop, so three elements give only two passes.
    EXPECT_EQ(w.model->FindElementByName("lst"), nullptr);
    // An element freed from the list inside the loop shortens it.
    EXPECT_EQ(w.run({"WORLD.ObjectModel.CREATEELEMENT(OwnerEntity, l2)", "ACTIVEELEMENT = WORLD.ObjectModel.l2",
                     "CREATEELEMENT(StringElement, a)", "CREATEELEMENT(StringElement, b)",
                     "CREATEELEMENT(StringElement, c)", "n : INTEGER = '0'", "FOR e IN ACTIVEELEMENT",
                     "n = {n + 1}", "e.FREE()", "END", "{n}"}),
              std::vector<std::string>{"2"});
}

TEST(linecmd_language, BlockErrorsCarryTheirLocation)
{
    // stops tells whether the error ends the whole run; it is judged by the probe line appended
    // below.
    struct ErrorCase {
        std::vector<std::string> lines;
        std::string report;  // the one message box
        bool stops;
    };
    const auto loc = [](int i, const std::string& line) { return location(i, line); };
    // FOR errors found after the header is read do not stop the run: the loop body is skipped, yet
    // the lines after it still run. Duplicate function names match without regard to case (f and
    // F). The last case's report carries no location suffix.
    const std::vector<ErrorCase> cases = {
        {{"ELSE"}, cz("Chyba Syntaxe, chybí IF"_cz) + loc(0, "ELSE"), true},
        {{"IF 1 = 1"}, cz("Chyba Syntaxe, chybí THEN"_cz) + loc(0, "IF 1 = 1"), true},
        {{"FOR"}, cz("Cyklus FOR, chybí proměnná"_cz) + loc(0, "FOR"), true},
        {{"FOR e AT WORLD"}, cz("Cyklus FOR, chybí IN|OUT"_cz) + loc(0, "FOR e AT WORLD"), true},
        {{"FOR e IN WORLD.ObjectModel.S.Value", "WORLD.ObjectModel.N.Value = '99'", "END"},
         cz("Cyklus FOR,\"WORLD.ObjectModel.S.Value\" není entita "_cz) + loc(0, "FOR e IN WORLD.ObjectModel.S.Value"),
         false},
        {{"FOR e OUT WORLD.ObjectModel.nic", "END"},
         "Cyklus FOR,\"WORLD.ObjectModel.nic\" not Assigned " + loc(0, "FOR e OUT WORLD.ObjectModel.nic"), false},
        {{"x : INTEGER", "FOR x IN WORLD.ObjectModel", "END"},
         cz("Cyklus FOR, redeklarace proměnné \"x\" jiného typu [integer] "_cz) + loc(1, "FOR x IN WORLD.ObjectModel"),
         false},
        {{"END"}, cz("Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] "_cz) + loc(0, "END"), true},
        {{"UNTIL 1 = 1"}, cz("Chyba Syntaxe, chybí REPEAT "_cz) + loc(0, "UNTIL 1 = 1"), true},
        {{"BREAK"}, cz("Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "_cz) + loc(0, "BREAK"), true},
        {{"FUNCTION f(a : INTEGER)", "END", "FUNCTION F(b : INTEGER)"},
         cz("Duplikované jméno funkce "_cz) + loc(2, "FUNCTION F(b : INTEGER)"), true},
        {{"FUNCTION f)a("}, cz("Function Závorky - Chybí nebo špatné pořadí "_cz) + loc(0, "FUNCTION f)a("), true},
        {{"FUNCTION f(a : NIC)"}, cz("Proměnná - neznámý typ: NIC "_cz) + loc(0, "FUNCTION f(a : NIC)"), true},
        {{"FUNCTION f(a : INTEGER, a : STRING)"},
         cz("Proměnná - redeklarace jiného typu: a : INTEGER, a : STRING"_cz), true},
    };
    for (const ErrorCase& c : cases) {
        LineCmdWorld w;
        std::vector<std::string> lines = c.lines;
        // The probe: S reads 'po' afterwards only if execution went on past the error.
        lines.push_back("WORLD.ObjectModel.S.Value = 'po'");
        // ByDDE is off, so each report goes to the message box and shows up in notes, not in
        // Results.
        auto cl = w.interpreter(lines, false);
        cl->Execute();
        EXPECT_EQ(w.notes.messages(), std::vector<std::string>{c.report}) << c.lines.front();
        EXPECT_EQ(w.s->GetAsString(), c.stops ? "text" : "po") << c.lines.front();
        // N stays 7 in every case, so no body of a failed block ran, including the FOR body that
        // assigns 99.
        EXPECT_EQ(w.n->GetAsInteger(), 7) << c.lines.front();
    }
}

// Error positions count from one. Position 10 in S.FREEALL() is its opening parenthesis, as are 25
// in WORLD.ObjectModel.S.DOIT() and 17 in WORLD.CREATETOOL(Tool, t). Both syntax cases name
// position 38: in one it is the closing parenthesis before the trailing x, in the other the spot
// where that parenthesis is missing.
TEST(linecmd_language, Commands)
{
    // CREATE without a name names the element after the class text as written, and a quoted name
    // keeps its quotes. An unknown class is reported with a T prefixed, as TNic. A second argument
    // to a one-parameter function fails at list index 1. Arguments split only on commas outside
    // quotes, while a function header separates its parameters with semicolons.
    runTable({
        {"CREATE names by the class text", {"e : TElement = CREATE(StringElement)", "e.Name"}, {"StringElement"}},
        {"CREATE with a name", {"e : TElement = CREATE(TStringElement, jmeno)", "e.Name"}, {"jmeno"}},
        {"CREATEELEMENT and FINDELEMENTBYNAME",
         {"WORLD.ObjectModel.CREATEELEMENT(StringElement, novy)", "WORLD.ObjectModel.FINDELEMENTBYNAME(novy).Name"},
         {"novy"}},
        {"FINDELEMENTBYCLASS", {"WORLD.ObjectModel.FINDELEMENTBYCLASS(IntegerElement).Name"}, {"N"}},
        {"a missing element ends the reference", {"WORLD.ObjectModel.FINDELEMENTBYNAME(nic).Name"}, {""}},
        {"FREEALL of no entity",
         {"ACTIVEELEMENT = WORLD.ObjectModel", "S.FREEALL()"},
         {exceptionReport(2, "S.FREEALL()", cz("Objekt na pozici 10 není Entita"_cz))}},
        {"DOIT of no tool",
         {"WORLD.ObjectModel.S.DOIT()"},
         {exceptionReport(1, "WORLD.ObjectModel.S.DOIT()", cz("Objekt na pozici 25 není Tool"_cz))}},
        {"CREATETOOL of no technology",
         {"WORLD.CREATETOOL(Tool, t)"},
         {exceptionReport(1, "WORLD.CREATETOOL(Tool, t)", cz("Objekt na pozici 17 není Technology"_cz))}},
        {"text after the call",
         {"WORLD.ObjectModel.FINDELEMENTBYNAME(S)x"},
         {exceptionReport(1, "WORLD.ObjectModel.FINDELEMENTBYNAME(S)x",
                          cz("Syntaktická chyba - na pozici 38 očekávám \".\" nebo nic"_cz))}},
        {"unclosed argument list",
         {"WORLD.ObjectModel.FINDELEMENTBYNAME(S"},
         {exceptionReport(1, "WORLD.ObjectModel.FINDELEMENTBYNAME(S",
                          cz("Syntaktická chyba - na pozici 38 očekávám  \")\""_cz))}},
        {"unknown call word", {"nevim()"}, {exceptionReport(1, "nevim()", cz("chybná funkce: nevim"_cz))}},
        {"unknown class", {"CREATE(Nic)"}, {exceptionReport(1, "CREATE(Nic)", cz("Nebix nenašel třídu TNic"_cz))}},
        {"unknown type", {"x : NIC"}, {exceptionReport(1, "x : NIC", cz("Chybná definice proměnné- Neznámý typ: NIC"_cz))}},
        {"redeclaration",
         {"x : INTEGER", "x : STRING"},
         {exceptionReport(2, "x : STRING", cz("Chybná definice proměnné redeklarace jiného typu: STRING"_cz))}},
        {"same declaration keeps the value", {"x : INTEGER = '4'", "x : INTEGER", "x"}, {"4"}},
        {"too many arguments",
         {"FUNCTION f(a : INTEGER)", "END", "f('1', '2')"},
         {exceptionReport(3, "f('1', '2')", "List index out of bounds (1)")}},
        {"a quoted name keeps its quotes for CREATE", {"e : TElement = CREATE(StringElement, 'q')", "e.Name"},
         {"'q'"}},
        {"arguments split outside quotes",
         {"FUNCTION spoj(a : STRING; b : STRING)", "{a + b}", "END", "spoj('x,y', \"(z)\")"},
         {"x,y(z)"}},
    });
}

TEST(linecmd_language, ToolCalls)
{
    LineCmdWorld w;
    // destroyed is static and shared by every test, so the count is taken as a difference from
    // this point.
    const int destroyedBefore = test::TTestResultTool::destroyed;
    const std::size_t live = liveObjectCount();
    // The positional 'p' fills position 0, Arg, and Named:'v' sets that property by name.
    EXPECT_EQ(w.run({"TTestResultTool('p', Named:'v')"}), std::vector<std::string>{"arg=p;named=v"});
    EXPECT_EQ(w.run({"TTestResultTool('C:\\x')"}), std::vector<std::string>{"arg=C:\\x;named="});
    EXPECT_EQ(w.run({"TTestResultTool(C:\\x)"}), std::vector<std::string>{"arg=;named="});
    EXPECT_EQ(w.run({"TTestResultTool(a::b)"}), std::vector<std::string>{"arg=a::b;named="});
    // The tool's Output is the current object; its Input is the object the reference reached.
    EXPECT_EQ(w.run({"WORLD.ObjectModel.S.TTestResultTool().Name"}), std::vector<std::string>{"S"});
    // The argument is S's value, still the 'text' the world gave it, and the tool's Result is what
    // x receives.
    EXPECT_EQ(w.run({"x : STRING = WORLD.ObjectModel.N.TTestResultTool(WORLD.ObjectModel.S.Value)", "x"}),
              std::vector<std::string>{"arg=text;named="});
    // Six tool calls ran above and each tool was destroyed after its call, leaving the live object
    // count where it started.
    EXPECT_EQ(test::TTestResultTool::destroyed - destroyedBefore, 6);
    EXPECT_EQ(liveObjectCount(), live);
    // A word beginning with T gets no prefix: the class must be named in full.
    EXPECT_EQ(w.run({"TestResultTool()"}),
              std::vector<std::string>{exceptionReport(1, "TestResultTool()", cz("chybná funkce: TestResultTool"_cz))});

    // An interpreter run as a tool: position 0 is the file name.
    w.scripts.add("nastav.qel", "WORLD.ObjectModel.S.Value = 'ze skriptu'\n");
    w.run({"CommandLine('nastav.qel')"});
    EXPECT_EQ(w.s->GetAsString(), "ze skriptu");
}

TEST(linecmd_language, CallAndInclude)
{
    LineCmdWorld w;
    // lib.qel defines a function and a variable; volej.qel calls a function it does not define.
    w.scripts.add("lib.qel", "FUNCTION tri()\r\n'3'\r\nEND\r\nlibvar : STRING = 'z knihovny'\r\n");
    w.scripts.add("volej.qel", "ctyri()\n");
    // INCLUDE runs the file in the current interpreter, so both tri and libvar stay visible: '3'
    // is joined with the variable's text.
    EXPECT_EQ(w.run({"INCLUDE('lib.qel')", "x : STRING = tri()", "{x + libvar}"}),
              std::vector<std::string>{"3z knihovny"});
    // CALL runs the file on its own, so tri is unknown afterwards. Under ByDDE the report lands in
    // Results, so notes stay empty.
    EXPECT_EQ(w.run({"CALL(lib.qel)", "tri()"}),
              std::vector<std::string>{exceptionReport(2, "tri()", cz("chybná funkce: tri"_cz))});
    EXPECT_TRUE(w.notes.messages().empty());

    // A called script has functions of its own only; its reports go to the message box.
    w.run({"FUNCTION ctyri()", "'4'", "END", "CALL(volej.qel)"});
    // ctyri from the caller is not visible in the called script, and that script's report goes to
    // notes even though the caller runs ByDDE.
    ASSERT_EQ(w.notes.messages().size(), 1u);
    EXPECT_NE(w.notes.messages()[0].find(cz("chybná funkce: ctyri"_cz)), std::string::npos);
    w.notes.clear();

    // CALL takes the name as written: the quotes are part of it.
    w.run({"CALL('lib.qel')"});
    // The quoted name is resolved against the program directory with its quotes kept, so no file
    // matches.
    EXPECT_EQ(w.notes.messages(),
              std::vector<std::string>{cz("Skriptový soubor "_cz) + U_string::ProgramDir() + "'lib.qel' nenalezen !"});
    w.notes.clear();

    // INCLUDE through a variable.
    EXPECT_EQ(w.run({"soubor : STRING = 'lib.qel'", "INCLUDE(soubor)", "tri()"}), std::vector<std::string>{"3"});
}

TEST(linecmd_language, CursorRuleScriptFormat)
{
    registerRuleStandIns();
    LineCmdWorld w;
    // Without an in-memory source the script is read from the data directory on disk; the
    // fixture's source is put back right after the run.
    setScriptSource(nullptr);  // the real file, through the path resolver
    TCommandLine cl;
    cl.SetActualDirectory(LHP_LINECMD_DATA_DIR);
    cl.SetFileName("pohkurz_small.qel");
    cl.Execute();
    setScriptSource(&w.scripts);
    ASSERT_TRUE(w.notes.messages().empty()) << w.notes.messages().front();

    auto* rules = as<TPohybKurzoru>(w.model->FindElementByName("PohybKurzoru"));
    ASSERT_NE(rules, nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < rules->Count(); ++i) keys.push_back(rules->GetElement(i)->GetName());
    EXPECT_EQ(keys, (std::vector<std::string>{"StGrm1VEK", "StGrm1ZAKM", "stGrmDrevina#DR_ZKR", "ProvedAkceNaPocatku"}));

    // Each rule as class, condition and (for a jump) its target, in the order they are tried.
    auto describe = [](TEntity* key) {
        // Builds Class|Name|Podminka for each rule in turn, and appends |target for a jump rule,
        // whose one child is the target.
        std::vector<std::string> out;
        for (int i = 0; i < key->Count(); ++i) {
            TElement* rule = key->GetElement(i);
            std::string line = std::string(rule->ClassName()) + "|" + rule->GetName() + "|" +
                               rule->GetPropertyValue("Podminka");
            if (auto* jump = as<TPodminkaSkoku>(rule)) {
                EXPECT_EQ(jump->Count(), 1);
                if (jump->Count() == 1) line += "|" + jump->GetElement(0)->GetName();
            }
            out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(describe(static_cast<TEntity*>(rules->GetElement(0))),
              (std::vector<std::string>{"TPodminkaSkoku|s1|VZDY :: NAPRED|CobOLH", "TPodminkaSkoku|s2|VZDY|StGrm1ZAKM",
                                        "TAkcePoEntru|DoplnMZD|VZDY", "TAkcePoEntru|DoplnMZD%|VZDY",
                                        "TAkcePoExitu|VypoctiZakmeneni|VZDY"}));
    EXPECT_EQ(describe(static_cast<TEntity*>(rules->GetElement(1))),
              (std::vector<std::string>{"TPodminkaSkoku|s1|ZAKM = 0|stGrmDrevina#DR_ZKR"}));
    EXPECT_EQ(describe(static_cast<TEntity*>(rules->GetElement(2))),
              (std::vector<std::string>{"TPodminkaSkoku|s1|VZDY|stGrmDrevina#ZAST"}));
    EXPECT_EQ(describe(static_cast<TEntity*>(rules->GetElement(3))),
              (std::vector<std::string>{"TAkcePoExitu|NastavPocatek|DR_ZKR = 'SM'"}));
}

TEST(linecmd_language, SoundFixes)
{
    {
        // A freed active element reads as the world.
        LineCmdWorld w;
        // Once the active element is freed, Name resolves against the world, so x takes the
        // world's name and S is gone from the model.
        EXPECT_EQ(w.run({"ACTIVEELEMENT = WORLD.ObjectModel.S", "ACTIVEELEMENT.FREE()", "x : STRING = Name", "x"}),
                  std::vector<std::string>{w.world->GetName()});
        EXPECT_EQ(w.model->FindElementByName("S"), nullptr);
    }
    {
        // What the run stands on cannot be freed.
        LineCmdWorld w;
        const int count = w.model->Count();
        // Each line targets the world, the model, the variables, the running interpreter or the
        // class list. Every one is refused with a report in Results, and the model and the global
        // world stay as they were.
        for (const char* line : {"WORLD.FREE()", "WORLD.FREEALL()", "WORLD.ObjectModel.FREE()", "SELF.Vars.FREE()",
                                 "SELF.FREE()", "WORLD.ObjectClasses.FREE()"}) {
            const auto results = w.run({"x : INTEGER", line});
            ASSERT_EQ(results.size(), 1u) << line;
            EXPECT_NE(results[0].find(cz("Chyba: Objekt nelze uvolnit: "_cz)), std::string::npos) << line;
        }
        EXPECT_EQ(w.model->Count(), count);
        EXPECT_EQ(WCSWorld, w.world.get());
        // Nor what holds a running interpreter as its only owner.
        w.run({"ACTIVEELEMENT = WORLD.ObjectModel", "CREATEELEMENT(OwnerEntity, box)",
               "box.CREATEELEMENT(CommandLine, c)", "box.c.Line = 'WORLD.ObjectModel.box.FREE()'", "box.c.DOIT()"});
        // The inner interpreter c tried to free box, its owner, while running; the refusal went to
        // notes and box remains.
        ASSERT_EQ(w.notes.messages().size(), 1u);
        EXPECT_NE(w.notes.messages()[0].find(cz("Chyba: Objekt nelze uvolnit: box"_cz)), std::string::npos);
        EXPECT_NE(w.model->FindElementByName("box"), nullptr);
        w.notes.clear();
        // Freeing the variables the assignment writes to leaves nothing dangling.
        auto cl = w.interpreter({"x : INTEGER", "x = SELF.Vars.FREEALL()"});
        cl->Execute();
        EXPECT_EQ(cl->FindVariable("x"), nullptr);
    }
    {
        // Re-entry and runaway nesting are refused.
        LineCmdWorld w;
        EXPECT_EQ(w.run({"SELF.DOIT()"}),
                  std::vector<std::string>{exceptionReport(1, "SELF.DOIT()", cz("Skript už běží"_cz))});
        auto cl = w.interpreter({"FUNCTION f()", "x = f()", "END", "f()", "WORLD.ObjectModel.S.Value = 'dal'"}, false);
        cl->Execute();
        // f calls itself with no end. Nesting stops at 64 with a single report, and the line after
        // f() still runs. The function is left with iteration -1 and no copies.
        ASSERT_EQ(w.notes.messages().size(), 1u);
        EXPECT_EQ(w.notes.messages()[0], cz("Soubor , řádek.č.1:\r\n\"x = f()\"\r\r\nChyba: Příliš mnoho vnořených volání skriptu (64)"_cz));
        EXPECT_EQ(w.s->GetAsString(), "dal");
        EXPECT_EQ(cl->FindFunction("f")->GetIteration(), -1);
        EXPECT_EQ(cl->FindFunction("f")->GetIterationCopies()->Count(), 0);
    }
    {
        // A failed call leaves the function whole for the next one, and a call that runs no statement answers empty.
        LineCmdWorld w;
        auto cl = w.interpreter({"FUNCTION g()", "WORLD.ObjectModel.cil.Value = 'ok'", "'hotovo'", "END",
                                 "a : STRING = g()", "WORLD.ObjectModel.CREATEELEMENT(StringElement, cil)",
                                 "b : STRING = g()", "FUNCTION h(k : INTEGER)", "IF k = 1 THEN", "'jedna'", "END",
                                 "END", "c : STRING = h('1')", "d : STRING = h('2')"},
                                false);
        cl->Execute();
        // Only the first call of g fails, because cil does not exist yet, so a stays empty and b
        // later gets 'hotovo'. h('2') runs no value line, so d is empty.
        EXPECT_EQ(w.notes.messages().size(), 1u);
        EXPECT_EQ(cl->FindVariable("a")->GetAsString(), "");
        EXPECT_EQ(cl->FindVariable("b")->GetAsString(), "hotovo");
        EXPECT_EQ(w.model->FindElementByName("cil")->GetPropertyValue("Value"), "ok");
        EXPECT_EQ(cl->FindVariable("c")->GetAsString(), "jedna");
        EXPECT_EQ(cl->FindVariable("d")->GetAsString(), "");
    }
    {
        // An unclosed comment block does not silence the next run.
        LineCmdWorld w;
        auto cl = w.interpreter({"* nekonci"});
        cl->Execute();
        // The comment block is still open at the end of this run, yet the next Execute still runs
        // its line.
        EXPECT_TRUE(cl->CommentBlock());
        cl->Lines() = {"'bezi'"};
        cl->Execute();
        EXPECT_EQ(cl->Results(), std::vector<std::string>{"bezi"});
    }
    {
        // Scripts generate long flat conditions: 75,000 terms in an IF (about as many as the length limit of a
        // condition lets through) and 100,000 in braces.
        LineCmdWorld w;
        std::string condition = "x = 0";
        std::string sum = "1";
        // condition becomes x = 0 OR x = 1 ... OR x = 74999, which is 75,000 terms, and sum is 1 +
        // 1 ... with 100,000 ones. x = 74999 matches only the last term.
        for (int i = 1; i < 100000; ++i) {
            if (i < 75000) condition += " OR x = " + std::to_string(i);
            sum += " + 1";
        }
        EXPECT_EQ(w.run({"x : INTEGER = '74999'", "y : STRING = 'ne'", "IF " + condition + " THEN", "y = 'ano'",
                         "END", "{" + sum + "}", "{y}"}),
                  std::vector<std::string>{"ano"});
        EXPECT_EQ(w.run({"{" + sum + "}"}), std::vector<std::string>{"100000"});
    }
    {
        // Everything an interpreter made goes with it.
        { LineCmdWorld registrations; }
        // A throwaway world is built first, so registrations made by the first construction are
        // already counted in before.
        const std::size_t before = liveObjectCount();
        {
            LineCmdWorld w;
            w.scripts.add("lib.qel", "FUNCTION tri()\r\n'3'\r\nEND\r\n");
            w.run({"INCLUDE('lib.qel')", "FUNCTION f(a : INTEGER)", "{a}", "END", "x : INTEGER = f(tri())",
                   "e : TElement = CREATE(StringElement)", "CREATE(OwnerEntity)"});
        }
        EXPECT_EQ(liveObjectCount(), before);
    }
}
