// The universal interpret walking a tree through its script and layers: what is drawn and entered, the layer rules,
// the tick, stops, errors, the messages that run it, tiles, and what a tick may free.
#include <gtest/gtest.h>

#include <memory>

#include "drawing_fixtures.h"
#include "framework/E_Class.h"
#include "framework/MemoryStatus.h"
#include "framework/ModelFile.h"
#include "framework/Models.h"
#include "framework/TypeElements.h"
#include "interpret_fixtures.h"
#include "model_file_support.h"
#include "platform/cz.h"
#include "testsupport/manual_clock.h"
#include "value_fixtures.h"

namespace lhp::test {
namespace {

using namespace literals;

// The same destroy-calling unique_ptr as in the script tests, for objects the fixture owns.
template <class T> using Kept = std::unique_ptr<T, void (*)(T*)>;
template <class T> Kept<T> keep(T* e)
{
    return Kept<T>(e, [](T* x) { destroy(x); });
}

// A fixed memory reading with large values, so memory checks do not cut a run short.
struct PlentyOfMemory : MemoryStatusSource {
    MemoryStatus read() override { return {0, 0, 0, 0, 4000000000u, 2000000000u, 2000000000u}; }
};

// A universal interpret owned by a probe, drawing on a 100 × 100 page at scale 5000, over a tree the test builds.
struct interpreter : ProbeWorldFixture {
    // Time moves only when a test advances this clock, which decides when ticks come.
    ManualClock clock;
    PlentyOfMemory memory;
    MemoryGraphics bitmaps{6000};  // bitmaps of more than 6000 pixels fail: a 100 × 100 page takes two tiles
    std::unique_ptr<ScopedFrameworkServices> services;
    // Saved so TearDown can restore the global world that SetUp replaces.
    TWCSWorld* previousWorld = nullptr;
    RecordingCanvas canvas{TRect{0, 0, 100, 100}};
    // Owns the universal interpret, so the messages that the tests count arrive here.
    Kept<TTickProbe> holder = keep(named<TTickProbe>("drzitel"));
    Kept<TOwnerEntity> tree = keep(named<TOwnerEntity>("koren"));
    TUniversalInterpret* universal = nullptr;
    TLayerCountingDevice* device = nullptr;
    TInterpretScript* script = nullptr;

