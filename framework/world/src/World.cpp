/*
 * Provides the program's world: it chooses the application facade that answers application
 * queries, keeps the world's child elements, and delivers queued framework messages. Each child is
 * stored only as an ObjectHandle and turned back into a pointer on every access. The system
 * register and object model are created and listed on first use. The class registry is the shared
 * global one, listed as a child and taken out again before the world is destroyed. A pump hook
 * passes each window message to HandleFrameworkMessage through a weak reference, so messages
 * reaching a destroyed world are ignored. TWCSWorld also lists a default colour palette ahead of
 * the registry.
 */
#include "framework/World.h"

#include <filesystem>
#include <system_error>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/Models.h"
#include "framework/Palette.h"
#include "framework/Tools.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"

namespace lhp {

// The global world pointer; the destructor clears it only while it still names the world being
// destroyed.
TWCSWorld* WCSWorld = nullptr;

// ---------------------------------------------------------------------------------------------------------------
namespace {
// Stays null until setApplicationFacade installs a facade; applicationFacade then answers with the
// in-memory fallback.
ApplicationFacade* installedApp = nullptr;

InMemoryApplication& fallbackApp()
{
    // The function-local static is a pointer that is never deleted, so the reference returned
    // stays valid during static destruction too.
    static InMemoryApplication* app = new InMemoryApplication();  // lives as long as the process
    return *app;
}

// Every child getter goes through this: the stored handle is resolved with objectFromHandle and
// cast with as<T>, so the fields never hold raw pointers.
template <class T> T* fieldElement(ObjectHandle h) { return as<T>(objectFromHandle(h)); }
} // namespace

InMemoryApplication::InMemoryApplication()
{
    std::error_code ec;
    // If the link cannot be read, the name falls back to the program folder plus "/". For example,
    // "/opt/app" becomes "/opt/app/", and ApplicDir then returns the whole string.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    exeName_ = ec ? paths::programDir() + "/" : paths::fromNative(exe);
}

// An installed facade wins over the fallback. Passing null to setApplicationFacade brings the
// fallback back.
ApplicationFacade& applicationFacade() { return installedApp ? *installedApp : fallbackApp(); }
void setApplicationFacade(ApplicationFacade* app) { installedApp = app; }

// ---------------------------------------------------------------------------------------------------------------
TWorld::TWorld() { ObjectClasses(); }

TWorld::~TWorld()
{
    // The registry is global and outlives any world: take it out before the entity frees its elements.
    if (auto* registry = fieldElement<TNebixClasses>(objectClasses_)) {
        while (IndexOf(registry) >= 0) ElementToRemove(registry);
    }
    // A second world being destroyed leaves the pointer to another world untouched.
    if (WCSWorld == this) WCSWorld = nullptr;
}

// Swaps the child held in one handle field. Passing the element already held does nothing, so its
// owner count and position are kept. Passing null only clears the field.
void TWorld::replaceChild(ObjectHandle& field, TElement* element)
{
    TElement* current = fieldElement<TElement>(field);
    if (current == element) return;  // setting the element held already keeps it
    if (current) {
        // The field is zeroed before the old element is freed, so the world never holds a handle
        // to an element that is being freed.
        field = 0;
        FreeElement(current);
    }
    // The new element is listed in the world before its handle is stored.
    if (element) NextElement(element);
    field = element ? element->Handle() : 0;
}

TTechnology* TWorld::MainTool()
{
    // The lookup runs again on every call. CreateMainTool does nothing here, so the result stays
    // null until a tool is set.
    if (!fieldElement<TTechnology>(mainTool_)) CreateMainTool();
    return fieldElement<TTechnology>(mainTool_);
}

void TWorld::SetMainTool(TTechnology* tool) { replaceChild(mainTool_, tool); }

TSystemRegister* TWorld::SystemRegister()
{
    if (auto* reg = fieldElement<TSystemRegister>(systemRegister_)) return reg;
    // Created on first request. FindElementByName can find it by this name once it is listed.
    auto* reg = new TSystemRegister();
    reg->SetName("System register");
    NextElement(reg);
    systemRegister_ = reg->Handle();
    return reg;
}

void TWorld::SetSystemRegister(TSystemRegister* reg) { replaceChild(systemRegister_, reg); }

TNebixClasses* TWorld::ObjectClasses()
{
    if (auto* registry = fieldElement<TNebixClasses>(objectClasses_)) return registry;
    // The process-wide registry is listed here instead of a new one, so every world shares the
    // same class table.
    TNebixClasses& registry = E_Class::GlobalRegistry();
    registry.SetName("ObjectClasses");
    NextElement(&registry);
    objectClasses_ = registry.Handle();
    return &registry;
}

TObjectModel* TWorld::ObjectModel()
{
    if (auto* model = fieldElement<TObjectModel>(objectModel_)) return model;
    // Created and listed on first request, like the system register.
    auto* model = new TObjectModel();
    model->SetName("Object model");
    NextElement(model);
    objectModel_ = model->Handle();
    return model;
}

void TWorld::SetObjectModel(TObjectModel* model) { replaceChild(objectModel_, model); }

std::string TWorld::ApplicExeName() const { return applicationFacade().exeName(); }

std::string TWorld::ApplicDir() const
{
    // Keeps everything up to and including the last '/' or '\'. For example, "/opt/app/run" is cut
    // at index 8, giving "/opt/app/". A name with neither separator gives an empty string.
    const std::string exe = applicationFacade().exeName();
    const std::size_t cut = exe.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : exe.substr(0, cut + 1);
}

void TWorld::CreateMainTool() {}

void TWorld::HandleFrameworkMessage(WindowMessage& window, bool& handled)
{
    // Only window messages that carry both the framework number and the framework marker are
    // handled; any other window message is left alone.
    if (window.message != WM_APP_PLUS_100 || window.wParam != FRAMEWORK_MARKER) return;
    auto* queued = window.payload.get<QueuedFrameworkMessage>();
    if (!queued) return;
    TNebixMessage* message = queued->take();
    if (!message) return;  // destroyed while it waited
    const ObjectHandle handle = message->Handle();
    try {
        if (message->Receiver.handle() != 0) {
            // A receiver that is gone drops the message: it is never rerouted to the main tool.
            if (TElement* receiver = message->Receiver.get()) receiver->ReceiveMessage(*message, handled);
        } else if (TTechnology* main = MainTool()) {
            // The receiver is rewritten first, so the main tool sees itself as the receiver.
            message->Receiver = main;
            main->ReceiveMessage(*message, handled);
        }
    } catch (...) {
        // errors of a receiver are swallowed; the queue goes on
    }
    // The tests show what the release does here: a message posted twice is destroyed once, after
    // its last delivery, and a message that an entity lists survives.
    releaseFrameworkMessage(as<TNebixMessage>(objectFromHandle(handle)));
}

void TWorld::HandleException(TPersistent*, const std::exception& error)
{
    // There is no space after the colon. An error "boom" is shown as "World Level Error :boom".
    notifier().showMessage(MessageKind::Error, std::string("World Level Error :") + error.what());
}

void TWorld::InstallMessageHook(MessagePump& pump)
{
    // The hook holds only a weak reference, so it may outlive the world. The handled flag is local
    // and its value is discarded.
    pump.setHook([world = WeakRef<TWorld>(this)](WindowMessage& message) {
        bool handled = false;
        if (TWorld* w = world.get()) w->HandleFrameworkMessage(message, handled);
    });
}

// ---------------------------------------------------------------------------------------------------------------
TWCSWorld::TWCSWorld() : TWorld(DeferRegistry{})
{
    // The palette is listed before the registry, so the palette is element 0 and the registry
    // element 1.
    SetColorPalette(E_color::BuildDefaultPalette());
    ObjectClasses();
}

TColorPalette* TWCSWorld::GetColorPalette() const { return fieldElement<TColorPalette>(colorPalette_); }

void TWCSWorld::SetColorPalette(TColorPalette* palette)
{
    // The previous palette is not removed; it stays listed in the world.
    colorPalette_ = palette ? palette->Handle() : 0;
    NextElement(palette);
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(ApplicationFacade, p) {}
NBX_PROPERTIES(InMemoryApplication, p) {}
NBX_PROPERTIES(TObjectModel, p) {}

// Reflected properties of the world. Each entry binds a property name to a getter and, where one
// is given, a setter.
NBX_PROPERTIES(TWorld, p)
{
    p.readOnly("Application", &TWorld::Application);
    p.readOnly("ApplicExeName", &TWorld::ApplicExeName);
    p.readOnly("ApplicDir", &TWorld::ApplicDir);
    p.prop("ApplicHelpFile", &TWorld::GetApplicHelpFile, &TWorld::SetApplicHelpFile);
    p.prop("ApplicHint", &TWorld::GetApplicHint, &TWorld::SetApplicHint);
    p.prop("ApplicShowHint", &TWorld::GetApplicShowHint, &TWorld::SetApplicShowHint);
    // The hint colour is reported under the type name TColor.
    p.prop("ApplicHintColor", &TWorld::GetApplicHintColor, &TWorld::SetApplicHintColor).typeName("TColor");
    p.prop("ApplicHintPause", &TWorld::GetApplicHintPause, &TWorld::SetApplicHintPause);
    p.readOnly("ApplicMainForm", &TWorld::ApplicMainForm);
    p.prop("ApplicTitle", &TWorld::GetApplicTitle, &TWorld::SetApplicTitle);
    // Write-only, so reading TestElement gives an empty string.
    p.writeOnly("TestElement", &TWorld::SetTestElement);
    p.prop("MainTool", &TWorld::MainTool, &TWorld::SetMainTool);
    p.prop("SystemRegister", &TWorld::SystemRegister, &TWorld::SetSystemRegister);
    // The tests show that writing ObjectClasses leaves the shared registry in place and the
    // element count unchanged.
    p.prop("ObjectClasses", &TWorld::ObjectClasses, &TWorld::SetObjectClasses);
    p.prop("ObjectModel", &TWorld::ObjectModel, &TWorld::SetObjectModel);
}

NBX_PROPERTIES(TWCSWorld, p) { p.prop("ColorPalette", &TWCSWorld::GetColorPalette, &TWCSWorld::SetColorPalette); }

} // namespace lhp
