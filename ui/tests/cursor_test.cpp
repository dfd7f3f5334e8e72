#include <gtest/gtest.h>

#include "cursor_fixture.h"
#include "framework/Conditions.h"
#include "platform/cz.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"
#include "ui/UCasomir.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::CursorWorld;
using lhp::test::TCountingPresenter;

namespace {

TEST(ui_cursor, JumpRulesAnswerOnlyFromTheLeadingRunOfTheirPhase)
{
    CursorWorld w;
    w.rule("StGrm1VEK", "r1", "VZDY :: NAPRED", "CobOLH");
    w.rule("StGrm1VEK", "r2", "VZDY", "StGrm1ZAKM");
    w.rule("StGrm1ZAKM", "r1", "ZAKM > 0", "stGrmDrevina#DR_ZKR");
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
        TCountingPresenter::zakm = c.zakm;
        EXPECT_EQ(EKursor::DalsiOkynko(c.key, c.phase), c.expected) << c.key << " phase " << c.phase;
    }
}

TEST(ui_cursor, WithoutARuleSetEveryKeyAnswersNil)
{
    CursorWorld w;
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 0), "PohybKurzoru=nil");
    bool repaint = true;
    EXPECT_FALSE(EKursor::ProvedAkcePoEntruIhned("StGrm1VEK", repaint));
    EXPECT_FALSE(repaint);
}

TEST(ui_cursor, ABrokenJumpConditionIsReportedAndGivesNoTarget)
{
    CursorWorld w;
    test::RecorderNotifier recorder;
    ScopedNotifier scope(recorder);
    w.rule("StGrm1VEK", "r1", "ZAKM AND", "CobOLH");
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), "");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].text, std::string("Nedokážu vyhodnotit podminku \"ZAKM AND\"."_cz));
}

TEST(ui_cursor, ActionsRunByExactClassInChildOrderAndFreeTheirPresenters)
{
    CursorWorld w;
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD", "VZDY");
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD%", "ZAKM > 0");
    w.rule<TAkcePoEntru>("StGrm1ZAKM", "NeniTakovaVlastnost", "VZDY");
    w.rule<TAkcePoExitu>("StGrm1ZAKM", "VypoctiZakmeneni", "VZDY");
    w.rule<TAkcePoEntruIhned>("StGrm1ZAKM", "ObnovObrazovku%", "VZDY");
    w.rule<TAkcePoEntruIhned>("StGrm1VEK", "VypoctiZakmeneni", "ZAKM > 100");
    TCountingPresenter::zakm = 3;

    const std::size_t live = liveObjectCount();
    EXPECT_TRUE(EKursor::ProvedAkcePoEntru("StGrm1ZAKM"));
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 2);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 0);

    bool repaint = false;
    EXPECT_TRUE(EKursor::ProvedAkcePoEntruIhned("StGrm1ZAKM", repaint));
    EXPECT_TRUE(repaint);
    EXPECT_FALSE(EKursor::ProvedAkcePoEntruIhned("StGrm1VEK", repaint));  // its condition does not hold
    EXPECT_FALSE(repaint);

    EXPECT_TRUE(EKursor::ProvedAkcePoExitu("StGrm1ZAKM"));
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 1);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST(ui_cursor, AnActionConditionErrorReachesTheCaller)
{
    CursorWorld w;
    w.rule<TAkcePoEntruIhned>("StGrm1VEK", "DoplnMZD", "ZAKM AND");
    bool repaint = false;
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
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), "");
    EXPECT_EQ(EKursor::DalsiOkynko("StGrm1ZAKM", 1), "CobOLH");
    EXPECT_FALSE(EKursor::PlatiPodminka("ZAKM = 0"));
    EXPECT_TRUE(EKursor::ProvedAkcePoEntru("StGrm1VEK"));  // the rule ran; the action found nothing to act on
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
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
    for (const auto& c : cases) {
        UCasomir::Start();
        clock.advanceMillis(c.ms);
        EXPECT_EQ(UCasomir::Stop(), c.text);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(UCasomir::LastText(), c.text);
    }
    UCasomir::SetDisplay({});
}

} // namespace
