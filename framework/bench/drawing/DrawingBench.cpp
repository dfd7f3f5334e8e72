// Drawing against bare Qt. Tiles: a 3000 × 2000 page of 20,000 axis-aligned rectangles (about four layers deep)
// rendered by the universal interpret in 16 tiles against QPainter::fillRect of the same pixel rectangles into one
// QImage (both images are checked equal first). Printing: 20 one-page PDF documents of 2,000 polygons and 2,000
// lines each through the print device on the "PDF" printer against QPdfWriter and QPainter with the same primitives,
// page size and resolution. Runs offscreen; prints both times, the ratios and the core count, and exits 1 when a
// ratio misses its target (2 and 1.5).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

#include "framework/E_Class.h"
#include "framework/Interpreters.h"
#include "framework/Models.h"
#include "framework/PrintDevice.h"
#include "framework/Printers_f.h"
#include "framework/Services.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "framework_gui/QtGraphics.h"
#include "framework_gui/QtPrinters.h"
#include "bench_support/PairedRuns.h"

namespace lhp {

// One rectangle of the scene: model corners and a colour.
class TBenchRect : public TOwnerElement {
    NBX_CLASS(TBenchRect, TOwnerElement, "Bench")
public:
    TRealRect Rect;
    TColor Color = 0;
};
NBX_PROPERTIES(TBenchRect, p) {}

// Fills the rectangle it is given.
class TBenchFill : public TInterpret {
    NBX_CLASS(TBenchFill, TInterpret, "Bench")
public:
    void Execute() override
    {
        auto* r = static_cast<TBenchRect*>(GetInput());
        TDevice* device = GetDevice();
        device->GetBrush()->Color = r->Color;
        device->FillRect(r->Rect);
    }
};
NBX_PROPERTIES(TBenchFill, p) {}

namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kRects = 20000;
constexpr int kDocuments = 20;
constexpr int kPrimitives = 2000;

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

QColor qColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct TileScene {
    QtGraphics graphics;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    std::unique_ptr<QtBitmap> bitmap;
    TBitmapDevice* target = nullptr;
    TOwnerEntity* tree = nullptr;
    TUniversalInterpret* universal = nullptr;
    std::vector<std::pair<QRect, QColor>> pixels;  // the same rectangles in target pixels
    QImage bare{kWidth, kHeight, QImage::Format_RGB888};

    TileScene()
    {
        registerFrameworkClasses();
        E_Class::RegisterElementClass(&TBenchRect::staticClassInfo());
        E_Class::RegisterElementClass(&TBenchFill::staticClassInfo());
        FrameworkServices s;
        s.graphics = &graphics;
        services = std::make_unique<ScopedFrameworkServices>(s);
        world = std::make_unique<TWCSWorld>();
        WCSWorld = world.get();
        auto* raster = as<TStringListElement>(TStringListElement::staticClassInfo().create());
        raster->SetName("RASTER");
        raster->SetValueByName("MEMORY_TILE", "3000000");  // 16 tiles of 750 × 500
        world->SystemRegister()->NextElement(raster);

        bitmap = QtBitmap::create(kWidth, kHeight);
        target = as<TBitmapDevice>(TBitmapDevice::staticClassInfo().create());
        target->SetBitmap(bitmap.get());
        target->Page()->SetResolution(1000, 1000);  // one model unit a pixel
        target->Page()->Color = 0xFFFFFF;
        target->Projection()->SetView({kWidth / 2, kHeight / 2}, target->Page(), 1000);

        tree = new TOwnerEntity();
        uint32_t seed = 12345;
        for (int i = 0; i < kRects; ++i) {
            const int w = 10 + static_cast<int>(nextRandom(seed) % 50);
            const int h = 10 + static_cast<int>(nextRandom(seed) % 50);
            const int x = static_cast<int>(nextRandom(seed) % static_cast<uint32_t>(kWidth - w));
            const int y = static_cast<int>(nextRandom(seed) % static_cast<uint32_t>(kHeight - h));
            auto* r = new TBenchRect();
            r->Color = nextRandom(seed) & 0xFFFFFF;
            const TRealPoint topLeft = target->Projection()->DeviceToModel(x, y);
            const TRealPoint bottomRight = target->Projection()->DeviceToModel(x + w, y + h);
            r->Rect = {topLeft.X, bottomRight.Y, bottomRight.X, topLeft.Y};
            const TRect p = target->Projection()->ModelRectToDevice(r->Rect.MinX, r->Rect.MinY, r->Rect.MaxX, r->Rect.MaxY);
            pixels.push_back({QRect(p.Left, p.Top, p.Right - p.Left, p.Bottom - p.Top), qColor(r->Color)});
            tree->NextElement(r);
        }

        universal = as<TUniversalInterpret>(TUniversalInterpret::staticClassInfo().create());
        universal->SetDevice(target);
        universal->SetInput(tree);
        universal->Tile = true;
        auto* script = new TInterpretScript();
        universal->SetScript(script);
        script->SetPassesCount(1);
        script->SetPass(0);
        script->SetNewClassName("TBenchRect");
        script->SetActualInterpretName("TBenchFill");
    }
    ~TileScene()
    {
        universal->SetDevice(nullptr);
        destroy(universal);
        destroy(tree);
        target->SetBitmap(nullptr);
        destroy(target);
        bitmap.reset();
        WCSWorld = nullptr;
    }
    void drawBare()
    {
        bare.fill(Qt::white);
        QPainter painter(&bare);
        for (const auto& [rect, color] : pixels) painter.fillRect(rect, color);
    }
    bool same() const
    {
        for (int y = 0; y < kHeight; ++y)
            if (std::memcmp(bitmap->Row(y), bare.constScanLine(y), static_cast<std::size_t>(kWidth) * 3) != 0)
                return false;
        return true;
    }
};

struct PrintScene {
    QtPrinterBackend backend;
    std::unique_ptr<ScopedPrinter> printer;
    QTemporaryDir dir;
    PrinterDeviceMode mode;
    std::vector<std::vector<QPoint>> polygons;  // printer pixels
    std::vector<std::pair<QPoint, QPoint>> lines;
    std::vector<TColor> colors;
    std::vector<TRectEntity*> borders;  // the polygons in model coordinates
    std::vector<std::pair<TRealPoint, TRealPoint>> modelLines;

