#pragma once
// Interprets render element trees on a device. An interpret walks the tree from its Input and applies, for each
// element, the interpret responsible for it. The universal interpret asks an interpret script which interpret
// draws an element, lets layers met in the tree switch on their own interpret, refreshes the display and checks for
// a stop every 200 ms, and can render the page in tiles.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Devices.h"
#include "framework/InterpretScripts.h"
#include "framework/Rectangles.h"
#include "framework/TileDevices.h"
#include "framework/Timers.h"
#include "framework/Tools.h"

namespace lhp {

// Ends a pass when a stop was requested.
class EBreakInterpret : public EFrameworkError {
public:
    EBreakInterpret() : EFrameworkError("Konec intepretace") {}
};

class TInterpret : public TRecursor {
    NBX_CLASS(TInterpret, TRecursor, "Interpreters")
public:
    bool NoRect = false;
    bool NoResetReviewByELement = false;

    TDevice* GetDevice() const { return device_.get(); }
    // Detaches (does not free) the previous device and appends the new one.
    virtual void SetDevice(TDevice* device);
    void SetNextSubInterpret(TInterpret* interpret) { AddTool(interpret); }

    virtual void HandleOutput(TElement* element);
    virtual bool Accepts(TElement* element);
    virtual void Init();
    virtual void ClearSubInterprets();
    virtual void BeginInterpretation(TDevice* device);
    virtual void EndInterpretation();
    virtual void BeforeRun();
    virtual void AfterRun();
    virtual bool CanGoInsideAfter(TElement* element);
    virtual void RunMessage(TNebixMessage& message, bool& handled);
    virtual void RegionMessage(TNebixMessage& message, bool& handled);

    void AfterConstruction() override;
    void Execute() override;
    void SetBreakWork(bool value) override;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    void Visit(TElement* element) override;

    // A model file lists among the children what a property has appended already: not added twice.
    void NextElement(TElement* element) override;

protected:
    // A run ended by a stop request, and one ended by any other error (already reported).
    virtual void runStopped() {}
    virtual void runFailed() {}
    // A child the interpret holds for another reason is not detached when it stops being the device.
    virtual bool holdsOtherwise(const TElement*) const { return false; }
    // Whether the element is a child that a property of the interpret holds.
    virtual bool holdsAsProperty(const TElement* element) const;

private:
    WeakRef<TDevice> device_;
};

class TInterpretLayer;

class TUniversalInterpret : public TInterpret {
    NBX_CLASS(TUniversalInterpret, TInterpret, "Interpreters")
public:
    bool CanGoInside = false;
    uint16_t Counter = 0;
    bool Tile = false;
    bool TilePart = false;
    bool InterpretByLayer = false;

    TTickElement* GetTimer();  // created on first read: 200 ms
    TInterpretScript* GetScript() const { return script_.get(); }
    void SetScript(TInterpretScript* script);
    TInterpret* GetInterpret() const { return interpret_.get(); }
    void SetInterpret(TInterpret* interpret) { interpret_ = interpret; }
    TTileDevice* GetTileDevice();  // a transparent tile device on first read
    void SetTileDevice(TTileDevice* device);
    void SetFrameElement(TElement* element);
    const ClassInfo* LayerClass() const { return layerClass_; }

    void Execute() override;
    void SetBreakWork(bool value) override;
    void BeforeRun() override;
    void AfterRun() override;
    void RunMessage(TNebixMessage& message, bool& handled) override;
    void RegionMessage(TNebixMessage& message, bool& handled) override;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    bool VisitAfter(TElement* element) override;
    void Visit(TElement* element) override;

    // Whether a layer is drawn at the device's present scale.
    bool LayerVisible(TInterpretLayer& layer);

protected:
    void runStopped() override { stopped_ = true; }
    bool holdsOtherwise(const TElement* element) const override;
    bool holdsAsProperty(const TElement* element) const override;

private:
    // What a drawn layer changed, to be undone by its own VisitAfter (or when the pass ends early).
    struct OpenLayer {
        WeakRef<TInterpretLayer> layer;
        bool drawn = false;
        bool virtualScale = false;
        double savedVirtualScale = 0;
        bool byLayer = false;
        WeakRef<TInterpret> savedInterpret;
        const ClassInfo* savedLayerClass = nullptr;
        bool savedByLayer = false;
        WeakRef<TInterpret> begun;
    };
    void runPasses();
    void runTiles(TDevice& target, TTileDevice& tiles);
    void apply(TInterpret* interpret, TElement* element);
    void tick();
    void closeLayer(OpenLayer& open);
    void closeOpenLayers();
    bool isLayerInterpret(const TElement* element) const;
    TInterpretLayer* layerOf(TElement* element);

    WeakRef<TTickElement> timer_;
    WeakRef<TInterpretScript> script_;
    WeakRef<TInterpret> interpret_;
    WeakRef<TTileDevice> tileDevice_;
    const ClassInfo* layerClass_ = nullptr;
    std::vector<OpenLayer> openLayers_;
    WeakRef<TDevice> runDevice_;  // the device the walk draws on; another one at a tick ends the run
    bool stopped_ = false;  // a stop ends the remaining passes and tiles too
    bool running_ = false;  // between passes Busy is clear, but a new run must still wait
    ObjectHandle lastElement_ = 0;
    TInterpretLayer* lastLayer_ = nullptr;
};

class TInterpretLayer : public TRectEntity {
    NBX_CLASS(TInterpretLayer, TRectEntity, "Interpreters")
public:
    Text LayerType;
    Text Path;
    bool SwitchedOff = false;
    double MinScaleNumber = 0;
    double MaxScaleNumber = 0;
    double VirtualScale = 0;
    double BackVirtualScale = 0;
    bool AsText = false;
    int32_t Transparency = 0;

    const ClassInfo* LayerClass() const { return layerClass_; }
    std::string GetLayerClassName() const { return layerClassName_; }
    void SetLayerClassName(const std::string& name);
    int32_t GetColor() const { return color_; }
    void SetColor(int32_t value);
    bool GetUseColor() const { return useColor_; }
    void SetUseColor(bool value);
    int32_t GetSymbol() const { return symbol_; }
    void SetSymbol(int32_t value);
    bool GetUseSymbol() const { return useSymbol_; }
    void SetUseSymbol(bool value);
    TInterpret* GetInterpret() const { return interpret_.get(); }
    // Frees the previous interpret; a new one gets the four layer values.
    void SetInterpret(TInterpret* interpret);
    std::string GetInterpretName() const;
    void SetInterpretName(const std::string& name);

    // The interpret that a model file lists among the children once the property has set it is not added again.
    void NextElement(TElement* element) override;

private:
    const ClassInfo* layerClass_ = nullptr;
    std::string layerClassName_;
    int32_t color_ = 0;
    bool useColor_ = false;
    int32_t symbol_ = 0;
    bool useSymbol_ = false;
    WeakRef<TInterpret> interpret_;
};

// Holds layers; its rectangle follows the rectangle entities appended to it.
class TInterpretContainer : public TRectEntity {
    NBX_CLASS(TInterpretContainer, TRectEntity, "Interpreters")
public:
    void NextElement(TElement* element) override;
};

void registerInterpreterClasses(TNebixClasses& registry);

} // namespace lhp
