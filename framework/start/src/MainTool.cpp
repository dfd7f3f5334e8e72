#include "framework/MainTool.h"

#include <cstdlib>
#include <memory>

#include "framework/E_Class.h"
#include "framework/Explorer.h"
#include "framework/ModelFileTools.h"
#include "framework/Models.h"
#include "framework/ProgressMonitor.h"
#include "framework/PropertyEditor.h"
#include "framework/Services.h"
#include "framework/TextDevices.h"
#include "framework/TypeElements.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/plugins.h"
#include "platform/pump.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The file name part of a path ("\" and "/" both separate).
std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension with its dot, of the last component only; empty when there is none.
std::string extensionOf(const std::string& path)
{
    const std::string name = baseName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string programName() { return baseName(applicationFacade().exeName()); }

std::string withIniExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".INI";
}

bool fileExists(const std::string& name)
{
    const auto path = paths::resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

} // namespace

namespace _iniFile {
std::string SettingsIniName() { return U_string::ExpandDataPath(withIniExtension(programName())); }
} // namespace _iniFile

const std::string& TOldMainTool::MissingWindowText(int32_t)
{
    // Only the script dialog can be missing (a run without the Qt factory); every code reads its line.
    static const std::string text("Zpráva 87: okno zatím není k dispozici"_cz);
    return text;
}

TOldMainTool::TOldMainTool(CreateWorld)
{
    auto* world = as<TWCSWorld>(TWCSWorld::staticClassInfo().create());
    WCSWorld = world;
    world->SetMainTool(this);
    world->InstallMessageHook(messagePump());
    frameworkServices().exceptionHook = [w = WeakRef<TWCSWorld>(world)](const std::exception& error) {
        if (TWCSWorld* live = w.get()) live->HandleException(nullptr, error);
    };
}

TOldMainTool::~TOldMainTool()
{
    if (TMemoFormDevice* device = protocol_.get(); device && device->IsOwnerless()) destroy(device);
}

std::vector<std::string>& TOldMainTool::CommandLine()
{
    static std::vector<std::string> args;
    return args;
}

MethodRef TOldMainTool::GetOnProgressEvent() const
{
    return OnProgress ? MethodRef {1, static_cast<uint32_t>(Handle())} : MethodRef {};
}

void TOldMainTool::SetOnProgressEvent(MethodRef ref)
{
    if (ref.isNone()) OnProgress = nullptr;
}

TMemoFormDevice* TOldMainTool::GetProtocol() const { return protocol_.get(); }
void TOldMainTool::SetProtocol(TMemoFormDevice* device) { protocol_ = device; }
TProgressMonitor* TOldMainTool::ProgressMonitor() const { return monitor_.get(); }

void TOldMainTool::Execute()
{
    startFailed_ = false;
    BeforeMainForm();
    windowFactory().createMainForm(*this);
    AfterMainForm();
    BeforePlugins();
    if (!LoadPlugins()) {
        startFailed_ = true;
        return;
    }
    LoadCursors();
}

void TOldMainTool::HandleCloseRequest()
{
    if (notifier().ask("Opravdu ukončit aplikaci ?"_cz, Buttons::YesNoCancel) != Answer::Yes) return;
    if (auto& quit = frameworkServices().quit) quit(0);
}

void TOldMainTool::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    handled = false;
    TTechnology::ReceiveMessage(message, handled);
    if (handled) return;
    switch (message.Message) {
    case msg::Finished: ForgetSender(message); break;
    case msg::ProtocolText: WriteProtocol(message); break;
    case msg::ProgressStart:
    case msg::ProgressValue:
    case msg::ProgressOther:
    case msg::ProgressEnd:
    case msg::ProgressText: routeProgress(message, handled); break;
    case msg::MainToolHook: OnCode31(message); break;
    case msg::StartInfoPanel: StartPanelProgram(); break;
    default: break;
    }
}

void TOldMainTool::ensureProtocol()
{
    if (protocol_) return;
    protocol_ = new TMemoFormDevice();
    // The window's own caption is its class's name, which tells a planner nothing.
    protocol_->SetCaption("Protokol");
}

void TOldMainTool::WriteProtocol(TNebixMessage& message)
{
    if (NoProtocol) return;
    ensureProtocol();
    const auto* text = as<TNebixTextMessage>(&message);
    if (text && !text->Text.empty()) protocol_->WriteLine(text->Text);
}

