#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"

#include "testsupport/deque_pump.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

using namespace lhp;
using namespace lhp::literals;

namespace {

struct Counted {
    explicit Counted(int& alive, int id = 0) : alive(alive), id(id) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
    int id;
};

WindowMessage frameworkMessage(int& alive, int id)
{
    return WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, MessagePayload(std::make_unique<Counted>(alive, id))};
}

} // namespace

TEST(RecorderNotifier, RecordsCallsInOrderAndAnswersFromTheScript)
{
    test::RecorderNotifier recorder;
    EXPECT_EQ(&notifier(), &recorder);
    recorder.scriptAnswer(Answer::No);
    notifier().showMessage(MessageKind::Error, " TEntity.FreeAll"_cz);
    {
        BusyCursor busy;
        EXPECT_EQ(recorder.busyDepth(), 1);
        EXPECT_EQ(notifier().ask("Opravdu ukončit aplikaci ?"_cz, Buttons::YesNo), Answer::No);
    }
    notifier().beep();
    using T = test::RecorderNotifier::CallType;
    const auto& calls = recorder.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].type, T::Message);
    EXPECT_EQ(calls[0].kind, MessageKind::Error);
    EXPECT_EQ(calls[1].type, T::BeginBusy);
    EXPECT_EQ(calls[2].type, T::Question);
    EXPECT_EQ(calls[2].text, "Opravdu ukon\xE8it aplikaci ?");
    EXPECT_EQ(calls[2].buttons, Buttons::YesNo);
    EXPECT_EQ(calls[3].type, T::EndBusy);
    EXPECT_EQ(calls[4].type, T::Beep);
    EXPECT_EQ(recorder.busyDepth(), 0);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{" TEntity.FreeAll"});
}

TEST(RecorderNotifier, UnscriptedQuestionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            test::RecorderNotifier recorder;
            EXPECT_THROW(notifier().ask("Uložit?"_cz, Buttons::YesNoCancel), test::UnscriptedQuestion);
        },
        "unscripted question: Uložit?");
}

TEST(Notifier, FallbackNeverWaitsAndScopesRestore)
{
    setNotifier(nullptr);
    EXPECT_THROW(notifier().ask("?", Buttons::YesNo), std::logic_error);
    Notifier* fallback = &notifier();
    {
        test::RecorderNotifier outer;
        {
            test::RecorderNotifier inner(false);
            ScopedNotifier use(inner);
            EXPECT_EQ(&notifier(), &inner);
        }
        EXPECT_EQ(&notifier(), &outer);
    }
    EXPECT_EQ(&notifier(), fallback);
}

TEST(DequePump, DeliversInOrderIncludingWhatIsPostedWhileDraining)
{
    int alive = 0;
    std::vector<int> delivered;
    {
        test::DequePump pump;
        EXPECT_EQ(&messagePump(), &pump);
        pump.setHook([&](WindowMessage& m) {
            ASSERT_EQ(m.message, WM_APP_PLUS_100);
            ASSERT_EQ(m.wParam, FRAMEWORK_MARKER);
            const int id = m.payload.get<Counted>()->id;
            delivered.push_back(id);
            if (id == 2) {
                messagePump().post(frameworkMessage(alive, 4));
            }
        });
        for (int id : {1, 2, 3}) {
            messagePump().post(frameworkMessage(alive, id));
        }
        EXPECT_EQ(delivered.size(), 0u);
        messagePump().processPending();
        EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(pump.processPendingCalls(), 1);
        EXPECT_EQ(alive, 0); // payloads freed after delivery

        // send delivers at once, past the queue.
        messagePump().post(frameworkMessage(alive, 5));
        messagePump().send(frameworkMessage(alive, 6));
        EXPECT_EQ(delivered.back(), 6);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0); // the undelivered message's payload is freed with the pump
}

TEST(DequePump, SafetyCapStopsAMessageLoopThatRepostsItself)
{
    test::DequePump pump(50);
    int handled = 0;
    pump.setHook([&](WindowMessage& m) {
        ++handled;
        messagePump().post(WindowMessage{m.message, m.wParam, {}});
    });
    pump.post(WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, {}});
    pump.processPending();
    EXPECT_EQ(handled, 50);
    EXPECT_TRUE(pump.hitCap());
    EXPECT_EQ(pump.pendingCount(), 1u);
}

TEST(MessagePayload, TypedAccessAndRelease)
{
    int alive = 0;
    MessagePayload p(std::make_unique<Counted>(alive, 7));
    EXPECT_EQ(p.get<int>(), nullptr);
    ASSERT_NE(p.get<Counted>(), nullptr);
    EXPECT_EQ(p.release<int>(), nullptr);
    std::unique_ptr<Counted> owned = p.release<Counted>();
    EXPECT_FALSE(p);
    EXPECT_EQ(owned->id, 7);
    EXPECT_EQ(alive, 1);
    owned.reset();
    EXPECT_EQ(alive, 0);
    // The hook may take the payload out; it then outlives the delivery.
    test::DequePump pump;
    std::unique_ptr<Counted> kept;
    pump.setHook([&](WindowMessage& m) { kept = m.payload.release<Counted>(); });
    pump.post(frameworkMessage(alive, 8));
    pump.processPending();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, 8);
}

