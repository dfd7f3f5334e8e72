/*
 * Builds the shared world for the explorer and property editor tests. For each test it installs
 * the recording window factory as a framework service, creates the main tool and world, builds a
 * small element tree and registers class and property models. It tears these down in reverse
 * order, and drainPosted takes queued framework messages off the pump without dispatching them.
 */
#include "explorer_fixtures.h"

#include <stdexcept>

#include "framework/Models.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"

namespace lhp::test {

using namespace lhp::literals;

TElement* TTestSubject::GetBroken() const
{
    // Throwing here lets a test make the property fill fail at Broken.
    if (FailBroken) throw std::runtime_error("broken getter");
    return nullptr;
}

NBX_PROPERTIES(TTestSubject, p)
{
    // TTestSubject's properties cover one of each kind: a float, an enum, an object reference, a
    // read-only object getter, text and a method reference.
    p.field("Ratio", &TTestSubject::Ratio);
    p.field("Kind", &TTestSubject::Kind);
    p.field("Link", &TTestSubject::Link);
    p.readOnly("Broken", &TTestSubject::GetBroken);
    p.field("Label", &TTestSubject::Label);
    p.field("OnEvent", &TTestSubject::OnEvent);
}

NBX_PROPERTIES(TPlainThing, p) {}

// Classes are registered once per suite, not once per test.
void ExplorerWorld::SetUpTestSuite() { registerFrameworkClasses(); }

void ExplorerWorld::SetUp()
{
    FrameworkServices s;
    s.windows = &windows;
    // The services stay installed until TearDown resets them, after the world is gone.
    services = std::make_unique<ScopedFrameworkServices>(s);
    mainTool = new TMainTool(TOldMainTool::CreateWorld {});
    // The fixture takes ownership of the world created with the main tool.
    world.reset(WCSWorld);

    root = std::make_unique<TOwnerEntity>();
    root->SetName("Root");
    a = named<TOwnerEntity>(root.get(), "A");
    auto* a1 = named<TOwnerEntity>(a, "a1");
    named<TOwnerElement>(a1, "x");
    named<TOwnerElement>(a1, "y");
    named<TOwnerEntity>(a, "a2");
    named<TOwnerEntity>(a, "a3");
    empty = named<TOwnerEntity>(root.get(), "Empty");
    e = new TOwnerElement();
    e->SetName("E");
    // E gets no owner when it is created. Adding it to H1, H2 and H3 gives it three owners.
    for (const char* holder : {"H1", "H2", "H3"}) named<TOwnerEntity>(root.get(), holder)->NextElement(e);
    env = new TEnvelopeEntity();
    root->NextElement(env);
    // The envelope is added to Root without a name.
    inside = named<TOwnerElement>(env, "Inside");

    TRegisterClassModels* models = world->SystemRegister()->ClassModels();
    // SetNewClassName selects the model for that class name, and ActualClassModel returns it.
    models->SetNewClassName("TOwnerEntity");
    TRegisterClassModel* entityModel = models->ActualClassModel();
    entityModel->ImageIndex = 2;
    entityModel->ImageSelectedIndex = 3;
    entityModel->SubClass = "TOwnerEntity";
    // Each property model carries an alias, which the explorer uses as a column caption.
    for (auto [name, alias] : {std::pair {"Count", "Počet"_cz}, std::pair {"Name", "Jméno"_cz}}) {
        auto* property = new TRegisterPropertyModel();
        property->SetName(name);
        property->Alias = std::string(alias);
        entityModel->PropertyModels()->NextElement(property);
    }
    models->SetNewClassName("TStringEntity");
    TRegisterClassModel* stringModel = models->ActualClassModel();
    stringModel->ImageIndex = 5;
    stringModel->ImageSelectedIndex = 5;
    // TOwnerElement, the sub-class of TStringEntity, gets no model of its own.
    stringModel->SubClass = "TOwnerElement";
}

void ExplorerWorld::TearDown()
{
    // Pending messages are handled before the tree and the world are freed.
    pump.processPending();
    root.reset();
    world.reset();
    pump.setHook(nullptr);
    services.reset();
}

std::vector<Posted> ExplorerWorld::drainPosted()
{
    std::vector<Posted> out;
    // The hook takes each queued framework message out of the window message, copies it into a
    // Posted and releases it, so none of them is dispatched.
    pump.setHook([&out](WindowMessage& window) {
        auto* queued = window.payload.get<QueuedFrameworkMessage>();
        TNebixMessage* message = queued ? queued->take() : nullptr;
        if (!message) return;
        Posted p {message->Message, message->Sender.handle(), message->Receiver.handle(), message->Data.handle(), {}};
        if (auto* text = as<TNebixTextMessage>(message)) p.text = text->Text;
        out.push_back(p);
        releaseFrameworkMessage(message);
    });
    pump.processPending();
    // The world's message hook is put back, so a later processPending dispatches messages again.
    world->InstallMessageHook(pump);
    return out;
}

} // namespace lhp::test