void TOldMainTool::WriteProtocolLine(const std::string& text)
{
    if (NoProtocol) return;
    ensureProtocol();
    if (!text.empty()) protocol_->WriteLine(text);
}

void TOldMainTool::ForgetSender(TNebixMessage& message)
{
    const ObjectHandle sender = message.Sender.handle();
    if (sender == 0) return;
    if (protocol_.handle() == sender) protocol_ = nullptr;
    if (monitor_.handle() == sender) monitor_ = nullptr;
}

void TOldMainTool::routeProgress(TNebixMessage& message, bool& handled)
{
    if (!OnProgress) {
        if (!monitor_) {
            auto* monitor = new TProgressMonitor();
            AddTool(monitor);
            monitor_ = monitor;
        }
        bool monitorHandled = false;
        monitor_->ReceiveMessage(message, monitorHandled);
        return;
    }
    const auto id = static_cast<int32_t>(message.Sender.handle());
    const int32_t code = message.Message;
    if (code == msg::ProgressEnd) {
        OnProgress(id, code, {}, {}, 0, 0, 0);
    } else if (code == msg::ProgressText) {
        const auto* t = as<TNebixTextMessage>(&message);
        OnProgress(id, code, {}, t ? t->Text : std::string(), 0, 0, 0);
    } else if (const auto* p = as<TProgressMessage>(&message)) {
        OnProgress(id, code, p->ProcessName, {}, p->MinProgress, p->MaxProgress, p->Progress);
    } else {
        OnProgress(id, code, {}, {}, 0, 0, 0);
    }
    handled = true;
}

std::string TOldMainTool::DataDir() { return U_string::ProgramDir(); }

std::string TOldMainTool::FindParamByExt(std::string_view extension) const
{
    const auto& args = CommandLine();
    const std::string wanted = text::toUpper(extension);
    for (std::size_t i = 1; i < args.size(); ++i)
        if (text::toUpper(extensionOf(args[i])) == wanted) return args[i];
    return {};
}

std::string TOldMainTool::IniFileName()
{
    const std::string first = FindParamByExt(".INI");
    if (!first.empty() && fileExists(first)) return first;
    return DataDir() + withIniExtension(programName());
}

void TOldMainTool::LoadOptions()
{
    TElement* options = OptionsElement();
    if (!options) return;
    IniFile ini(IniFileName());
    const ClassInfo& cls = options->classInfo();
    const int start = cls.indexOfProp("LastIndex") + 1;
    for (int i = start; i < cls.propCount(); ++i) {
        const std::string name = cls.prop(i)->name;
        const std::string current = options->GetPropertyValue(name);
        options->SetPropertyValue(name, ini.readString("Options", name, current));
    }
}

void TOldMainTool::SaveOptions()
{
    TElement* options = OptionsElement();
    if (!options) return;
    IniFile ini(IniFileName());
    const ClassInfo& cls = options->classInfo();
    const int start = cls.indexOfProp("LastIndex") + 1;
    for (int i = start; i < cls.propCount(); ++i) {
        const std::string name = cls.prop(i)->name;
        ini.writeString("Options", name, options->GetPropertyValue(name));
    }
}

bool TOldMainTool::LoadPlugins()
{
    PostTextMessage(msg::StatusText, "Inicializace Plug - Ins", nullptr);
    TWorld* world = WCSWorld;
    if (!world) return true;

    const std::string listFile = U_string::ExpandDataPath("Plugin.NBX");
    if (fileExists(listFile)) {
        std::unique_ptr<TLoad> reader(TLoad::CreateForFile(listFile));  // freed in every case
        try {
            reader->Execute();
            if (TElement* output = reader->GetOutput()) {
                output->SetName("PLUGIN");
                world->NextElement(output);
            }
        } catch (const std::exception&) {
            notifier().showMessage(MessageKind::Error, "Chyba inicializace Plug Ins: " + listFile);
        }
    }

    auto* list = as<TStringListElement>(world->FindElementByName("PLUGIN"));
    if (!list) return true;
    DlopenPluginLoader fallback;
    PluginLoader& loader = frameworkServices().pluginLoader ? *frameworkServices().pluginLoader : fallback;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const std::string name = list->GetValue(i);
        // Relative names lie in the program folder, like the list itself, whatever folder is current.
        const std::string path = U_string::ExpandDataPath(name);
        if (!fileExists(path)) {
            PostTextMessage(msg::ProtocolText, "Plug-In file: " + name + " not found!", nullptr);
            continue;
        }
        std::string error;
        const std::string native = paths::fromNative(*paths::resolve(path));
        if (!loader.load(native, &E_Class::GlobalRegistry(), error)) {
            notifier().showMessage(MessageKind::Error, std::string("Chyba při zavádění Plug-In: "_cz) + path + ": " + error);
            return false;
        }
    }
    return true;
}

