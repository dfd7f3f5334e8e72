#pragma once
// The main tool: creates the world and the main window, loads the plug-in libraries and the cursor files, and
// answers the framework messages that have no receiver (protocol window, progress, close request, tool windows).
#include <functional>
#include <string>
#include <vector>

#include "framework/Tools.h"

namespace lhp {

class TMemoFormDevice;
class TProgressMonitor;
class TWCSWorld;

// The settings file of the program's dialogs: the program's name with ".INI", in the program folder.
namespace _iniFile {
std::string SettingsIniName();
}

class TOldMainTool : public TTechnology {
    NBX_CLASS(TOldMainTool, TTechnology, "T_maintl")
public:
    // The line written for a tool window that cannot be opened: the script dialog (87) without the Qt factory.
    static const std::string& MissingWindowText(int32_t code);

    struct CreateWorld {};
    TOldMainTool() = default;  // the virtual constructor: no world
    // The program's constructor: creates the world (WCSWorld), becomes its main tool and installs the world's
    // message hook on the installed pump and its error hook in the framework services.
    explicit TOldMainTool(CreateWorld);
    // Frees a protocol device nobody else holds (only tests destroy a main tool).
    ~TOldMainTool() override;

    bool NoProtocol = false;
    MethodRef On_SelectDirectory_Event;
    MethodRef On_SelectFile_Event;

    using ProgressEvent = std::function<void(int32_t id, int32_t event, const std::string& name,
                                             const std::string& text, int32_t minValue, int32_t maxValue,
                                             int32_t progress)>;
    // The progress event; when set, it gets the progress messages instead of the monitor.
    ProgressEvent OnProgress;
    MethodRef GetOnProgressEvent() const;
    void SetOnProgressEvent(MethodRef ref);  // only none is accepted from outside: it clears the event

    TMemoFormDevice* GetProtocol() const;
    void SetProtocol(TMemoFormDevice* device);
    TProgressMonitor* ProgressMonitor() const;

    // The command line (program first), set by the program start.
    static std::vector<std::string>& CommandLine();

    void Execute() override;
    // Set when the start stopped (a plug-in failed to load): the program ends with exit code 1.
    bool StartFailed() const { return startFailed_; }

    void HandleCloseRequest() override;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    virtual void LoadOptions();
    virtual void SaveOptions();
    virtual void BeforeMainForm() {}
    virtual std::string IniFileName();
    virtual std::string DataDir();
    virtual TElement* OptionsElement() { return nullptr; }
    virtual void LoadCursors();
    // False when a plug-in failed to load (the box is shown already).
    virtual bool LoadPlugins();
    virtual void BeforePlugins() {}
    virtual void StartPanelProgram();
    virtual void WriteProtocol(TNebixMessage& message);
    virtual void ForgetSender(TNebixMessage& message);
    virtual void OnCode31(TNebixMessage&) {}
    virtual void AfterMainForm() {}

    std::string FindParamByExt(std::string_view extension) const;
    // Writes one line into the protocol window, creating it first (nothing while NoProtocol).
    void WriteProtocolLine(const std::string& text);
    // The information panel program (default "InfoPanel" in the program folder; LHP_INFO_PANEL overrides it).
    static std::string InfoPanelProgram();

private:
    void routeProgress(TNebixMessage& message, bool& handled);
    void ensureProtocol();
    WeakRef<TMemoFormDevice> protocol_;
    WeakRef<TProgressMonitor> monitor_;
    bool startFailed_ = false;
};

class TMainTool : public TOldMainTool {
    NBX_CLASS(TMainTool, TOldMainTool, "t_Main")
public:
    TMainTool() = default;
    explicit TMainTool(CreateWorld c) : TOldMainTool(c) {}

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    virtual void OpenExplorer(TNebixMessage& message);
    virtual void OpenOwnersExplorer(TNebixMessage& message);
    virtual void OpenPropertyEditor(TNebixMessage& message, bool& handled);
    virtual void OpenScriptDialog(TNebixMessage& message);

private:
    void openToolWindow(TNebixMessage& message);
};

} // namespace lhp
