#pragma once
// The progress monitor: one process window per running tool, stacked in one stay-on-top window. The main tool
// hands it the progress messages (codes 10 to 14) of every tool.
#include <memory>

#include "framework/Services.h"
#include "framework/Tools.h"

namespace lhp {

class TProcessMonitor : public TTool {
    NBX_CLASS(TProcessMonitor, TTool, "ProgressMonitor")
public:
    TProcessMonitor();  // with an in-memory window until the monitor gives it its own
    // Lets the window close, then frees it.
    ~TProcessMonitor() override;

    void SetWindow(std::unique_ptr<ProcessWindow> window);
    ProcessWindow& Window() const { return *window_; }

    TElement* GetProcess() const { return as<TElement>(objectFromHandle(process_)); }
    void SetProcess(TElement* element) { process_ = element ? element->Handle() : 0; }
    // The identity of the process, kept after the process is gone.
    ObjectHandle ProcessHandle() const { return process_; }
    void SetProcessHandle(ObjectHandle handle) { process_ = handle; }

    std::string GetProcessName() const { return window_->processName(); }
    void SetProcessName(const std::string& v) { window_->setProcessName(v); }
    std::string GetText() const { return window_->text(); }
    void SetText(const std::string& v) { window_->setText(v); }
    int32_t GetMinProgress() const { return window_->minProgress(); }
    void SetMinProgress(int32_t v) { window_->setMinProgress(v); }
    int32_t GetMaxProgress() const { return window_->maxProgress(); }
    void SetMaxProgress(int32_t v) { window_->setMaxProgress(v); }
    int32_t GetProgress() const { return window_->progress(); }
    void SetProgress(int32_t v) { window_->setProgress(v); }

private:
    std::unique_ptr<ProcessWindow> window_;
    ObjectHandle process_ = 0;
};

class TProgressMonitor : public TTechnology {
    NBX_CLASS(TProgressMonitor, TTechnology, "ProgressMonitor")
public:
    // Creates its progress window through the window factory.
    TProgressMonitor();
    ~TProgressMonitor() override;

    ProgressWindow& Window() const { return *window_; }
    // The process window of a sender, found by the sender's identity (the sender may be gone already).
    TProcessMonitor* FindMonitor(ObjectHandle sender);

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    static constexpr int32_t kHeightPerProcess = 105;

private:
    void start(TNebixMessage& message);
    void end(TNebixMessage& message);
    std::unique_ptr<ProgressWindow> window_;
};

} // namespace lhp