void TOldMainTool::LoadCursors()
{
    TWorld* world = WCSWorld;
    if (!world) return;
    TStringListElement* cursors = world->SystemRegister()->Cursors();
    for (int32_t i = 0; cursors && i < cursors->Count(); ++i) {
        const std::string name = U_string::ExpandDataPath(cursors->GetValue(i));
        if (!fileExists(name)) {
            PostTextMessage(msg::ProtocolText, "Cursor file: " + name + " not found", nullptr);
            continue;
        }
        CursorLoader* loader = frameworkServices().cursorLoader;
        const std::string native = paths::fromNative(*paths::resolve(name));
        if (!loader || loader->load(i + 1, native) != CursorLoader::Result::Loaded)
            PostTextMessage(msg::ProtocolText, "Cursor file: " + name + " not loaded", nullptr);
    }
}

std::string TOldMainTool::InfoPanelProgram()
{
    if (const char* setting = std::getenv("LHP_INFO_PANEL"); setting && *setting)
        return U_string::ExpandDataPath(setting);
    return U_string::ExpandDataPath("InfoPanel");
}

void TOldMainTool::StartPanelProgram()
{
    ProcessLauncher* launcher = frameworkServices().processLauncher;
    if (!launcher) return;
    try {
        // The program folder is the panel's working folder; ours stays as it is.
        launcher->startDetached(InfoPanelProgram(), {applicationFacade().exeName(), "1"}, U_string::ProgramDir());
    } catch (...) {
        // a failure to start the panel is silent
    }
}

// ---------------------------------------------------------------------------------------------------------------
void TMainTool::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    handled = false;
    TOldMainTool::ReceiveMessage(message, handled);
    if (handled) return;
    switch (message.Message) {
    case msg::OpenExplorer: OpenExplorer(message); break;
    case msg::OpenOwnersExplorer: OpenOwnersExplorer(message); break;
    case msg::OpenPropertyEditor: OpenPropertyEditor(message, handled); break;
    case msg::OpenScriptDialog: OpenScriptDialog(message); break;
    default: break;
    }
}

void TMainTool::openToolWindow(TNebixMessage& message)
{
    if (!windowFactory().openToolWindow(message.Message, message, *this))
        WriteProtocolLine(MissingWindowText(message.Message));
}

void TMainTool::OpenExplorer(TNebixMessage& message)
{
    auto* explorer = new TExplorer();
    explorer->SetInput(message.Data.get());
    AddTool(explorer);
    explorer->Execute();
}

void TMainTool::OpenOwnersExplorer(TNebixMessage& message)
{
    auto* explorer = new TExplorer();
    AddTool(explorer);
    explorer->SetInput(message.Data.get());
    explorer->ShowOwners = true;
    explorer->SetCaption(std::string("Model vlastníků"_cz));
    explorer->Execute();
}

void TMainTool::OpenPropertyEditor(TNebixMessage& message, bool& handled)
{
    handled = true;
    auto* editor = new TObjectPropertyEditor();
    AddTool(editor);
    editor->SetInput(message.Data.get());
    editor->Execute();
}

void TMainTool::OpenScriptDialog(TNebixMessage& message) { openToolWindow(message); }

NBX_PROPERTIES(TOldMainTool, p)
{
    p.field("On_SelectDirectory_Event", &TOldMainTool::On_SelectDirectory_Event).stored(false);
    p.field("On_SelectFile_Event", &TOldMainTool::On_SelectFile_Event).stored(false);
    p.prop("Protocol", &TOldMainTool::GetProtocol, &TOldMainTool::SetProtocol).stored(false);
    p.field("NoProtocol", &TOldMainTool::NoProtocol);
    p.prop("On_Progress_Event", &TOldMainTool::GetOnProgressEvent, &TOldMainTool::SetOnProgressEvent).stored(false);
}
NBX_PROPERTIES(TMainTool, p) {}


} // namespace lhp