    void SetUp() override
    {
        // The base fixture goes first because the world it creates is installed as WCSWorld next.
        ProbeWorldFixture::SetUp();
        registerInterpretTestClasses();
        TLogInterpret::log().clear();
        previousWorld = WCSWorld;
        WCSWorld = world.get();
        setMemoryStatusSource(&memory);
        FrameworkServices s;
        s.graphics = &bitmaps;
        // Installs the limited bitmap factory for the duration of the test; TearDown resets it.
        services = std::make_unique<ScopedFrameworkServices>(s);
        universal = as<TUniversalInterpret>(TUniversalInterpret::staticClassInfo().create());
        holder->NextElement(universal);
        device = new TLayerCountingDevice();
        device->SetCanvas(&canvas);
        device->Page()->SetResolution(1000, 1000);
        device->Projection()->SetView({0, 0}, device->Page(), 5000);
        universal->SetDevice(device);
        universal->SetInput(tree.get());
        script = new TInterpretScript();
        universal->SetScript(script);
    }
    void TearDown() override
    {
        // The holder goes first, taking the interpret with it before the tree it reads and the
        // services it used are released.
        holder.reset();
        tree.reset();
        services.reset();
        setMemoryStatusSource(nullptr);
        WCSWorld = previousWorld;
        ProbeWorldFixture::TearDown();
    }
    // A class entry of the current pass drawn by a new log interpret.
    TLogInterpret* drawClass(const std::string& className, const std::string& tag)
    {
        // Works on the script's current pass, so callers pick the pass before calling it.
        script->SetNewClassName(className);
        TLogInterpret* interpret = logInterpret(tag);
        script->SetActualInterpret(interpret);
        return interpret;
    }
    std::vector<std::string> run()
    {
        TLogInterpret::log().clear();
        universal->Execute();
        // Pending messages are delivered after Execute so that those posted during the run are
        // counted before the test reads anything.
        pump.processPending();
        return TLogInterpret::log();
    }
    std::vector<std::string> progressTexts() const
    {
        std::vector<std::string> out;
        // rfind from position 0 tests for a prefix, so only progress texts are kept.
        for (const std::string& t : main->texts)
            if (t.rfind("Interpretace", 0) == 0 || t.rfind("Inicializace", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(interpreter, NothingIsDrawnWithoutAScriptOrWithoutPasses)
{
    named<TIsC>("c1", tree.get());
    // Neither a missing script nor a script without passes draws anything or sends Finished.
    universal->SetScript(nullptr);
    EXPECT_TRUE(run().empty());
    universal->SetScript(new TInterpretScript());
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(holder->count(msg::Finished), 0);
}

TEST_F(interpreter, EachPassWalksTheTreeAndEntersOnlyWhatNoInterpretDrew)
{
    TIsA* a1 = named<TIsA>("a1", tree.get());
    named<TIsB>("x1", a1);  // below an element drawn: not entered
    auto* group = named<TOwnerEntity>("skupina", tree.get());
    named<TIsC>("c1", group);  // below an element without interpret: entered
    TIsA* a2 = named<TIsA>("a2", tree.get());
    named<TIsD>("d1", a2);
    script->SetPassesCount(2);
    script->SetPass(0);
    drawClass("TIsA", "A");
    drawClass("TIsC", "C");
    script->SetPass(1);
    drawClass("TIsD", "D")->GoInsideAfter = true;
    TLogInterpret* entering = drawClass("TIsA", "A2");
    entering->GoInsideAfter = true;  // an interpret may let the walk enter what it drew

    // Pass 0: A draws a1 and a2 without entering them, and the group without an interpret is
    // entered so C draws c1. Pass 1: A2 draws and enters a1, so x1 (a TIsB) also falls to A2; c1
    // has no C entry in this pass and also falls to A2; under a2, d1 finds its own D entry.
    EXPECT_EQ(run(), (std::vector<std::string>{"A:a1", "C:c1", "A:a2", "A2:a1", "A2:x1", "A2:c1", "A2:a2", "D:d1"}));
    EXPECT_EQ(holder->count(msg::Finished), 2);  // one per pass ended normally
    EXPECT_EQ(entering->Begins, 1);
    EXPECT_EQ(entering->Ends, 1);
    // After the run the interpret no longer holds the device.
    EXPECT_EQ(entering->GetDevice(), nullptr);
}

TEST_F(interpreter, LayersAreDrawnOnlyWithinTheirScaleRangeAndWhenVisible)
{
    drawClass("TIsC", "C");
    auto* layer = named<TInterpretLayer>("vrstva", tree.get());
    named<TIsC>("c1", layer);
    const struct {
        const char* what;
        double min, max;
        int32_t transparency;
        bool off;
        bool drawn;
    } cases[] = {
        {"plain", 0, 0, 0, false, true},
        {"min at the scale", 5000, 0, 0, false, false},
        {"min below the scale", 4999.9, 0, 0, false, true},
        {"max at the scale", 0, 5000, 0, false, false},
        {"max above the scale", 0, 5000.1, 0, false, true},
        {"transparency 100", 0, 0, 100, false, false},
        {"transparency 50", 0, 0, 50, false, true},
        {"switched off", 0, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        layer->MinScaleNumber = c.min;
        layer->MaxScaleNumber = c.max;
        layer->Transparency = c.transparency;
        layer->SwitchedOff = c.off;
        // Reset per case so that each case counts only its own layer; Open must return to 0 every
        // time.
        device->Begun = 0;
        EXPECT_EQ(run(), c.drawn ? std::vector<std::string>{"C:c1"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(device->Begun, c.drawn ? 1 : 0) << c.what;
        EXPECT_EQ(device->Open, 0) << c.what;
    }
    // The last drawn case is the one with transparency 50, so that is the value recorded last.
    EXPECT_EQ(device->transparencies.back(), 50);
}

TEST_F(interpreter, LayerInterpretsDrawTheirClassAndNestedLayersRestoreTheOuterOne)
{
    drawClass("TIsC", "C");
    auto* outer = named<TInterpretLayer>("vnejsi", tree.get());
    outer->SetLayerClassName("TIsD");
    outer->SetColor(7);
    outer->SetUseSymbol(true);
    TLogInterpret* outerInterpret = logInterpret("L1");
    outer->SetInterpret(outerInterpret);
    // Applied to the layer's interpret at once, just as the colour set before SetInterpret already
    // was.
    outer->SetSymbol(3);  // passed on at once
    outer->VirtualScale = 2500;
    named<TIsD>("d1", outer);
    // Inside the layer only its class is drawn, so neither L1 nor C draws c1.
    named<TIsC>("c1", outer);  // not of the layer's class: not drawn inside the layer
    auto* inner = named<TInterpretLayer>("vnitrni", outer);
    inner->SetLayerClassName("TIsD");
    inner->SetInterpret(logInterpret("L2"));
    named<TIsD>("d2", inner);
    named<TIsD>("d3", outer);
    auto* hidden = named<TInterpretLayer>("skryta", tree.get());
    hidden->SwitchedOff = true;
    hidden->VirtualScale = 1000;
    named<TIsC>("c2", tree.get());

    double scaleWhileDrawn = 0;
    outerInterpret->onDraw = [&](TLogInterpret&, TElement*) {
        // Captures the scale while drawing, to check that the layer's virtual scale of 2500 is in
        // force.
        scaleWhileDrawn = device->Projection()->GetVirtualScale();
    };
    device->Projection()->SetVirtualScale(10000);
    // d3 comes after the inner layer and is drawn by L1 again, so the outer layer's interpret is
    // back; c2 outside any layer goes to C.
    EXPECT_EQ(run(), (std::vector<std::string>{"L1:d1", "L2:d2", "L1:d3", "C:c2"}));
    EXPECT_EQ(scaleWhileDrawn, 2500);
    // The hidden layer is never entered, so it saves no back scale and its own scale is never
    // applied.
    EXPECT_EQ(device->Projection()->VirtualScale, 10000);  // restored, and left alone by the hidden layer
    EXPECT_EQ(outer->BackVirtualScale, 10000);
    EXPECT_EQ(hidden->BackVirtualScale, 0);
    EXPECT_EQ(outerInterpret->Color, 7);
    EXPECT_EQ(outerInterpret->Symbol, 3);
    EXPECT_TRUE(outerInterpret->UseSymbol);
    EXPECT_FALSE(outerInterpret->UseColor);
    EXPECT_EQ(outerInterpret->Begins, 1);
    EXPECT_EQ(outerInterpret->Ends, 1);
    // Once the run ends, no layer interpret is left in use.
    EXPECT_FALSE(universal->InterpretByLayer);
    EXPECT_EQ(universal->GetInterpret(), nullptr);
    EXPECT_EQ(device->Open, 0);
}

TEST_F(interpreter, AStopInsideAnOpenLayerEndsTheRunAndClosesTheLayer)
{
    script->SetPassesCount(2);
    script->SetPass(0);
    TLogInterpret* first = drawClass("TIsC", "C");
    script->SetPass(1);
    drawClass("TIsC", "C2");
    auto* layer = named<TInterpretLayer>("vrstva", tree.get());
    layer->Transparency = 50;
    layer->VirtualScale = 2500;
    named<TIsC>("c1", layer);
    named<TIsC>("c2", layer);
    // The stop comes while drawing the first element, inside a layer that has begun transparency
    // and changed the virtual scale.
    first->onDraw = [&](TLogInterpret&, TElement*) { universal->SetBreakWork(true); };
    device->Projection()->SetVirtualScale(10000);

    // The stop ends pass 0 at once and pass 1 never starts, yet the layer is closed and the scale
    // restored.
    EXPECT_EQ(run(), std::vector<std::string>{"C:c1"});  // the pass ends at once, the second never starts
    EXPECT_EQ(device->Open, 0);
    EXPECT_EQ(device->Projection()->VirtualScale, 10000);
    EXPECT_FALSE(universal->GetBusy());
    EXPECT_FALSE(universal->GetBreakWork());
    EXPECT_EQ(holder->count(msg::Finished), 0);
    first->onDraw = nullptr;
    // The stop and busy flags were cleared, so a full run afterwards draws both passes.
    EXPECT_EQ(run(), (std::vector<std::string>{"C:c1", "C:c2", "C2:c1", "C2:c2"}));  // usable again
}

TEST_F(interpreter, TheTickComesAtMostEvery200Milliseconds)
{
    for (int i = 0; i < 4; ++i) named<TIsC>("c" + std::to_string(i), tree.get());
    TLogInterpret* interpret = drawClass("TIsC", "C");
    const struct {
        int64_t perElement;
        int32_t ticks;
    } cases[] = {{250, 4}, {100, 1}, {0, 0}};
    for (const auto& c : cases) {
        holder->codes.clear();
        interpret->onDraw = [&](TLogInterpret&, TElement*) { clock.advanceMillis(c.perElement); };
        run();
        EXPECT_EQ(holder->count(msg::InterpretRefresh), c.ticks) << c.perElement;
    }
}

TEST_F(interpreter, AnErrorIsReportedOnceAndTheNextPassRuns)
{
    named<TIsC>("c1", tree.get());
    named<TIsC>("c2", tree.get());
    script->SetPassesCount(2);
    script->SetPass(0);
    // F throws on c1, which ends pass 0 before c2; pass 1 then runs in full.
    drawClass("TIsC", "F")->Fail = true;
    script->SetPass(1);
    drawClass("TIsC", "C");
    EXPECT_EQ(run(), (std::vector<std::string>{"F:c1", "C:c1", "C:c2"}));
    EXPECT_EQ(main->texts, std::vector<std::string>{"Chyba interpretace TUniversalInterpret: selhalo"});
    // Only the pass that ended without error counts as finished.
    EXPECT_EQ(holder->count(msg::Finished), 1);
}

TEST_F(interpreter, MessagesDrawOneElementOrOneRegion)
{
    auto* c1 = named<TIsC>("c1", tree.get());
    named<TIsC>("c2", tree.get());
    TLogInterpret* interpret = drawClass("TIsC", "C");
    bool clipping = false;
    TRect clip;
    interpret->onDraw = [&](TLogInterpret&, TElement*) {
        clipping = device->Page()->Clipping;
        clip = device->Page()->ClipRect;
    };

    TLogInterpret::log().clear();
    canvas.log.clear();
    // InterpretAgain carrying one element draws just that element, without changing the input or
    // clearing the canvas.
    TNebixMessage one(msg::InterpretAgain, nullptr, universal, c1);
    bool handled = false;
    universal->ReceiveMessage(one, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(TLogInterpret::log(), std::vector<std::string>{"C:c1"});
    EXPECT_EQ(universal->GetInput(), tree.get());
    EXPECT_TRUE(canvas.log.empty());  // one element: the page is not cleared

    auto region = keep(named<TRectEntity>("oblast"));
    // A square from -10 to 10 on both axes around the origin, used as the region to redraw.
    region->SetMinX(-10);
    region->SetMinY(-10);
    region->SetMaxX(10);
    region->SetMaxY(10);
    TLogInterpret::log().clear();
    TNebixMessage part(msg::InterpretAgainOther, nullptr, universal, region.get());
    handled = false;
    universal->ReceiveMessage(part, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(TLogInterpret::log(), (std::vector<std::string>{"C:c1", "C:c2"}));
    EXPECT_TRUE(clipping);
    EXPECT_GT(clip.Left, 0);  // the region only: 20 m at 1:5000 is 4 pixels around the centre
    EXPECT_LT(clip.Right, 100);
    EXPECT_FALSE(device->Page()->Clipping);
    EXPECT_EQ(device->Page()->ClipRect, device->Page()->PageRect);

    // InterpretAgainOther carrying an element that is not a rectangle entity is left unhandled.
    TNebixMessage notARegion(msg::InterpretAgainOther, nullptr, universal, c1);
    handled = false;
    universal->ReceiveMessage(notARegion, handled);
    EXPECT_FALSE(handled);

    // Without a device neither message does anything.
    universal->SetDevice(nullptr);
    TLogInterpret::log().clear();
    TNebixMessage whole(msg::InterpretAgain, nullptr, universal, nullptr);
    universal->ReceiveMessage(whole, handled);
    universal->ReceiveMessage(part, handled);
    EXPECT_TRUE(TLogInterpret::log().empty());
    // Once detached from the interpret, the device is destroyed by the test itself.
    destroy(device);
}

TEST_F(interpreter, TilesReportProgressAndAStopAtATickEndsThemAll)
{
    auto* c1 = named<TIsC>("c1", tree.get());
    named<TIsC>("c2", tree.get());
    script->SetPassesCount(2);
    script->SetPass(0);
    drawClass("TIsC", "C");
    script->SetPass(1);
    drawClass("TIsC", "C2");
    // Tiling draws through bitmaps from the limited factory; a 10000-pixel page against the
    // 6000-pixel limit needs at least two tiles.
    universal->Tile = true;

    run();
    const int32_t tiles = universal->GetTileDevice()->TileCount;
    ASSERT_GE(tiles, 2);
    // One initialisation text, then one text per tile numbered from 1.
    std::vector<std::string> expected{"Inicializace...."};
    for (int32_t n = 1; n <= tiles; ++n)
        expected.push_back("Interpretace " + std::to_string(n) + std::string(". dlaždice z "_cz) + std::to_string(tiles));
    EXPECT_EQ(progressTexts(), expected);
    // Every tile draws both elements in both passes.
    EXPECT_EQ(TLogInterpret::log().size(), static_cast<std::size_t>(tiles) * 4);  // two elements, two passes
    EXPECT_EQ(universal->GetDevice(), device);

    // A stop requested at the first tick.
    main->seen.clear();
    // The stop is set through the published BreakWork property when the first tick arrives.
    holder->onMessage = [&](TNebixMessage& m) {
        if (m.Message == msg::InterpretRefresh) universal->SetPropertyBool("BreakWork", true);
    };
    script->SetPass(0);
    // Only pass 0's interpret for c1 advances the clock, so the first element brings the tick and
    // the stop.
    as<TLogInterpret>(script->FindInterpret(c1))->onDraw = [&](TLogInterpret&, TElement*) { clock.advanceMillis(250); };
    EXPECT_EQ(run(), std::vector<std::string>{"C:c1"});
    EXPECT_EQ(universal->GetDevice(), device);
    // The stopped run still gives the device back, releases the tile bitmap and sends exactly one
    // progress start and one progress end.
    EXPECT_EQ(universal->GetTileDevice()->GetBitmap(), nullptr);
    const std::vector<int32_t> codes = main->codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), msg::ProgressStart), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), msg::ProgressEnd), 1);
    EXPECT_FALSE(universal->GetBusy());
}

TEST_F(interpreter, WhatATickFreesIsDestroyedAfterTheRun)
{
    for (int i = 0; i < 3; ++i) named<TIsC>("c" + std::to_string(i), tree.get());
    drawClass("TIsC", "C")->onDraw = [&](TLogInterpret&, TElement*) { clock.advanceMillis(250); };
    // Weak references show whether the objects were destroyed, without holding dangling pointers.
    const WeakRef<TUniversalInterpret> interpretRef(universal);
    const WeakRef<TDevice> deviceRef(device);
    // At the first tick the owner frees the device and then the interpret itself while Execute is
    // still running.
    holder->onMessage = [&](TNebixMessage& m) {
        if (m.Message != msg::InterpretRefresh || !interpretRef) return;
        interpretRef->FreeElement(deviceRef.get());
        holder->FreeElement(interpretRef.get());
    };
    universal->Execute();
    EXPECT_EQ(TLogInterpret::log(), std::vector<std::string>{"C:c0"});  // a device no longer its own ends the run
    EXPECT_FALSE(interpretRef);
    EXPECT_FALSE(deviceRef);
    // Delivers what the freed objects left pending, after the checks.
    pump.processPending();
}

TEST_F(interpreter, LayerInterpretsAreOwnedMadeByNameAndKeptInModelFiles)
{
    auto* layer = named<TInterpretLayer>("vrstva", tree.get());
    // Making the interpret by class name runs Init; a name of the same class in other case keeps
    // the instance, clearing it frees it, and an unknown name leaves none.
    layer->SetInterpretName("TLogInterpret");
    auto* made = as<TLogInterpret>(layer->GetInterpret());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->Inited);  // made by name: Init ran
    layer->SetInterpretName("tloginterpret");  // the same class: kept
    EXPECT_EQ(layer->GetInterpret(), made);
    const WeakRef<TInterpret> previous(made);
    layer->SetInterpret(nullptr);
    EXPECT_FALSE(previous);  // freed
    layer->SetInterpretName("TNeznama");
    EXPECT_EQ(layer->GetInterpret(), nullptr);

    layer->SetLayerClassName("TIsD");
    layer->SetColor(5);
    TLogInterpret* own = logInterpret("vlastni");
    layer->SetInterpret(own);
    // The colour set on the layer earlier is passed to an interpret assigned later.
    EXPECT_EQ(own->Color, 5);
    named<TIsD>("d1", layer);
    RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, layer, "vrstva.nbx");
    TElement* back = modelfile::readModel(events, bytes, "vrstva.nbx");
    auto* readLayer = as<TInterpretLayer>(back);
    ASSERT_NE(readLayer, nullptr);
    auto* readInterpret = as<TLogInterpret>(readLayer->GetInterpret());
    ASSERT_NE(readInterpret, nullptr);
    EXPECT_EQ(readInterpret->Tag, "vlastni");
    EXPECT_EQ(readInterpret->Color, 5);
    // After reading, the layer holds exactly one interpret among its elements.
    EXPECT_EQ(readLayer->CountOfClass(&TInterpret::staticClassInfo()), 1);
    EXPECT_EQ(readLayer->GetLayerClassName(), "TIsD");
    EXPECT_TRUE(events.texts().empty());
    freeTree(back);
    modelfile::clearKeepAlive();

    // A container's rectangle follows the layers appended to it.
    auto container = keep(named<TInterpretContainer>("kontejner"));
    auto* framed = named<TInterpretLayer>("ohranicena");
    framed->SetMinX(1);
    framed->SetMinY(2);
    framed->SetMaxX(30);
    framed->SetMaxY(40);
    // Appending the layer extends the container's rectangle to the layer's maximum corner.
    container->NextElement(framed);
    EXPECT_EQ(container->GetMaxX(), 30);
    EXPECT_EQ(container->GetMaxY(), 40);
}

} // namespace
} // namespace lhp::test