TEST(Clock, ManualClockAndMainThread)
{
    {
        test::ManualClock manual(date::encodeDate(2024, 3, 1) + date::encodeTime(6, 0, 0, 0), 1000);
        EXPECT_EQ(&currentClock(), &manual);
        EXPECT_DOUBLE_EQ(currentClock().timeOfDay(), 0.25);
        manual.advanceMillis(12 * 3600 * 1000);
        EXPECT_EQ(currentClock().steadyMillis(), 1000 + 12 * 3600 * 1000);
        EXPECT_EQ(currentClock().tickMillis(), currentClock().steadyMillis());  // a test clock drives both
        EXPECT_DOUBLE_EQ(currentClock().timeOfDay(), 0.75);
        int y = 0, m = 0, d = 0;
        date::decodeDate(currentClock().now(), y, m, d);
        EXPECT_EQ(d, 1);
    }
    // The system clock: today is after 2020 and the tick counter does not go back.
    EXPECT_GT(currentClock().now(), date::encodeDate(2020, 1, 1));
    const int64_t a = currentClock().steadyMillis();
    EXPECT_GE(currentClock().steadyMillis(), a);
    // The cheap tick counter is the same counter, at a few milliseconds' resolution, and does not go back.
    const int64_t t = currentClock().tickMillis();
    EXPECT_GE(currentClock().tickMillis(), t);
    EXPECT_LE(std::abs(t - currentClock().steadyMillis()), 1000);
    EXPECT_GE(currentClock().timeOfDay(), 0.0);
    EXPECT_LT(currentClock().timeOfDay(), 1.0);

    EXPECT_TRUE(isMainThread());
    bool onOther = true;
    std::thread([&] { onOther = isMainThread(); }).join();
    EXPECT_FALSE(onOther);
}

namespace {
// Answers every plain question with yes and keeps its text: what the question form falls back to.
class PlainQuestions : public test::RecorderNotifier {
public:
    using RecorderNotifier::RecorderNotifier;
    using Notifier::askForm;
};
} // namespace

TEST(Notifier, QuestionFormFallsBackToAPlainQuestionAndIsRecorded)
{
    PlainQuestions plain;
    plain.scriptAnswer(Answer::Yes);
    QuestionForm form;
    form.Label1 = "Soubor \"a\"";
    form.Label3 = "Chcete přesto zapsat?"_cz;
    form.ShowAnoVsem = true;
    const QuestionAnswer a = plain.Notifier::askForm(form);
    EXPECT_TRUE(a.Odpoved);
    EXPECT_FALSE(a.ProVsechny);
    ASSERT_EQ(plain.calls().size(), 1u);
    EXPECT_EQ(plain.calls()[0].text, std::string("Soubor \"a\"\nChcete přesto zapsat?"_cz));
    EXPECT_EQ(plain.calls()[0].buttons, Buttons::YesNo);

    setNotifier(nullptr);
    EXPECT_THROW(notifier().askForm(form), std::logic_error);

    test::RecorderNotifier recorder;
    recorder.scriptFormAnswer(QuestionAnswer{false, true});
    const QuestionAnswer b = notifier().askForm(form);
    EXPECT_FALSE(b.Odpoved);
    EXPECT_TRUE(b.ProVsechny);
    ASSERT_EQ(recorder.forms().size(), 1u);
    EXPECT_EQ(recorder.forms()[0].Label3, form.Label3);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(notifier().askForm(form), test::UnscriptedQuestion),
                            "unscripted question form");
}

TEST(Notifier, InputFormIsAnsweredFromTheScriptAndHasNoTextFallback)
{
    InputRequest request;
    request.Caption = "Vyhledání řetězce"_cz;
    request.Label1 = "Zadej název nového adresáře:"_cz;
    request.Edit1 = "zdroj";
    request.ShowEdit2 = false;
    setNotifier(nullptr);
    EXPECT_THROW(notifier().input(request), std::logic_error);

    test::RecorderNotifier recorder;
    recorder.scriptInputAnswer(InputAnswer{true, "novy", "", false});
    const InputAnswer answer = notifier().input(request);
    EXPECT_TRUE(answer.Aplikovano);
    EXPECT_EQ(answer.Edit1, "novy");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].type, test::RecorderNotifier::CallType::Input);
    EXPECT_EQ(recorder.calls()[0].input.Edit1, "zdroj");
    EXPECT_FALSE(recorder.calls()[0].input.ShowEdit2);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(notifier().input(request), test::UnscriptedQuestion),
                            "unscripted input form");

    // The "Ne" caption travels with the question form.
    QuestionForm form;
    form.CaptionNe = "ukončit"_cz;
    recorder.scriptFormAnswer(QuestionAnswer{});
    notifier().askForm(form);
    EXPECT_EQ(recorder.forms().back().CaptionNe, std::string("ukončit"_cz));
}
