// Framework messages through the queue, the world's dispatch, the world itself and its default palette.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/Models.h"
#include "framework/Palette.h"
#include "framework/Tools.h"
#include "framework/World.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "value_fixtures.h"

namespace lhp::test {

namespace {

// Reuses the world fixture, which provides the world, the main tool, the pump and the recording
// notifier used below.
struct MessageFixture : ProbeWorldFixture {};

TEST_F(MessageFixture, ReceiverOrMainToolAndTheMarker)
{
    auto probe = std::make_unique<TMessageProbe>();
    // The message has no receiver, so dispatch sends it to the main tool.
    probe->PostMessage(7, nullptr, nullptr);       // no receiver: the main tool
    main->PostMessage(8, probe.get(), nullptr);    // to the probe
    // A window message with the number but another marker is left alone.
    auto* stray = new TNebixMessage(9, nullptr, probe.get(), nullptr);
    auto payload = std::make_unique<QueuedFrameworkMessage>();
    payload->handle = stray->Handle();
    // Carries the framework number but a different marker, so the world's handler returns before
    // touching it.
    pump.post(WindowMessage{WM_APP_PLUS_100, 124, MessagePayload(std::move(payload))});
    const WeakRef<TNebixMessage> strayRef(stray);
    pump.processPending();

    ASSERT_EQ(main->seen.size(), 1u);
    EXPECT_EQ(main->seen[0].code, 7);
    EXPECT_EQ(main->seen[0].receiver, main->Handle());  // Receiver now names the main tool
    EXPECT_EQ(main->seen[0].sender, probe->Handle());
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].code, 8);
    // The queued message is destroyed with its window message even though it was never delivered.
    EXPECT_FALSE(strayRef.get());  // dropped with its window message, undelivered
}

TEST_F(MessageFixture, PostToOwnersInOwnerOrderAndPassMessageToOwners)
{
    auto first = std::make_unique<TMessageProbe>();
    auto second = std::make_unique<TMessageProbe>();
    auto* child = new TMessageProbe();
    first->NextElement(child);
    second->NextElement(child);
    child->PostToOwners(4, nullptr);
    // One message is queued per owner, and each is addressed to that owner.
    EXPECT_EQ(pump.pendingCount(), 2u);
    pump.processPending();
    ASSERT_EQ(first->seen.size(), 1u);
    ASSERT_EQ(second->seen.size(), 1u);
    EXPECT_EQ(first->seen[0].receiver, first->Handle());
    EXPECT_EQ(second->seen[0].receiver, second->Handle());

    // Every owner declines: handled all the same. An owner that raises: one error box with the code, the next
    // owner still receives.
    TNebixMessage m(5, child, nullptr, nullptr);
    bool handled = false;
    first->throwIt = true;
    // The first owner throws. The error box shows only the code, and the second owner still
    // receives the message.
    child->PassMessageToOwners(m, handled);
    // Handled is set even though no owner took the message.
    EXPECT_TRUE(handled);
    EXPECT_EQ(second->seen.size(), 2u);
    EXPECT_EQ(notes.messages(), std::vector<std::string>{"5"});

    // An owner that takes it ends the offer.
    first->throwIt = false;
    first->takeIt = true;
    handled = false;
    child->PassMessageToOwners(m, handled);
    // The first owner takes the message, so the second owner's record does not grow.
    EXPECT_EQ(second->seen.size(), 2u);

    auto lonely = std::make_unique<TMessageProbe>();
    handled = false;
    lonely->PassMessageToOwners(m, handled);
    // An element with no owners also ends with handled set.
    EXPECT_TRUE(handled);
}

TEST_F(MessageFixture, SendToOwnersDeliversAtOnceToEveryOwner)
{
    auto first = std::make_unique<TMessageProbe>();
    auto second = std::make_unique<TMessageProbe>();
    auto* child = new TMessageProbe();
    first->NextElement(child);
    second->NextElement(child);
    child->SendToOwners(4, nullptr);
    // Sending delivers straight to the owners: nothing is queued, and the main tool sees nothing.
    EXPECT_EQ(pump.pendingCount(), 0u);
    ASSERT_EQ(first->seen.size(), 1u);
    ASSERT_EQ(second->seen.size(), 1u);
    EXPECT_EQ(first->seen[0].receiver, first->Handle());
    EXPECT_EQ(second->seen[0].sender, child->Handle());
    EXPECT_TRUE(main->seen.empty());
}

