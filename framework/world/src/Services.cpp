/*
 * Supplies process-wide framework services and a fallback window factory. frameworkServices()
 * holds one function-local static FrameworkServices. windowFactory() returns its windows pointer
 * when set, and otherwise a static default factory. That default creates no text viewer, main form
 * or tool window; its progress windows hand out in-memory process windows that only store their
 * values. ScopedFrameworkServices copies the current services, installs the given ones and
 * restores the copy on destruction, so nested scopes must end in reverse order of creation.
 */
#include "framework/Services.h"

namespace lhp {

namespace {

// Keeps every process-window value in a field only; showDocked and allowClose do nothing, so
// values written can be read back without any display.
class MemoryProcessWindow : public ProcessWindow {
public:
    std::string processName() const override { return name_; }
    void setProcessName(const std::string& text) override { name_ = text; }
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    int32_t minProgress() const override { return min_; }
    void setMinProgress(int32_t v) override { min_ = v; }
    int32_t maxProgress() const override { return max_; }
    void setMaxProgress(int32_t v) override { max_ = v; }
    int32_t progress() const override { return progress_; }
    void setProgress(int32_t v) override { progress_ = v; }
    bool gaugeVisible() const override { return gauge_; }
    void setGaugeVisible(bool visible) override { gauge_ = visible; }
    void showDocked() override {}
    void allowClose() override {}

private:
    std::string name_ = "Process";
    std::string text_ = "...";
    int32_t min_ = 0;
    int32_t max_ = 100;
    int32_t progress_ = 0;
    bool gauge_ = true;
};

WindowFactory& defaultWindowFactory()
{
    static WindowFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ProcessWindow> MemoryProgressWindow::createProcessWindow()
{
    return std::make_unique<MemoryProcessWindow>();
}

// The default factory has no text viewer to offer, so callers get null.
TextViewer* WindowFactory::createTextViewer(TMemoFormDevice&) { return nullptr; }
std::unique_ptr<ProgressWindow> WindowFactory::createProgressWindow()
{
    return std::make_unique<MemoryProgressWindow>();
}
void WindowFactory::createMainForm(TOldMainTool&) {}
// Reports that no tool window was opened.
bool WindowFactory::openToolWindow(int32_t, TNebixMessage&, TMainTool&) { return false; }

FrameworkServices& frameworkServices()
{
    static FrameworkServices services;
    return services;
}

WindowFactory& windowFactory()
{
    WindowFactory* w = frameworkServices().windows;
    // A null windows pointer in the installed services falls back to the default factory.
    return w ? *w : defaultWindowFactory();
}

// previous_ is copied before the assignment below overwrites the shared services, so the
// destructor can put them back.
ScopedFrameworkServices::ScopedFrameworkServices(const FrameworkServices& services)
    : previous_(frameworkServices())
{
    frameworkServices() = services;
}

ScopedFrameworkServices::~ScopedFrameworkServices() { frameworkServices() = previous_; }

} // namespace lhp