    PrintScene()
    {
        printer = std::make_unique<ScopedPrinter>(&backend);
        mode.PaperWidthMm = 210;
        mode.PaperHeightMm = 297;
        mode.DotsPerInch = 300;
        Printer().SetPrinter("PDF", "", "", &mode);
        uint32_t seed = 777;
        for (int i = 0; i < kPrimitives; ++i) {
            const int x = 100 + static_cast<int>(nextRandom(seed) % 2200);
            const int y = 100 + static_cast<int>(nextRandom(seed) % 3200);
            std::vector<QPoint> polygon;
            for (int k = 0; k < 5; ++k)
                polygon.push_back({x + static_cast<int>(nextRandom(seed) % 200), y + static_cast<int>(nextRandom(seed) % 200)});
            polygons.push_back(polygon);
            lines.push_back({{static_cast<int>(nextRandom(seed) % 2400), static_cast<int>(nextRandom(seed) % 3400)},
                             {static_cast<int>(nextRandom(seed) % 2400), static_cast<int>(nextRandom(seed) % 3400)}});
            colors.push_back(nextRandom(seed) & 0xFFFFFF);
        }
    }
    ~PrintScene()
    {
        for (TRectEntity* b : borders) destroy(b);
    }
    std::string file(const char* kind, int i) const
    {
        return (dir.path() + "/" + kind + QString::number(i) + ".pdf").toStdString();
    }
    // Model coordinates of the printer pixels, taken from the first device's projection.
    void modelOf(TPrintDevice& device)
    {
        if (!borders.empty()) return;
        const TPageProjection* p = device.Projection();
        for (const auto& polygon : polygons) {
            auto* border = as<TRectEntity>(TRectEntity::staticClassInfo().create());
            for (const QPoint& q : polygon) {
                auto* c = as<T2DCoordinate>(T2DCoordinate::staticClassInfo().create());
                const TRealPoint m = p->DeviceToModel(q.x(), q.y());
                c->SetX(m.X);
                c->SetY(m.Y);
                border->AddAndExtend(c);
            }
            borders.push_back(border);
        }
        for (const auto& [a, b] : lines)
            modelLines.push_back({p->DeviceToModel(a.x(), a.y()), p->DeviceToModel(b.x(), b.y())});
    }
    void printOurs(int i)
    {
        Printer().OutputFileName = file("nase", i);
        TPrintDevice device;
        device.Projection()->SetView({0, 0}, device.Page(), 1000);
        modelOf(device);
        for (int k = 0; k < kPrimitives; ++k) {
            device.GetBrush()->Color = colors[static_cast<std::size_t>(k)];
            device.GetPen()->Color = 0;
            device.Polygon(borders[static_cast<std::size_t>(k)]);
            device.GetPen()->Color = colors[static_cast<std::size_t>(k)];
            const auto& [a, b] = modelLines[static_cast<std::size_t>(k)];
            device.MoveTo(a.X, a.Y);
            device.LineTo(b.X, b.Y);
        }
    }
    void printBare(int i)
    {
        QPdfWriter writer(QString::fromStdString(file("holy", i)));
        writer.setResolution(mode.DotsPerInch);
        writer.setPageSize(QPageSize(QSizeF(mode.PaperWidthMm, mode.PaperHeightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle("NEBIX ZURIZI");
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::white);
        for (int k = 0; k < kPrimitives; ++k) {
            const QColor color = qColor(colors[static_cast<std::size_t>(k)]);
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(color);
            const auto& polygon = polygons[static_cast<std::size_t>(k)];
            painter.drawPolygon(polygon.data(), static_cast<int>(polygon.size()), Qt::OddEvenFill);
            painter.setPen(QPen(color, 0));
            painter.drawLine(lines[static_cast<std::size_t>(k)].first, lines[static_cast<std::size_t>(k)].second);
        }
    }
};

std::unique_ptr<TileScene> theTiles;
std::unique_ptr<PrintScene> thePrint;

TileScene& tiles()
{
    if (!theTiles) {
        theTiles = std::make_unique<TileScene>();
        theTiles->universal->Execute();
        theTiles->drawBare();
    }
    return *theTiles;
}

PrintScene& print()
{
    if (!thePrint) thePrint = std::make_unique<PrintScene>();
    return *thePrint;
}

void BM_InterpretTiles(benchmark::State& state)
{
    TileScene& s = tiles();
    if (!s.same()) state.SkipWithError("the tiled render differs from the bare one");
    for (auto _ : state) s.universal->Execute();
    state.counters["tiles"] = s.universal->GetTileDevice()->TileCount;
}

void BM_BareFillRect(benchmark::State& state)
{
    TileScene& s = tiles();
    for (auto _ : state) s.drawBare();
}

void BM_PrintDevicePdf(benchmark::State& state)
{
    PrintScene& s = print();
    for (auto _ : state)
        for (int i = 0; i < kDocuments; ++i) s.printOurs(i);
}

void BM_BarePdfWriter(benchmark::State& state)
{
    PrintScene& s = print();
    for (auto _ : state)
        for (int i = 0; i < kDocuments; ++i) s.printBare(i);
}

BENCHMARK(BM_InterpretTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFillRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintDevicePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePdfWriter)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = bench::runPairs(argc, argv,
        {{"BM_InterpretTiles", "BM_BareFillRect", 2.0}, {"BM_PrintDevicePdf", "BM_BarePdfWriter", 1.5}});
    theTiles.reset();
    thePrint.reset();
    return status;
}
