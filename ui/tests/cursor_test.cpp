/*
 * Tests how EKursor answers the next control for a key and phase, and how it runs enter,
 * immediate-enter and exit actions whose conditions hold. It also covers condition evaluation
 * through the default presenter, target splitting, loading rule sets from scripts, and the
 * UCasomir stopwatch text. Most tests build rules by hand through CursorWorld and read the
 * counting presenter's static counters. The script tests supply files through RuleScriptFiles,
 * which serves as the script source while it lives.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cursor_fixture.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "framework/Conditions.h"
#include "framework/E_Class.h"
#include "platform/cz.h"
#include "scripting/CommandLine.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"
#include "ui/Registration.h"
#include "ui/UCasomir.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::CursorWorld;
using lhp::test::TCountingPresenter;

namespace {

// Rule scripts held in memory, found by their whole name.
class RuleScriptFiles : public ScriptSource {
public:
    // Registers itself as the global script source and unregisters on destruction. Copying is
    // deleted so that only one instance does this.
    RuleScriptFiles() { setScriptSource(this); }
    ~RuleScriptFiles() override { setScriptSource(nullptr); }
    RuleScriptFiles(const RuleScriptFiles&) = delete;
    RuleScriptFiles& operator=(const RuleScriptFiles&) = delete;
    void add(const std::string& name, std::string_view text) { files_[name] = std::string(text); }
    // Returns false for an unknown name, which the loader reports as a missing file. Otherwise the
    // stored text is split into lines.
    bool load(const std::string& name, std::vector<std::string>& lines) override
    {
        const auto it = files_.find(name);
        if (it == files_.end()) return false;
        lines = splitScriptLines(it->second);
        return true;
    }

private:
    std::map<std::string, std::string> files_;
};

TEST(ui_cursor, JumpRulesAnswerOnlyFromTheLeadingRunOfTheirPhase)
{
    CursorWorld w;
    // A condition ending in ":: NAPRED" answers phase 0, and the others answer phase 1. Phase 1 on
    // this key still answers empty because its first rule is a phase-0 rule, so r2 is never
    // reached.
    w.rule("StGrm1VEK", "r1", "VZDY :: NAPRED", "CobOLH");
    w.rule("StGrm1VEK", "r2", "VZDY", "StGrm1ZAKM");
    w.rule("StGrm1ZAKM", "r1", "ZAKM > 0", "stGrmDrevina#DR_ZKR");
    // Case and surrounding spaces in VZDY and NAPRED do not matter.
    w.rule("CobOLH", "r1", "  vzdy :: napred ", "StGrm1VEK");
    w.rule("Prazdny", "r1", "VZDY");  // holds, but names no target

    struct Case {
        const char* key;
        int phase;
        int zakm;
        const char* expected;
    } cases[] = {
        {"StGrm1VEK", 0, 0, "CobOLH"},
        {"STGRM1VEK", 1, 0, ""},  // keys compared without regard to case; the first rule is a NAPRED rule
        {"StGrm1ZAKM", 0, 5, ""},
        {"StGrm1ZAKM", 1, 5, "stGrmDrevina#DR_ZKR"},
        {"StGrm1ZAKM", 1, 0, ""},
        {"CobOLH", 0, 0, "StGrm1VEK"},
        {"Prazdny", 1, 0, ""},
        {"Neznamy", 0, 0, "PohybKurzoru=nil"},
    };
    for (const Case& c : cases) {
        // The zakm value feeds ZAKM > 0 through the counting presenter.
        TCountingPresenter::zakm = c.zakm;
        // An unknown key answers the text "PohybKurzoru=nil", the same text returned when there is
        // no rule set.
        EXPECT_EQ(EKursor::DalsiOkynko(c.key, c.phase), c.expected) << c.key << " phase " << c.phase;
    }
}

TEST(ui_cursor, WithoutARuleSetEveryKeyAnswersNil)
{
    CursorWorld w;
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 0), "PohybKurzoru=nil");
    bool repaint = true;
    // With no rule set, the immediate action runs nothing and clears repaint.
    EXPECT_FALSE(EKursor::ProvedAkcePoEntruIhned("StGrm1VEK", repaint));
    EXPECT_FALSE(repaint);
}

TEST(ui_cursor, ABrokenJumpConditionIsReportedAndGivesNoTarget)
{
    CursorWorld w;
    test::RecorderNotifier recorder;
    ScopedNotifier scope(recorder);
    w.rule("StGrm1VEK", "r1", "ZAKM AND", "CobOLH");
    // A condition that fails to parse gives an empty target and exactly one notification quoting
    // the condition.
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), "");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].text, std::string("Nedokážu vyhodnotit podminku \"ZAKM AND\"."_cz));
}

TEST(ui_cursor, ActionsRunByExactClassInChildOrderAndFreeTheirPresenters)
{
    CursorWorld w;
    // ProvedAkcePoEntru runs only the TAkcePoEntru rules, in child order. Both DoplnMZD rules
    // hold, and the name with a trailing % still sets DoplnMZD, so it counts twice. The unknown
    // property name is passed over and the call still returns true.
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD", "VZDY");
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD%", "ZAKM > 0");
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "NeniTakovaVlastnost", "VZDY");
    w.rule<TAkcePoExitu>("StGrm1ZAKM", "VypoctiZakmeneni", "VZDY");
    w.rule<TAkcePoEntruIhned>("StGrm1ZAKM", "ObnovObrazovku%", "VZDY");
    w.rule<TAkcePoEntruIhned>("StGrm1VEK", "VypoctiZakmeneni", "ZAKM > 100");
    TCountingPresenter::zakm = 3;

    // Counted before the calls, because every presenter made for conditions and actions must be
    // freed again.
    const std::size_t live = liveObjectCount();
    EXPECT_TRUE(EKursor::ProvedAkcePoEntru("StGrm1ZAKM"));
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 2);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 0);

    bool repaint = false;
    EXPECT_TRUE(EKursor::ProvedAkcePoEntruIhned("StGrm1ZAKM", repaint));
    // Only ObnovObrazovku% runs on this key, and it sets repaint rather than a property.
    EXPECT_TRUE(repaint);
    EXPECT_FALSE(EKursor::ProvedAkcePoEntruIhned("StGrm1VEK", repaint));  // its condition does not hold
    // A run in which no condition holds resets repaint to false.
    EXPECT_FALSE(repaint);

    // Only the exit rule runs here, setting VypoctiZakmeneni once.
    EXPECT_TRUE(EKursor::ProvedAkcePoExitu("StGrm1ZAKM"));
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 1);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST(ui_cursor, AnActionConditionErrorReachesTheCaller)
{
    CursorWorld w;
    w.rule<TAkcePoEntruIhned>("StGrm1VEK", "DoplnMZD", "ZAKM AND");
    bool repaint = false;
    // Unlike a broken jump condition, a broken action condition throws out of the call before any
    // property is set.
    EXPECT_THROW(EKursor::ProvedAkcePoEntruIhned("StGrm1VEK", repaint), std::exception);
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
}

TEST(ui_cursor, WithoutALoadedUnitOnlyVzdyHoldsAndActionsDoNothing)
{
    CursorWorld w;
    EKursor::setPresenterFactory({});  // the default: no "TLesniCelek" in the object model
    w.rule("StGrm1VEK", "r1", "ZAKM > 0", "CobOLH");
    w.rule("StGrm1ZAKM", "r1", "vzdy", "CobOLH");
    w.rule<TAkcePoEntru>("StGrm1VEK", "DoplnMZD", "VZDY");
    // Without a presenter ZAKM > 0 does not hold, while vzdy holds regardless of case.
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), "");
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1ZAKM", 1), "CobOLH");
    // Even ZAKM = 0 is false, since there is no value to compare.
    EXPECT_FALSE(EKursor::PlatiPodminka("ZAKM = 0"));
    EXPECT_TRUE(EKursor::ProvedAkcePoEntru("StGrm1VEK"));  // the rule ran; the action found nothing to act on
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
}

TEST(ui_cursor, DefaultPresenterIsARowOverTheLoadedUnitAndIsFreedEachTime)
{
    CursorWorld w;
    EKursor::setPresenterFactory({});
    auto* celek = new datasources::TLesniCelek();
    WCSWorld->ObjectModel()->NextElement(celek);
    TEtaz* etaz = celek->GetLHC()->EtazVzdy();  // the position: one storey reached through placeholders
    ASSERT_NE(etaz, nullptr);
    w.rule("StGrm1VEK", "r1", "ZAKM > 0", "CobOLH");
    const std::size_t live = liveObjectCount();
    // Each round gets a fresh presenter over the storey, so the changed ZAKM is seen while the
    // live count stays the same.
    for (int32_t zakm : {0, 7, 0}) {
        etaz->ZAKM = zakm;
        EXPECT_EQ(EKursor::PlatiPodminka("ZAKM = 0"), zakm == 0) << zakm;
        EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), zakm > 0 ? "CobOLH" : "") << zakm;
        EXPECT_EQ(liveObjectCount(), live) << zakm;
    }
    // Another element of that name is no loaded unit: nothing is presented.
    celek->SetName("Jiny");
    // A plain TOwnerEntity named TLesniCelek is not taken for the unit, so the condition fails.
    auto* cizi = new TOwnerEntity();
    cizi->SetName("TLesniCelek");
    WCSWorld->ObjectModel()->NextElement(cizi);
    etaz->ZAKM = 0;
    EXPECT_FALSE(EKursor::PlatiPodminka("ZAKM = 0"));
}

TEST(ui_cursor, TargetsSplitAtTheFirstHash)
{
    const struct {
        const char* target;
        const char* control;
        const char* column;
    } cases[] = {
        {"stGrmDrevina#DR_ZKR", "STGRMDREVINA", "DR_ZKR"},
        {"CobOLH", "COBOLH", ""},
        {"", "", ""},
        {"a#b#c", "A", "b#c"},
    };
    for (const auto& c : cases) {
        // The part before the first # becomes the control in upper case, and the rest, kept as it
        // is, becomes the column. For example, "a#b#c" gives "A" and "b#c".
        const auto t = EKursor::SplitTarget(c.target);
        EXPECT_EQ(t.control, c.control);
        EXPECT_EQ(t.column, c.column);
    }
}

TEST(ui_cursor, StopwatchFormatsTheMonotonicDifference)
{
    test::ManualClock clock(0.99999, 5'000);  // just before midnight: the time of day would wrap
    std::string shown;
    UCasomir::SetDisplay([&](const std::string& text) { shown = text; });
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {{65'042, "0:01:05,042"}, {3'600'000, "1:00:00,000"}, {7, "0:00:00,007"}, {36'000'000, "10:00:00,000"}};
    // Each case restarts the stopwatch. The text is unpadded hours, then minutes and seconds, then
    // milliseconds after a comma. For example, 65042 ms gives 0:01:05,042 and 36000000 ms gives
    // 10:00:00,000.
    for (const auto& c : cases) {
        UCasomir::Start();
        clock.advanceMillis(c.ms);
        EXPECT_EQ(UCasomir::Stop(), c.text);
        // Stop returns the text, passes it to the display callback, and LastText keeps it.
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(UCasomir::LastText(), c.text);
    }
    // The callback holds shown by reference, so it is removed before shown goes out of scope.
    UCasomir::SetDisplay({});
}

TEST(ui_cursor, RuleScriptBuildsTheRuleSetThroughTheInterpreter)
{
    // The registrations let the class names in CREATEELEMENT lines, written without the leading T,
    // resolve to the rule classes.
    registerFrameworkClasses();
    registerScriptingClasses();
    registerUiClasses();
    CursorWorld w;
    test::RecorderNotifier recorder;
    ScopedNotifier scope(recorder);
    RuleScriptFiles files;
    // The script creates the rule set, then one key holding a jump rule with its target, an enter
    // action and an exit action. Its lines end in CRLF.
    files.add("PohKurz.qel", "ACTIVEELEMENT = WORLD.ObjectModel\r\n"
                             "CREATEELEMENT(PohybKurzoru, PohybKurzoru)\r\n"
                             "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru\r\n"
                             "CREATEELEMENT(OwnerEntity, StGrm1ZAKM)\r\n"
                             "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru.StGrm1ZAKM\r\n"
                             "CREATEELEMENT(PodminkaSkoku, s1)\r\n"
                             "s1.Podminka = 'ZAKM > 0'\r\n"
                             "s1.CREATEELEMENT(OkynkoTlacitko, stGrmDrevina#DR_ZKR)\r\n"
                             "CREATEELEMENT(AkcePoEntru, DoplnMZD)\r\n"
                             "DoplnMZD.Podminka = 'VZDY'\r\n"
                             "CREATEELEMENT(AkcePoExitu, VypoctiZakmeneni)\r\n"
                             "VypoctiZakmeneni.Podminka = 'ZAKM = 0'\r\n");
    ASSERT_NE(w.world()->ObjectModel(), nullptr);  // the model is made on first use: count from after it
    const size_t liveBefore = liveObjectCount();

    // Runs the script, which leaves the rule set in the object model where RuleSet finds it.
    EKursor::NactiPohybKurzoru("PohKurz.qel");

    EXPECT_TRUE(recorder.messages().empty());
    auto* rules = dynamic_cast<TPohybKurzoru*>(EKursor::RuleSet());
    ASSERT_NE(rules, nullptr);
    auto* key = dynamic_cast<TEntity*>(rules->FindElementByName("StGrm1ZAKM"));
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->Items(), nullptr);
    // The children keep script order: jump, then enter action, then exit action.
    ASSERT_EQ(key->Items()->size(), 3u);
    auto* jump = dynamic_cast<TPodminkaSkoku*>((*key->Items())[0]);
    ASSERT_NE(jump, nullptr);
    // Compares class infos, so the jump must be a TPodminkaSkoku itself.
    EXPECT_EQ(&jump->classInfo(), &TPodminkaSkoku::staticClassInfo());
    EXPECT_EQ(jump->GetName(), "s1");
    EXPECT_EQ(std::string(jump->Podminka), "ZAKM > 0");
    auto* target = jump->FindElementByClass<TOkynkoTlacitko>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetName(), "stGrmDrevina#DR_ZKR");
    auto* enter = dynamic_cast<TAkcePoEntru*>((*key->Items())[1]);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->GetName(), "DoplnMZD");
    EXPECT_EQ(std::string(enter->Podminka), "VZDY");
    auto* exit = dynamic_cast<TAkcePoExitu*>((*key->Items())[2]);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(std::string(exit->Podminka), "ZAKM = 0");
    // The interpreter is gone; only the rule objects it built stay: the set, the key, three rules, one target.
    EXPECT_EQ(liveObjectCount(), liveBefore + 6);

    // The loaded rules answer as rules built by hand do.
    TCountingPresenter::zakm = 4;
    // With ZAKM at 4 the jump holds, but the exit condition ZAKM = 0 does not, so
    // ProvedAkcePoExitu returns false and sets nothing.
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1ZAKM", 1), "stGrmDrevina#DR_ZKR");
    EXPECT_TRUE(EKursor::ProvedAkcePoEntru("StGrm1ZAKM"));
    EXPECT_FALSE(EKursor::ProvedAkcePoExitu("StGrm1ZAKM"));
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 1);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 0);
}

TEST(ui_cursor, ARuleScriptErrorIsReportedAndKeepsWhatWasBuilt)
{
    registerFrameworkClasses();
    registerScriptingClasses();
    registerUiClasses();
    CursorWorld w;
    test::RecorderNotifier recorder;
    ScopedNotifier scope(recorder);
    RuleScriptFiles files;

    // No file of that name has been added yet, so loading reports it missing and builds no rule
    // set.
    EKursor::NactiPohybKurzoru("PohKurz.qel");
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{std::string("Skriptový soubor PohKurz.qel nenalezen !"_cz)});
    EXPECT_EQ(EKursor::RuleSet(), nullptr);
    // Without a rule set every key answers PohybKurzoru=nil.
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1ZAKM", 1), "PohybKurzoru=nil");

    recorder.clear();
    files.add("PohKurz.qel", "ACTIVEELEMENT = WORLD.ObjectModel\r\n"
                             "CREATEELEMENT(PohybKurzoru, PohybKurzoru)\r\n"
                             "Neni.Podminka = 'VZDY'\r\n"
                             "CREATEELEMENT(OwnerEntity, Pozdeji)\r\n");
    // The script names an element that does not exist. The error stops the script, so the set
    // created before it stays and Pozdeji is never created.
    EKursor::NactiPohybKurzoru("PohKurz.qel");
    ASSERT_EQ(recorder.messages().size(), 1u);
    // The one message quotes the failing script line.
    EXPECT_NE(recorder.messages()[0].find("Neni.Podminka = 'VZDY'"), std::string::npos) << recorder.messages()[0];
    ASSERT_NE(EKursor::RuleSet(), nullptr);
    EXPECT_EQ(w.world()->ObjectModel()->FindElementByName("Pozdeji"), nullptr);
}

} // namespace
