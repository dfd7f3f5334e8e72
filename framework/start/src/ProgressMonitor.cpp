#include "framework/ProgressMonitor.h"

#include "framework/reflect_builder.h"
#include "platform/pump.h"

namespace lhp {

namespace {
void processPending() { messagePump().processPending(PendingFlags::ExcludeUserInput); }
} // namespace

TProcessMonitor::TProcessMonitor() : window_(MemoryProgressWindow().createProcessWindow()) {}

TProcessMonitor::~TProcessMonitor()
{
    try {
        window_->allowClose();
    } catch (...) {
    }
}

void TProcessMonitor::SetWindow(std::unique_ptr<ProcessWindow> window)
{
    if (window) window_ = std::move(window);
}

TProgressMonitor::TProgressMonitor() : window_(windowFactory().createProgressWindow())
{
    if (!window_) window_ = std::make_unique<MemoryProgressWindow>();
}

TProgressMonitor::~TProgressMonitor()
{
    // The process windows go with their tools, before the progress window that holds them.
    FreeAll();
}

TProcessMonitor* TProgressMonitor::FindMonitor(ObjectHandle sender)
{
    if (sender == 0) return nullptr;
    for (int32_t i = 0; i < ToolCount(); ++i)
        if (auto* pm = as<TProcessMonitor>(ToolAt(i)); pm && pm->ProcessHandle() == sender) return pm;
    return nullptr;
}

void TProgressMonitor::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    handled = false;
    TTechnology::ReceiveMessage(message, handled);
    if (handled) return;
    const ObjectHandle sender = message.Sender.handle();
    switch (message.Message) {
    case msg::ProgressStart: start(message); break;
    case msg::ProgressValue:
        if (auto* p = as<TProgressMessage>(&message))
            if (TProcessMonitor* pm = FindMonitor(sender)) pm->SetProgress(p->Progress);
        break;
    case msg::ProgressOther:
        if (auto* p = as<TProgressMessage>(&message))
            if (TProcessMonitor* pm = FindMonitor(sender)) {
                const int32_t max = p->MaxProgress < 0 ? 0 : p->MaxProgress;
                pm->SetMaxProgress(max);
                pm->Window().setGaugeVisible(max > 0);
            }
        break;
    case msg::ProgressEnd: end(message); break;
    case msg::ProgressText:
        if (auto* t = as<TNebixTextMessage>(&message))
            if (TProcessMonitor* pm = FindMonitor(sender)) pm->SetText(t->Text);
        break;
    default: break;
    }
}

void TProgressMonitor::start(TNebixMessage& message)
{
    auto* p = as<TProgressMessage>(&message);
    if (!p) return;
    // Pending messages run below and may free this monitor or the new tool: both are re-checked after each turn.
    const WeakRef<TProgressMonitor> self(this);
    const WeakRef<TElement> sender = message.Sender;
    const std::string name = p->ProcessName;
    const int32_t min = p->MinProgress;
    const int32_t max = p->MaxProgress;

    auto* created = new TProcessMonitor();
    created->SetWindow(window_->createProcessWindow());
    AddTool(created);
    const WeakRef<TProcessMonitor> pm(created);
    window_->setClientHeight(kHeightPerProcess * ToolCount());
    if (!window_->isShown()) window_->showWindow();
    processPending();
    if (!self || !pm) return;
    if (min == 0 && max == 0) pm->Window().setGaugeVisible(false);
    pm->Window().showDocked();
    processPending();
    if (!self || !pm) return;
    // By identity: a sender gone meanwhile still finds its window with the end message it posted on its way out.
    pm->SetProcessHandle(sender.handle());
    pm->SetProcessName(name);
    pm->SetMinProgress(min);
    pm->SetMaxProgress(max);
    pm->SetProgress(min);
}

void TProgressMonitor::end(TNebixMessage& message)
{
    TProcessMonitor* pm = FindMonitor(message.Sender.handle());
    if (!pm) return;
    FreeTool(pm);
    if (ToolCount() > 0) {
        window_->setClientHeight(kHeightPerProcess * ToolCount());
        return;
    }
    window_->hideWindow();
    const WeakRef<TProgressMonitor> self(this);
    PostToOwners(msg::Finished, nullptr);
    processPending();
    if (self) PostMessage(msg::CloseRequest, this, nullptr);
}

NBX_PROPERTIES(TProcessMonitor, p)
{
    p.prop("Process", &TProcessMonitor::GetProcess, &TProcessMonitor::SetProcess).stored(false);
    p.prop("ProcessName", &TProcessMonitor::GetProcessName, &TProcessMonitor::SetProcessName);
    p.prop("Text", &TProcessMonitor::GetText, &TProcessMonitor::SetText);
    p.prop("MinProgress", &TProcessMonitor::GetMinProgress, &TProcessMonitor::SetMinProgress);
    p.prop("MaxProgress", &TProcessMonitor::GetMaxProgress, &TProcessMonitor::SetMaxProgress);
    p.prop("Progress", &TProcessMonitor::GetProgress, &TProcessMonitor::SetProgress);
}
NBX_PROPERTIES(TProgressMonitor, p) {}

} // namespace lhp
