#pragma once
// The world: the one root element of the running program. It owns the main tool, the class registry
// ("ObjectClasses"), the system register, the object model and the default colour palette, exposes a few
// application settings for scripts and the explorer, dispatches queued framework messages and shows errors that
// reach the message loop.
#include <cstdint>
#include <exception>
#include <string>

#include "framework/Elements.h"

namespace lhp {

struct WindowMessage;
class MessagePump;
class TTechnology;
class TSystemRegister;
class TColorPalette;
class TNebixClasses;

// The application object as the world sees it: title, hints, help file, main window and program file. The
// program installs its Qt implementation; the in-memory one serves until then (and in tests).
class ApplicationFacade : public TPersistent {
    NBX_CLASS(ApplicationFacade, TPersistent, "Forms")
public:
    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual std::string hint() const = 0;
    virtual void setHint(const std::string& hint) = 0;
    virtual bool showHint() const = 0;
    virtual void setShowHint(bool show) = 0;
    virtual int32_t hintColor() const = 0;
    virtual void setHintColor(int32_t color) = 0;
    virtual int32_t hintPause() const = 0;  // milliseconds
    virtual void setHintPause(int32_t millis) = 0;
    virtual std::string helpFile() const = 0;
    virtual void setHelpFile(const std::string& file) = 0;
    virtual TPersistent* mainForm() const = 0;  // none without a main window
    virtual std::string exeName() const = 0;    // the full path of the program file
};

class InMemoryApplication : public ApplicationFacade {
    NBX_CLASS(InMemoryApplication, ApplicationFacade, "Forms")
public:
    InMemoryApplication();  // the program file from the running process

    std::string title() const override { return title_; }
    void setTitle(const std::string& title) override { title_ = title; }
    std::string hint() const override { return hint_; }
    void setHint(const std::string& hint) override { hint_ = hint; }
    bool showHint() const override { return showHint_; }
    void setShowHint(bool show) override { showHint_ = show; }
    int32_t hintColor() const override { return hintColor_; }
    void setHintColor(int32_t color) override { hintColor_ = color; }
    int32_t hintPause() const override { return hintPause_; }
    void setHintPause(int32_t millis) override { hintPause_ = millis; }
    std::string helpFile() const override { return helpFile_; }
    void setHelpFile(const std::string& file) override { helpFile_ = file; }
    TPersistent* mainForm() const override { return mainForm_.get(); }
    std::string exeName() const override { return exeName_; }

    void setMainForm(TPersistent* form) { mainForm_ = form; }
    void setExeName(const std::string& name) { exeName_ = name; }

private:
    std::string title_;
    std::string hint_;
    bool showHint_ = false;
    int32_t hintColor_ = static_cast<int32_t>(0x80000018);  // the system's info-tip colour
    int32_t hintPause_ = 500;
    std::string helpFile_;
    WeakRef<TPersistent> mainForm_;
    std::string exeName_;
};

// The application object in force (the in-memory one unless another is installed).
ApplicationFacade& applicationFacade();
// Installs `app` (none: back to the in-memory one). The caller keeps ownership.
void setApplicationFacade(ApplicationFacade* app);

// The container of the application's data elements, named "Object model".
class TObjectModel : public TOwnerEntity {
    NBX_CLASS(TObjectModel, TOwnerEntity, "Worlds")
};

class TWorld : public TEntity {
    NBX_CLASS(TWorld, TEntity, "Worlds")
public:
    TWorld();  // attaches the registry as "ObjectClasses"
    // Only tests destroy a world: it leaves the global registry alive and clears WCSWorld.
    ~TWorld() override;

    // The main tool; when none is set, CreateMainTool is asked first (it may leave none).
    TTechnology* MainTool();
    void SetMainTool(TTechnology* tool);
    // Created and appended on first use ("System register", "Object model").
    TSystemRegister* SystemRegister();
    void SetSystemRegister(TSystemRegister* reg);
    TNebixClasses* ObjectClasses();
    void SetObjectClasses(TNebixClasses*) {}  // writing has no effect
    TObjectModel* ObjectModel();
    void SetObjectModel(TObjectModel* model);
    void SetTestElement(TElement* element) { testElement_ = element; }

    ApplicationFacade* Application() const { return &applicationFacade(); }
    std::string ApplicExeName() const;
    std::string ApplicDir() const;  // the folder of the program file, ending with the separator
    std::string GetApplicHelpFile() const { return applicationFacade().helpFile(); }
    void SetApplicHelpFile(const std::string& v) { applicationFacade().setHelpFile(v); }
    std::string GetApplicHint() const { return applicationFacade().hint(); }
    void SetApplicHint(const std::string& v) { applicationFacade().setHint(v); }
    bool GetApplicShowHint() const { return applicationFacade().showHint(); }
    void SetApplicShowHint(bool v) { applicationFacade().setShowHint(v); }
    int32_t GetApplicHintColor() const { return applicationFacade().hintColor(); }
    void SetApplicHintColor(int32_t v) { applicationFacade().setHintColor(v); }
    int32_t GetApplicHintPause() const { return applicationFacade().hintPause(); }
    void SetApplicHintPause(int32_t v) { applicationFacade().setHintPause(v); }
    TPersistent* ApplicMainForm() const { return applicationFacade().mainForm(); }
    std::string GetApplicTitle() const { return applicationFacade().title(); }
    void SetApplicTitle(const std::string& v) { applicationFacade().setTitle(v); }

    // Hook for the program's world class: makes the main tool on first demand. Empty here.
    virtual void CreateMainTool();
    // The dispatch of a window message taken from the queue (see Messages.h).
    virtual void HandleFrameworkMessage(WindowMessage& message, bool& handled);
    // "World Level Error :" + the error's message, in an error box; the message loop goes on.
    virtual void HandleException(TPersistent* sender, const std::exception& error);

    // Makes HandleFrameworkMessage the pump's hook (for as long as this world lives).
    void InstallMessageHook(MessagePump& pump);

protected:
    struct DeferRegistry {};
    explicit TWorld(DeferRegistry) {}

private:
    // Frees the element held in a field from the world and appends the new one (the same one: nothing).
    void replaceChild(ObjectHandle& field, TElement* element);

    ObjectHandle mainTool_ = 0;
    ObjectHandle systemRegister_ = 0;
    ObjectHandle objectClasses_ = 0;
    ObjectHandle objectModel_ = 0;
    WeakRef<TElement> testElement_;
};

class TWCSWorld : public TWorld {
    NBX_CLASS(TWCSWorld, TWorld, "e_WCS")
public:
    // Builds the default palette and appends it, then attaches the registry: the palette is the first element.
    TWCSWorld();

    TColorPalette* GetColorPalette() const;
    // Stores and appends the palette; the previous one stays among the world's elements.
    void SetColorPalette(TColorPalette* palette);

private:
    ObjectHandle colorPalette_ = 0;
};

// The one world of the program (set by the program start; cleared when that world is destroyed).
extern TWCSWorld* WCSWorld;

} // namespace lhp