TEST_F(MessageFixture, PostItAndSendIt)
{
    auto probe = std::make_unique<TMessageProbe>();
    auto* m = new TNebixMessage(3, nullptr, probe.get(), nullptr);
    // A PostIt value of 0 posts with the message's own code (3), while 5 posts with code 5; the
    // seen codes are 3, 5 and 6.
    m->SetPropertyValue("PostIt", "0");
    pump.processPending();
    auto* n = new TNebixMessage(3, nullptr, probe.get(), nullptr);
    n->SetPropertyValue("PostIt", "5");
    pump.processPending();
    auto* s = new TNebixMessage(3, nullptr, probe.get(), nullptr);
    const WeakRef<TNebixMessage> sent(s);
    s->SetPropertyValue("SendIt", "6");  // synchronous: delivered before the setter returns, then destroyed
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen[0].code, 3);
    EXPECT_EQ(probe->seen[1].code, 5);
    EXPECT_EQ(probe->seen[2].code, 6);
    // Once sent, the message is destroyed and nothing remains queued.
    EXPECT_FALSE(sent.get());
    EXPECT_EQ(pump.pendingCount(), 0u);
}

TEST_F(MessageFixture, KillDataSparesDataThatAnEntityLists)
{
    auto probe = std::make_unique<TMessageProbe>();
    auto* loose = new TStringEntity();
    auto* listed = new TStringEntity();
    probe->NextElement(listed);
    const WeakRef<TElement> looseRef(loose), listedRef(listed);
    for (TElement* data : {static_cast<TElement*>(loose), static_cast<TElement*>(listed)}) {
        auto* m = new TNebixMessage(1, nullptr, probe.get(), data);
        // KillData frees the attached data after dispatch, unless an entity lists that data.
        m->KillData = true;
        m->Post();
    }
    pump.processPending();
    EXPECT_FALSE(looseRef.get());
    EXPECT_TRUE(listedRef.get());
}

