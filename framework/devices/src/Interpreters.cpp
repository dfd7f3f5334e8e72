/*
 * Runs interprets, which walk an element tree through TRecursor and draw onto a device. TInterpret
 * holds a device and sub-interprets (its tools) and passes each visited element to every tool that
 * accepts it. TUniversalInterpret asks its interpret script, or an open layer, which interpret
 * draws each visited element. It runs every script pass in turn and can split the drawing into
 * tiles, and at each timer alarm it refreshes, handles user input and stops if its device has
 * changed. TInterpretLayer carries a layer's visibility, scale range, transparency and own
 * interpret, and RunGuard keeps the elements of a run alive across nested runs.
 */
#include "framework/Interpreters.h"

#include <algorithm>
#include <optional>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/pump.h"

namespace lhp {

using namespace literals;

namespace {

// Framework errors supply their own message(); any other exception falls back to what().
std::string errorText(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const EFrameworkError*>(&e)) return f->message();
    return e.what();
}

// Folds only ASCII 'A' to 'Z'; it is used to tell whether a layer already holds an interpret of
// the named class.
bool sameClassName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

TInterpret* createInterpret(std::string_view className)
{
    const ClassInfo* cls = E_Class::FindElementClass(className);
    // Gives null for an unknown class, one that cannot be created, or one that is not an
    // interpret.
    if (!cls || !cls->canCreate() || !cls->inheritsFrom(&TInterpret::staticClassInfo())) return nullptr;
    return static_cast<TInterpret*>(cls->create());
}

// What is handled at an interpreter's tick may free the interpret, its device, tile device or target. While any
// run is in progress they stay listed here (so that freeing them only detaches them); after the outermost run,
// those that had owners when they were listed and have none left are destroyed.
class RunGuard {
public:
    RunGuard()
    {
        // depth_, list_ and kept_ are static, so guards nested across different interprets share
        // one list, which only the outermost guard creates and tears down.
        if (depth_++ == 0) list_ = new TQuickEntity();
    }
    ~RunGuard()
    {
        if (--depth_ > 0) return;
        TQuickEntity* list = list_;
        list_ = nullptr;
        std::vector<Kept> kept;
        kept.swap(kept_);
        // Listings are dropped before the list is destroyed, and each kept element is then judged
        // by its own owner and listing counts.
        list->ClearList();
        destroy(list);
        for (const Kept& k : kept) {
            TElement* element = k.element.get();
            // Destroys only what had an owner when it was kept and has none now. For example, a
            // device freed by its owner at a tick had one owner when kept and none afterwards, so
            // it is destroyed here; an element that never had an owner is left alone.
            if (element && k.owned && element->OwnersCount() == 0 && element->ListingCount() == 0) destroy(element);
        }
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    void keep(TElement* element)
    {
        // Each element is kept at most once per outermost run.
        if (!element || !list_ || list_->IndexOf(element) >= 0) return;
        kept_.push_back({WeakRef<TElement>(element), element->OwnersCount() > 0});
        list_->NextElement(element);
    }

private:
    struct Kept {
        WeakRef<TElement> element;
        bool owned;
    };
    static inline int depth_ = 0;
    static inline TQuickEntity* list_ = nullptr;
    static inline std::vector<Kept> kept_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
void TInterpret::SetDevice(TDevice* device)
{
    TDevice* old = device_.get();
    if (old == device) return;
    device_ = device;
    if (old && !holdsOtherwise(old)) ElementToRemove(old);
    if (device && IndexOf(device) < 0) TRecursor::NextElement(device);
}

void TInterpret::HandleOutput(TElement*) {}
bool TInterpret::Accepts(TElement* element) { return element != nullptr; }
void TInterpret::Init() {}
// Init runs after construction, so a derived class's Init sees the object fully built.
void TInterpret::AfterConstruction() { Init(); }

void TInterpret::ClearSubInterprets()
{
    // Frees from the last tool down, so the indexes still to be visited stay valid.
    for (int32_t i = ToolCount() - 1; i >= 0; --i) FreeTool(ToolAt(i));
}

// Clears the break and busy flags left by an earlier run and hands the device down to every tool.
void TInterpret::BeginInterpretation(TDevice* device)
{
    SetBreakWork(false);
    SetBusy(false);
    SetDevice(device);
    for (int32_t i = 0; i < ToolCount(); ++i)
        if (auto* sub = as<TInterpret>(ToolAt(i))) sub->BeginInterpretation(device);
}

void TInterpret::EndInterpretation()
{
    SetDevice(nullptr);
    for (int32_t i = 0; i < ToolCount(); ++i)
        if (auto* sub = as<TInterpret>(ToolAt(i))) sub->EndInterpretation();
}

void TInterpret::BeforeRun() {}
void TInterpret::AfterRun() {}
bool TInterpret::CanGoInsideAfter(TElement*) { return false; }

void TInterpret::Execute()
{
    // Busy is set only while this call runs, and the guard keeps this interpret and its device
    // alive if something handled during the run frees them.
    if (GetBusy()) return;  // a run requested during a run is dropped
    RunGuard guard;
    guard.keep(this);
    guard.keep(GetDevice());
    SetBusy(true);
    try {
        BeforeRun();
        TRecursor::Execute();
        AfterRun();
    } catch (const EBreakInterpret&) {
        runStopped();
    } catch (const std::exception& e) {
        PostTextMessage(msg::ProtocolText, "Chyba interpretace " + std::string(ClassName()) + ": " + errorText(e));
        runFailed();
    }
    SetBusy(false);
    SetBreakWork(false);
}

// The flag reaches every tool; an exception from one tool is swallowed so the tools after it still
// receive the flag.
void TInterpret::SetBreakWork(bool value)
{
    TRecursor::SetBreakWork(value);
    for (int32_t i = 0; i < ToolCount(); ++i) {
        try {
            if (auto* sub = as<TInterpret>(ToolAt(i))) sub->SetBreakWork(value);
        } catch (...) {
        }
    }
}

void TInterpret::RunMessage(TNebixMessage& message, bool& handled)
{
    // The message is always marked handled, even when a busy interpret drops it. With no element
    // the whole input is run.
    handled = true;
    if (GetBusy()) return;
    TElement* data = message.Data.get();
    if (!data) {
        Execute();
        return;
    }
    // This run draws the element given; Input is restored on every path.
    struct RestoreInput {
        TInterpret& self;
        WeakRef<TElement> input;
        ~RestoreInput() { self.SetInput(input.get()); }
    } restore{*this, WeakRef<TElement>(GetInput())};
    SetInput(data);
    Execute();
}

void TInterpret::RegionMessage(TNebixMessage&, bool&) {}

// The base class has the first chance at the message; only an unhandled InterpretAgain leads to
// RunMessage and an unhandled InterpretAgainOther to RegionMessage.
void TInterpret::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    RunGuard guard;
    guard.keep(this);
    guard.keep(GetDevice());
    TRecursor::ReceiveMessage(message, handled);
    if (handled) return;
    if (message.Message == msg::InterpretAgain)
        RunMessage(message, handled);
    else if (message.Message == msg::InterpretAgainOther)
        RegionMessage(message, handled);
}

void TInterpret::NextElement(TElement* element)
{
    // A model file lists among the children what a property has appended already.
    if (element && IndexOf(element) >= 0 && holdsAsProperty(element)) return;
    TRecursor::NextElement(element);
}

// In the base class only the device is held as a property.
bool TInterpret::holdsAsProperty(const TElement* element) const { return element == device_.get(); }

// By default the walk descends into every entity and visits every element.
bool TInterpret::GoInside(TElement* element) { return element && element->Is<TEntity>(); }
bool TInterpret::VisitBefore(TElement*) { return true; }

// Each accepting tool runs on the element as its input, and its output goes to HandleOutput.
void TInterpret::Visit(TElement* element)
{
    for (int32_t i = 0; i < ToolCount(); ++i) {
        auto* sub = as<TInterpret>(ToolAt(i));
        if (!sub || !sub->Accepts(element)) continue;
        sub->SetInput(element);
        sub->Execute();
        HandleOutput(sub->GetOutput());
    }
}

// ---------------------------------------------------------------------------------------------------------------
TTickElement* TUniversalInterpret::GetTimer()
{
    if (TTickElement* timer = timer_.get()) return timer;
    auto* timer = FindElementByClass<TTickElement>();  // one read from a model file
    if (!timer) {
        timer = new TTickElement();
        // A new timer starts with an Interval of 200 and is appended as a child, so it is listed
        // with the interpret.
        timer->Interval = 200;
        TInterpret::NextElement(timer);
    }
    timer_ = timer;
    return timer;
}

void TUniversalInterpret::SetScript(TInterpretScript* script)
{
    TInterpretScript* old = script_.get();
    if (old == script) return;
    // The script is owned as a child, and a replaced script is freed.
    if (old) FreeElement(old);
    script_ = script;
    if (script && IndexOf(script) < 0) TInterpret::NextElement(script);
}

TTileDevice* TUniversalInterpret::GetTileDevice()
{
    if (TTileDevice* device = tileDevice_.get()) return device;
    auto* device = FindElementByClass<TTileDevice>();  // one read from a model file
    if (!device) {
        // A new tile device is a TTransparentTileDevice, appended as a child.
        device = new TTransparentTileDevice();
        TInterpret::NextElement(device);
    }
    tileDevice_ = device;
    return device;
}

void TUniversalInterpret::SetTileDevice(TTileDevice* device)
{
    if (!device) return;  // only tile devices are accepted
    TTileDevice* old = tileDevice_.get();
    if (old == device) return;
    // While tiling, the tile device is also the device, and it is not freed in that state.
    if (old && old != GetDevice()) FreeElement(old);
    tileDevice_ = device;
    if (IndexOf(device) < 0) TInterpret::NextElement(device);
}

void TUniversalInterpret::SetFrameElement(TElement* element)
{
    if (auto* device = as<TTransparentTileDevice>(GetTileDevice())) device->SetFrameElement(element);
}

bool TUniversalInterpret::holdsOtherwise(const TElement* element) const
{
    // Keeps SetDevice from removing the tile device from the children when tiling puts the target
    // back.
    return element && element == tileDevice_.get();
}

bool TUniversalInterpret::holdsAsProperty(const TElement* element) const
{
    // These are already listed by their properties, so a model file that lists them again among
    // the children does not duplicate them.
    return TInterpret::holdsAsProperty(element) || element == script_.get() || element == tileDevice_.get() ||
           element == timer_.get();
}

void TUniversalInterpret::SetBreakWork(bool value)
{
    TInterpret::SetBreakWork(value);
    try {
        // The interpret being applied is not a tool, so it is told separately in order to stop a
        // long nested run.
        if (TInterpret* applied = interpret_.get(); applied && applied != this) applied->SetBreakWork(value);
    } catch (...) {
    }
}

void TUniversalInterpret::Execute()
{
    // running_ spans the whole run over passes and tiles, whereas Busy is set only inside each
    // pass's TInterpret::Execute, so the two checks together drop any re-entry.
    if (GetBusy() || running_) return;  // a run requested during a run is dropped
    RunGuard guard;
    guard.keep(this);
    guard.keep(GetDevice());
    guard.keep(tileDevice_.get());
    struct Running {
        TUniversalInterpret& self;
        ~Running()
        {
            self.running_ = false;
            self.stopped_ = false;
        }
    } running{*this};
    running_ = true;
    stopped_ = false;
    if (!Tile) {
        runPasses();
        return;
    }
    TDevice* target = GetDevice();
    // Tiling needs a target device; without one nothing is drawn.
    if (!target) return;
    TTileDevice* tiles = GetTileDevice();
    guard.keep(tiles);
    try {
        runTiles(*target, *tiles);
    } catch (const std::exception& e) {
        // A tiling error is posted as protocol text and not rethrown.
        PostTextMessage(msg::ProtocolText, "Chyba interpretace " + std::string(ClassName()) + ": " + errorText(e));
    }
}

// Runs pass 0, 1 and so on until SetPass rejects the index. With two passes, SetPass(2) sets Error
// 8, so there are exactly two full runs. The script is fetched again for each pass because a tick
// may replace it, and layers left open by a traversal that stopped are closed.
void TUniversalInterpret::runPasses()
{
    TInterpretScript* script = GetScript();
    if (!script || script->GetPassesCount() == 0) return;
    for (int32_t pass = 0; !stopped_; ++pass) {
        script = GetScript();
        if (!script) break;
        script->SetPass(pass);
        if (script->Error > 0) break;
        TInterpret::Execute();
        closeOpenLayers();
    }
}

// The tile device stands in as the device. Each tile is begun, runs every pass and is ended before
// NextTile, until Done. The weak references cover ticks, whose input handling can free either
// device.
void TUniversalInterpret::runTiles(TDevice& target, TTileDevice& tiles)
{
    tiles.PrepareTiles(&target);
    const WeakRef<TDevice> targetRef(&target);
    const WeakRef<TTileDevice> tilesRef(&tiles);
    // The target is the device again on every path, unless something at a tick put another one in place.
    struct RestoreDevice {
        TUniversalInterpret& self;
        WeakRef<TDevice> target;
        WeakRef<TTileDevice> tiles;
        ~RestoreDevice()
        {
            TTileDevice* t = tiles.get();
            if (t && !t->Done) t->SetBitmap(nullptr);  // a stopped run leaves no piece behind
            if (self.GetDevice() == t) self.SetDevice(target.get());
        }
    } restore{*this, targetRef, tilesRef};
    SetDevice(&tiles);
    const int32_t count = tiles.TileCount;
    std::optional<ProgressScope> progress;
    // Progress is shown only when there is more than one tile; n counts the tiles from 1 for the
    // message.
    if (count > 1) {
        progress.emplace(*this, std::string("Interpretace Bitmapových Dlaždic"_cz), 0, 0);
        ReportProgressText("Inicializace....");
    }
    for (int32_t n = 1; !stopped_; ++n) {
        TTileDevice* t = tilesRef.get();
        if (!t || t->Done) break;
        if (count > 1)
            ReportProgressText("Interpretace " + std::to_string(n) + std::string(". dlaždice z "_cz) +
                               std::to_string(count));
        t->BeginDraw();
        runPasses();
        if (!(t = tilesRef.get())) break;
        t->EndDraw();
        if (stopped_) break;
        t->NextTile();
    }
}

// Runs at the start of every pass. runDevice_ remembers the device so that tick can detect a
// device that was replaced during the pass.
void TUniversalInterpret::BeforeRun()
{
    if (TInterpretScript* script = GetScript()) script->BeginInterpretation(GetDevice());
    GetTimer()->Reset();
    Counter = 0;
    runDevice_ = GetDevice();
}

void TUniversalInterpret::AfterRun()
{
    if (TInterpretScript* script = GetScript()) script->EndInterpretation();
    // Owners receive Finished after every pass, not only after the last one.
    PostToOwners(msg::Finished, nullptr);
}

void TUniversalInterpret::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    RunGuard guard;
    // Also keeps the tile device alive, since it is not kept by the base guard.
    guard.keep(tileDevice_.get());
    TInterpret::ReceiveMessage(message, handled);
}

void TUniversalInterpret::RunMessage(TNebixMessage& message, bool& handled)
{
    handled = true;
    if (GetBusy() || running_ || !GetDevice()) return;
    // Pending non-input messages are processed first, and since they may free the device or start
    // a run, the conditions are checked again.
    messagePump().processPending(PendingFlags::ExcludeUserInput);
    TDevice* device = GetDevice();
    if (!device || GetBusy() || running_) return;
    RunGuard guard;
    guard.keep(device);
    const bool whole = !message.Data.get();
    if (whole) device->BeginDraw();  // a canvas device clears its page
    TInterpret::RunMessage(message, handled);
    device->EndDraw();
}

// Redraws only a region. The region is intersected with the visible model rectangle, so region
// (0,0)-(100,100) against visible (50,20)-(300,200) clips to (50,20)-(100,100). Data is cleared so
// that the base RunMessage runs the whole traversal under that clip.
void TUniversalInterpret::RegionMessage(TNebixMessage& message, bool& handled)
{
    if (!as<TRectEntity>(message.Data.get())) return;  // stays unhandled
    handled = true;
    if (GetBusy() || running_ || !GetDevice()) return;
    messagePump().processPending(PendingFlags::ExcludeUserInput);
    auto* region = as<TRectEntity>(message.Data.get());
    TDevice* device = GetDevice();
    if (!region || !device || GetBusy() || running_) return;
    TPageProjection* projection = device->Projection();
    T_Page* page = device->Page();
    if (!projection || !page) return;
    RunGuard guard;
    guard.keep(device);
    const TRealRect visible = projection->VisibleModelRect();
    const TRealRect rect{std::max(region->GetMinX(), visible.MinX), std::max(region->GetMinY(), visible.MinY),
                         std::min(region->GetMaxX(), visible.MaxX), std::min(region->GetMaxY(), visible.MaxY)};
    // Clipping off and the page rectangle as the clip rectangle again on every path.
    struct ClipOff {
        WeakRef<T_Page> page;
        ~ClipOff()
        {
            if (T_Page* p = page.get()) {
                p->Clipping = false;
                p->SetClipRect(p->PageRect);
            }
        }
    } clipOff{WeakRef<T_Page>(page)};
    projection->ClipToModelRect(rect);
    page->Clipping = true;
    if (!NoResetReviewByELement) device->BeginDraw();  // a canvas device clears only the clip rectangle
    message.Data = nullptr;
    bool runHandled = false;
    TInterpret::RunMessage(message, runHandled);
    // Clipping is restored explicitly before EndDraw; the ClipOff destructor covers a path left by
    // an exception.
    if (T_Page* p = clipOff.page.get()) {
        p->Clipping = false;
        p->SetClipRect(p->PageRect);
    }
    device->EndDraw();
}

bool TUniversalInterpret::LayerVisible(TInterpretLayer& layer)
{
    // A layer that is switched off or fully transparent is hidden. A nonzero scale bound must be
    // strictly exceeded, so with MinScaleNumber 1000 and MaxScaleNumber 50000 a scale of 1000 is
    // hidden and 20000 is shown. With no projection the scale is 0, which fails any minimum.
    if (layer.SwitchedOff || layer.Transparency == 100) return false;
    TDevice* device = GetDevice();
    const TPageProjection* projection = device ? device->Projection() : nullptr;
    const double scale = projection ? projection->Scale : 0;
    if (layer.MinScaleNumber != 0 && !(scale > layer.MinScaleNumber)) return false;
    if (layer.MaxScaleNumber != 0 && !(scale < layer.MaxScaleNumber)) return false;
    return true;
}

bool TUniversalInterpret::isLayerInterpret(const TElement* element) const
{
    // A layer's interpret is met only inside its layer.
    if (openLayers_.empty() || !element || !element->Is<TInterpret>()) return false;
    for (int32_t i = 0; i < element->OwnersCount(); ++i)
        if (auto* layer = as<TInterpretLayer>(element->GetOwner(i)); layer && layer->GetInterpret() == element)
            return true;
    return false;
}

TInterpretLayer* TUniversalInterpret::layerOf(TElement* element)
{
    // Asked three times per element visited: the class test is made once.
    if (!element) return nullptr;
    // The cache is keyed by handle, so the three calls made for each element perform one class
    // test.
    if (element->Handle() != lastElement_) {
        lastElement_ = element->Handle();
        lastLayer_ = as<TInterpretLayer>(element);
    }
    return lastLayer_;
}

bool TUniversalInterpret::GoInside(TElement* element)
{
    if (isLayerInterpret(element)) return false;  // a layer's own interpret is not one of its elements
    if (auto* layer = layerOf(element)) return LayerVisible(*layer);
    // A visible layer is always entered. Otherwise CanGoInside, which apply sets from the
    // element's interpret, decides whether the walk descends into an entity.
    return CanGoInside && element && element->Is<TEntity>();
}

bool TUniversalInterpret::VisitBefore(TElement* element)
{
    if (isLayerInterpret(element)) return false;
    auto* layer = layerOf(element);
    if (!layer) return true;
    // An entry is pushed even for a hidden layer, so that VisitAfter always pops a matching entry.
    openLayers_.push_back(OpenLayer{});
    openLayers_.back().layer = layer;
    if (!LayerVisible(*layer)) return false;
    openLayers_.back().drawn = true;
    TDevice* device = GetDevice();
    if (device) device->BeginTransparentLayer(layer->Transparency);
    if (TPageProjection* projection = device ? device->Projection() : nullptr; projection && layer->VirtualScale > 0) {
        OpenLayer& open = openLayers_.back();
        open.virtualScale = true;
        open.savedVirtualScale = projection->GetVirtualScale();
        layer->BackVirtualScale = open.savedVirtualScale;
        projection->SetVirtualScale(layer->VirtualScale);
    }
    // A layer with its own interpret and a resolved class replaces the script lookup until it
    // closes, and the previous values are saved so that nested layers restore correctly.
    if (TInterpret* own = layer->GetInterpret(); own && layer->LayerClass()) {
        OpenLayer& open = openLayers_.back();
        open.byLayer = true;
        open.savedInterpret = interpret_.get();
        open.savedLayerClass = layerClass_;
        open.savedByLayer = InterpretByLayer;
        open.begun = own;
        interpret_ = own;
        layerClass_ = layer->LayerClass();
        InterpretByLayer = true;
        own->BeginInterpretation(device);
    }
    return true;
}

bool TUniversalInterpret::VisitAfter(TElement* element)
{
    auto* layer = layerOf(element);
    if (!layer || isLayerInterpret(element)) return false;
    // Only the layer on top of the stack is closed, so a VisitAfter without a matching VisitBefore
    // changes nothing.
    if (!openLayers_.empty() && openLayers_.back().layer.get() == layer) {
        OpenLayer open = openLayers_.back();
        openLayers_.pop_back();
        closeLayer(open);
    }
    return false;
}

// Undoes VisitBefore in reverse: it ends the layer's interpret and restores the lookup state, then
// restores the virtual scale, then ends the transparent layer.
void TUniversalInterpret::closeLayer(OpenLayer& open)
{
    if (!open.drawn) return;  // a layer not drawn changed nothing
    TDevice* device = GetDevice();
    if (open.byLayer) {
        if (TInterpret* own = open.begun.get()) own->EndInterpretation();
        interpret_ = open.savedInterpret.get();
        layerClass_ = open.savedLayerClass;
        InterpretByLayer = open.savedByLayer;
    }
    if (TPageProjection* projection = device ? device->Projection() : nullptr; projection && open.virtualScale)
        projection->SetVirtualScale(open.savedVirtualScale);
    if (device) device->EndTransparentLayer();
}

void TUniversalInterpret::closeOpenLayers()
{
    // Each entry is popped before it is closed and errors are swallowed, so every open layer is
    // closed even if one close fails.
    while (!openLayers_.empty()) {
        OpenLayer open = openLayers_.back();
        openLayers_.pop_back();
        try {
            closeLayer(open);
        } catch (const std::exception&) {
        }
    }
}

void TUniversalInterpret::apply(TInterpret* interpret, TElement* element)
{
    interpret->SetInput(element);
    interpret->Execute();
    // CanGoInsideAfter decides, for this element, whether GoInside descends into its children.
    CanGoInside = interpret->CanGoInsideAfter(element);
}

void TUniversalInterpret::Visit(TElement* element)
{
    // Descent is allowed by default and is narrowed only by an interpret that is actually applied.
    CanGoInside = true;
    if (!InterpretByLayer) {
        TInterpretScript* script = GetScript();
        if (script) {  // the script's root class matches every element; FindInterpret tests it
            TInterpret* found = script->FindInterpret(element);
            // interpret_ is set only while the found interpret runs, so SetBreakWork can reach it.
            interpret_ = found;
            if (found) apply(found, element);
            interpret_ = nullptr;
        }
    } else if (TInterpret* own = interpret_.get(); own && layerClass_ && element->InheritsFrom(layerClass_)) {
        apply(own, element);
    }
    tick();
    // The break is thrown after the tick and caught in TInterpret::Execute, which ends the pass.
    if (GetBreakWork()) throw EBreakInterpret();
}

// Does nothing until the timer's alarm. Then it shows the current tile when partial tiles are on,
// asks owners to refresh, handles all pending events including user input, and restarts the timer.
// The timer is read again through timer_ because the event handling may free it.
void TUniversalInterpret::tick()
{
    TTickElement* timer = GetTimer();
    if (!timer->Alarm()) return;
    timer->Pause = true;
    if (Tile && TilePart)
        if (TTileDevice* tiles = tileDevice_.get()) tiles->ShowTile();
    PostToOwners(msg::InterpretRefresh, nullptr);
    // The stop request is the user's: input is handled here, while Busy keeps a new run from starting.
    messagePump().processPending(PendingFlags::AllEvents);
    if (TTickElement* t = timer_.get()) t->Reset();
    TDevice* device = GetDevice();
    // A device that was freed, replaced or is no longer a child ends the run.
    if (!device || device != runDevice_.get() || IndexOf(device) < 0) throw EBreakInterpret();
}

// ---------------------------------------------------------------------------------------------------------------
void TInterpretLayer::SetLayerClassName(const std::string& name)
{
    // The name is kept even when no class matches it; LayerClass() is then null and the layer's
    // interpret is not applied.
    layerClass_ = E_Class::FindElementClass(name);
    layerClassName_ = name;
}

void TInterpretLayer::SetColor(int32_t value)
{
    color_ = value;
    // Each setter stores the value and also pushes it to the current interpret under the property
    // name it reads.
    if (TInterpret* interpret = GetInterpret()) interpret->SetPropertyInt("COLOR", value);
}

void TInterpretLayer::SetUseColor(bool value)
{
    useColor_ = value;
    if (TInterpret* interpret = GetInterpret()) interpret->SetPropertyBool("USECOLOR", value);
}

void TInterpretLayer::SetSymbol(int32_t value)
{
    symbol_ = value;
    if (TInterpret* interpret = GetInterpret()) interpret->SetPropertyInt("SYMBOL", value);
}

void TInterpretLayer::SetUseSymbol(bool value)
{
    useSymbol_ = value;
    if (TInterpret* interpret = GetInterpret()) interpret->SetPropertyBool("USESYMBOL", value);
}

void TInterpretLayer::SetInterpret(TInterpret* interpret)
{
    TInterpret* old = interpret_.get();
    if (old == interpret) return;
    if (old) FreeElement(old);
    interpret_ = interpret;
    if (!interpret) return;
    if (IndexOf(interpret) < 0) TRectEntity::NextElement(interpret);
    // A new interpret is given all four stored settings, so it draws with the layer's colour and
    // symbol.
    interpret->SetPropertyInt("COLOR", color_);
    interpret->SetPropertyInt("SYMBOL", symbol_);
    interpret->SetPropertyBool("USECOLOR", useColor_);
    interpret->SetPropertyBool("USESYMBOL", useSymbol_);
}

std::string TInterpretLayer::GetInterpretName() const
{
    TInterpret* interpret = GetInterpret();
    return interpret ? std::string(interpret->ClassName()) : std::string();
}

void TInterpretLayer::SetInterpretName(const std::string& name)
{
    // A name matching the current interpret's class, ignoring case, keeps that interpret. An
    // unknown name makes createInterpret return null, which removes the current interpret.
    if (TInterpret* interpret = GetInterpret(); interpret && sameClassName(interpret->ClassName(), name)) return;
    SetInterpret(createInterpret(name));
}

void TInterpretLayer::NextElement(TElement* element)
{
    // Ignores a second listing of the interpret that SetInterpret has already appended.
    if (element && element == interpret_.get() && IndexOf(element) >= 0) return;
    TRectEntity::NextElement(element);
}

void TInterpretContainer::NextElement(TElement* element)
{
    TRectEntity::NextElement(element);
    // Each rectangle entity appended is also passed to SetUpdateByElement.
    if (as<TRectEntity>(element)) SetUpdateByElement(element);
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TInterpret, p)
{
    p.prop("Device", &TInterpret::GetDevice, &TInterpret::SetDevice);
    p.writeOnly("NextSubInterpret", &TInterpret::SetNextSubInterpret).stored(false);
    p.field("NoRect", &TInterpret::NoRect);
    p.field("NoResetReviewByELement", &TInterpret::NoResetReviewByELement);
}

NBX_PROPERTIES(TUniversalInterpret, p)
{
    // The run state and the tile device (its getter creates one) are not stored: writing or reading a model
    // file neither changes nor replays a run.
    p.readOnly("Timer", &TUniversalInterpret::GetTimer).stored(false);
    p.prop("Script", &TUniversalInterpret::GetScript, &TUniversalInterpret::SetScript);
    p.field("CanGoInside", &TUniversalInterpret::CanGoInside).stored(false);
    p.field("Counter", &TUniversalInterpret::Counter).stored(false);
    p.prop("Interpret", &TUniversalInterpret::GetInterpret, &TUniversalInterpret::SetInterpret).stored(false);
    p.field("Tile", &TUniversalInterpret::Tile);
    p.field("TilePart", &TUniversalInterpret::TilePart);
    p.prop("TileDevice", &TUniversalInterpret::GetTileDevice, &TUniversalInterpret::SetTileDevice).stored(false);
    p.field("InterpretByLayer", &TUniversalInterpret::InterpretByLayer).stored(false);
    p.writeOnly("FrameElement", &TUniversalInterpret::SetFrameElement).stored(false);
}

NBX_PROPERTIES(TInterpretLayer, p)
{
    p.prop("LayerClassName", &TInterpretLayer::GetLayerClassName, &TInterpretLayer::SetLayerClassName);
    p.field("LayerType", &TInterpretLayer::LayerType);
    p.field("Path", &TInterpretLayer::Path);
    p.prop("Color", &TInterpretLayer::GetColor, &TInterpretLayer::SetColor);
    p.prop("UseColor", &TInterpretLayer::GetUseColor, &TInterpretLayer::SetUseColor);
    p.prop("Symbol", &TInterpretLayer::GetSymbol, &TInterpretLayer::SetSymbol);
    p.prop("UseSymbol", &TInterpretLayer::GetUseSymbol, &TInterpretLayer::SetUseSymbol);
    p.field("SwitchedOff", &TInterpretLayer::SwitchedOff);
    p.prop("Interpret", &TInterpretLayer::GetInterpret, &TInterpretLayer::SetInterpret);
    p.prop("InterpretName", &TInterpretLayer::GetInterpretName, &TInterpretLayer::SetInterpretName);
    p.field("MinScaleNumber", &TInterpretLayer::MinScaleNumber);
    p.field("MaxScaleNumber", &TInterpretLayer::MaxScaleNumber);
    p.field("VirtualScale", &TInterpretLayer::VirtualScale);
    p.field("BackVirtualScale", &TInterpretLayer::BackVirtualScale);
    p.field("AsText", &TInterpretLayer::AsText);
    p.field("Transparency", &TInterpretLayer::Transparency);
}

NBX_PROPERTIES(TInterpretContainer, p) {}

void registerInterpreterClasses(TNebixClasses& registry)
{
    // Registers the four interpreter classes so that model files and E_Class lookups can create
    // them by name.
    for (const ClassInfo* cls : {&TInterpret::staticClassInfo(), &TUniversalInterpret::staticClassInfo(),
                                 &TInterpretLayer::staticClassInfo(), &TInterpretContainer::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