TEST_F(MessageFixture, GoneReceiversAndRepeatedPosts)
{
    // A receiver destroyed before dispatch: the message is dropped, not rerouted to the main tool.
    auto* doomed = new TMessageProbe();
    main->PostMessage(1, doomed, nullptr);
    // The receiver is destroyed after posting and before dispatch.
    destroy(doomed);
    // A message destroyed while queued is skipped.
    auto probe = std::make_unique<TMessageProbe>();
    auto* gone = new TNebixMessage(2, nullptr, probe.get(), nullptr);
    gone->Post();
    // Destroyed while queued, so the message is skipped at dispatch.
    destroy(gone);
    // A message posted twice is delivered twice and destroyed once, after its last delivery.
    auto* twice = new TNebixMessage(3, nullptr, probe.get(), nullptr);
    const WeakRef<TNebixMessage> twiceRef(twice);
    twice->Post();
    twice->Post();
    // Each post adds to the queued count.
    EXPECT_EQ(twice->QueuedCount(), 2);
    pump.processPending();
    // The message for the destroyed receiver was dropped rather than sent to the main tool.
    EXPECT_TRUE(main->seen.empty());
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[0].code, 3);
    // The message is gone after its second delivery.
    EXPECT_FALSE(twiceRef.get());

    // A message that an entity lists survives its dispatch.
    auto* kept = new TNebixMessage(4, nullptr, probe.get(), nullptr);
    probe->NextElement(kept);
    const WeakRef<TNebixMessage> keptRef(kept);
    kept->Post();
    pump.processPending();
    // Listed by the probe, so the message survives its dispatch.
    EXPECT_TRUE(keptRef.get());

    // A receiver that raises: swallowed, the queue goes on.
    probe->throwIt = true;
    // The probe throws on receipt. Unlike PassMessageToOwners, this shows no error box, and the
    // next queued message still arrives.
    probe->PostMessage(5, probe.get(), nullptr);
    main->PostTextMessage(msg::ProtocolText, "after");
    pump.processPending();
    EXPECT_EQ(main->texts, std::vector<std::string>{"after"});
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(MessageFixture, AnEnvelopeForwardsToItsElementWithTheReceiverRewritten)
{
    auto probe = std::make_unique<TMessageProbe>();
    auto* envelope = new TEnvelopeEntity();
    probe->NextElement(envelope);  // the envelope's Element is now the probe
    main->PostMessage(6, envelope, nullptr);
    auto empty = std::make_unique<TEnvelopeEntity>();
    // An envelope with no element swallows the message without raising.
    main->PostMessage(7, empty.get(), nullptr);  // no element: nobody receives, nothing raises
    pump.processPending();
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].code, 6);
    // The probe sees itself as the receiver, not the envelope.
    EXPECT_EQ(probe->seen[0].receiver, probe->Handle());
    EXPECT_TRUE(main->seen.empty());
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(MessageFixture, WorldSettersKeepTheElementTheyAlreadyHold)
{
    struct Setter {
        const char* property;
        std::function<TElement*()> current;
        std::function<void(TElement*)> set;
    };
    const Setter setters[] = {
        {"MainTool", [&] { return world->MainTool(); },
         [&](TElement* e) { world->SetMainTool(static_cast<TTechnology*>(e)); }},
        {"SystemRegister", [&] { return world->SystemRegister(); },
         [&](TElement* e) { world->SetSystemRegister(static_cast<TSystemRegister*>(e)); }},
        {"ObjectModel", [&] { return world->ObjectModel(); },
         [&](TElement* e) { world->SetObjectModel(static_cast<TObjectModel*>(e)); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.property);
        TElement* held = s.current();
        ASSERT_NE(held, nullptr);
        const WeakRef<TElement> ref(held);
        const int count = world->Count();
        // Each child is set twice, once through the setter and once through the property given its
        // own handle as text.
        s.set(held);
        world->SetPropertyValue(s.property, std::to_string(held->Handle()));
        ASSERT_TRUE(ref.get());
        EXPECT_EQ(s.current(), held);
        // Setting the held element frees nothing, lists nothing twice and leaves a single owner.
        EXPECT_EQ(world->Count(), count);
        EXPECT_EQ(held->OwnersCount(), 1);
    }
}

TEST(MessageQueue, MessagesLeftInADestroyedPumpAreFreed)
{
    WeakRef<TNebixMessage> ref;
    {
        DequePump pump;
        auto* m = new TNebixMessage(1, nullptr, nullptr, nullptr);
        ref = m;
        m->Post();
    }
    // Destroying the pump frees the messages still queued in it.
    EXPECT_FALSE(ref.get());
}

// ---------------------------------------------------------------------------------------------------------------
// The world

TEST(World, FirstElementsAndChildrenOnFirstUse)
{
    registerFrameworkClasses();
    RecorderNotifier notes;
    auto world = std::make_unique<TWCSWorld>();
    // The global is set so that the check after reset can see the destructor clear it.
    WCSWorld = world.get();
    // Only the palette and the registry exist at first.
    ASSERT_EQ(world->Count(), 2);
    EXPECT_TRUE(world->GetElement(0)->Is<TColorPalette>());
    EXPECT_EQ(world->GetElement(0), world->GetColorPalette());
    EXPECT_EQ(world->GetElement(1)->GetName(), "ObjectClasses");
    EXPECT_EQ(world->GetElement(1), &E_Class::GlobalRegistry());
    EXPECT_EQ(world->MainTool(), nullptr);
    // The register does not exist until it is first asked for.
    EXPECT_EQ(world->FindElementByName("System register"), nullptr);
    TSystemRegister* reg = world->SystemRegister();
    EXPECT_EQ(world->FindElementByName("System register"), reg);
    EXPECT_EQ(world->SystemRegister(), reg);
    TObjectModel* model = world->ObjectModel();
    EXPECT_EQ(world->FindElementByName("Object model"), model);
    // Palette, registry, register and model.
    EXPECT_EQ(world->Count(), 4);

    // Replacing the object model destroys the old one unless another entity owns it; the same one stays.
    const WeakRef<TObjectModel> first(model);
    // Setting the same model keeps it.
    world->SetObjectModel(model);
    EXPECT_TRUE(first.get());
    auto* second = new TObjectModel();
    // Replacing the model frees the old one, because only the world owned it.
    world->SetObjectModel(second);
    EXPECT_FALSE(first.get());
    auto keeper = std::make_unique<TOwnerEntity>();
    keeper->NextElement(second);
    const WeakRef<TObjectModel> secondRef(second);
    // The model is replaced by handle through the property. The second model survives because the
    // keeper still owns it, and its only owner is now the keeper.
    world->SetPropertyValue("ObjectModel", std::to_string((new TObjectModel())->Handle()));
    EXPECT_TRUE(secondRef.get());
    EXPECT_EQ(secondRef->OwnersCount(), 1);
    EXPECT_NE(world->ObjectModel(), second);

    // Writing ObjectClasses changes nothing.
    const int count = world->Count();
    auto otherRegistry = std::make_unique<TNebixClasses>();
    // The setter ignores any other registry.
    world->SetPropertyValue("ObjectClasses", std::to_string(otherRegistry->Handle()));
    EXPECT_EQ(world->ObjectClasses(), &E_Class::GlobalRegistry());
    EXPECT_EQ(world->Count(), count);

    EXPECT_EQ(world->GetPropertyValue("TestElement"), "");
    const std::string dir = world->ApplicDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The executable name begins with the folder, which ends in '/'.
    EXPECT_EQ(world->ApplicExeName().rfind(dir, 0), 0u);
    world->SetPropertyValue("ApplicTitle", "LHP");
    // The title is passed on to the application facade.
    EXPECT_EQ(applicationFacade().title(), "LHP");

    world->HandleException(nullptr, std::runtime_error("boom"));
    EXPECT_EQ(notes.messages(), std::vector<std::string>{"World Level Error :boom"});

    // Destroying the world (tests only) leaves the registry alive and clears the global.
    TNebixClasses* registry = world->ObjectClasses();
    world.reset();
    EXPECT_EQ(WCSWorld, nullptr);
    // The registry survives the world with no owners, and its classes can still be found.
    EXPECT_EQ(registry->OwnersCount(), 0);
    EXPECT_NE(E_Class::FindElementClass("TTool"), nullptr);
}

TEST(World, DefaultPalette)
{
    auto world = std::make_unique<TWCSWorld>();
    TColorPalette* palette = world->GetColorPalette();
    // The default palette holds 16 colours, each named "Color " plus its index.
    ASSERT_EQ(palette->Count(), 16);
    const int32_t expected[16] = {16777215, 8388608, 32768, 8421376, 128,     8388736, 4210816, 8421504,
                                  16711680, 65280,   16776960, 255,   16711935, 0,       65535,   12632256};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(palette->ColorAt(i)->GetAsInteger(), expected[i]) << i;
        EXPECT_EQ(palette->ColorAt(i)->GetName(), "Color " + std::to_string(i));
    }
    // ColorPalette := another palette appends it and keeps the previous one in the world.
    auto* other = new TColorPalette();
    world->SetColorPalette(other);
    EXPECT_EQ(world->GetColorPalette(), other);
    // The old palette stays listed after another is set.
    EXPECT_GE(world->IndexOf(palette), 0);
    // A new default palette replaces the previous default, which leaves the world it was in.
    TColorPalette* again = E_color::BuildDefaultPalette();
    // Building a new default takes the previous default out of the world.
    EXPECT_LT(world->IndexOf(palette), 0);
    EXPECT_EQ(E_color::DefaultPalette(), again);
    // The new default is not listed in any world, so the test frees it itself.
    destroy(again);
}

} // namespace
} // namespace lhp::test
