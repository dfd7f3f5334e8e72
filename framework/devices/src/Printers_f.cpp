/*
 * Provides TPrinter over a PrinterBackend, and TPrinterCanvas, which forwards drawing to the
 * backend's document canvas. Printer() returns the printer installed by the most recent live
 * ScopedPrinter, otherwise a program-wide one on the framework's printer backend. TPrinter lists
 * printer names once, picks the backend's default on first need and keeps the chosen device mode;
 * BeginDoc and EndDoc or Abort bracket a document, and while one is open the printer cannot be
 * changed. Without a backend, NoPrinters lists nothing and refuses to begin a document.
 */
#include "framework/Printers_f.h"

#include <algorithm>
#include <cctype>

#include <cerrno>
#include <system_error>

#include "framework/Services.h"
#include "platform/paths.h"

namespace lhp {

namespace {
const char* const kInProgress = "Printing in progress";
const char* const kNotPrinting = "Printer is not currently printing";
const char* const kNoDefault = "There is no default printer currently selected";
const char* const kNotValid = "Printer selected is not valid";

// Case-insensitive comparison one byte at a time; lengths must match.
bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Knows no printer.
class NoPrinters : public PrinterBackend {
public:
    std::vector<std::string> printerNames() override { return {}; }
    std::string defaultPrinterName() override { return {}; }
    bool defaults(const std::string&, PrinterDeviceMode&) override { return false; }
    void beginDocument(const std::string&, const PrinterDeviceMode&, const std::string&, const std::string&) override
    {
        throw EPrinter(kNotValid);
    }
    void endDocument() override {}
    void abortDocument() override {}
    Canvas* documentCanvas() override { return nullptr; }
};

// The one slot shared by Printer() and ScopedPrinter; null means none is installed.
TPrinter*& installedPrinter()
{
    static TPrinter* printer = nullptr;
    return printer;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
Canvas& TPrinterCanvas::target()
{
    // Copies pen, brush, font and pen position onto the document canvas before each call, so
    // settings made at any time reach the backend; with no open document it throws.
    Canvas* canvas = printer_.documentCanvas();
    if (!canvas) throw EPrinter(kNotPrinting);
    canvas->Pen = Pen;
    canvas->Brush = Brush;
    canvas->Font = Font;
    const int32_t ppi = canvas->PixelsPerInchY();
    // The font keeps its size in points at the printer's resolution.
    if (ppi > 0 && canvas->Font.PixelsPerInch != ppi) canvas->Font.SetPixelsPerInch(ppi);
    canvas->PenPos = PenPos;
    return *canvas;
}

void TPrinterCanvas::MoveTo(int32_t x, int32_t y)
{
    target().MoveTo(x, y);
    // PenPos is kept here because target() hands it to the backend on the next call.
    PenPos = {x, y};
}
void TPrinterCanvas::LineTo(int32_t x, int32_t y)
{
    target().LineTo(x, y);
    PenPos = {x, y};
}
void TPrinterCanvas::Polyline(const TPoint* p, int32_t n) { target().Polyline(p, n); }
void TPrinterCanvas::Polygon(const TPoint* p, int32_t n) { target().Polygon(p, n); }
bool TPrinterCanvas::PolyPolygon(const TPoint* p, const int32_t* c, int32_t n) { return target().PolyPolygon(p, c, n); }
void TPrinterCanvas::Rectangle(const TRect& r) { target().Rectangle(r); }
void TPrinterCanvas::FillRect(const TRect& r) { target().FillRect(r); }
void TPrinterCanvas::FrameRect(const TRect& r) { target().FrameRect(r); }
void TPrinterCanvas::TextOut(int32_t x, int32_t y, const std::string& t) { target().TextOut(x, y, t); }
int32_t TPrinterCanvas::TextWidth(const std::string& t) { return target().TextWidth(t); }
int32_t TPrinterCanvas::TextHeight(const std::string& t) { return target().TextHeight(t); }
TColor TPrinterCanvas::GetPixel(int32_t x, int32_t y) { return target().GetPixel(x, y); }
void TPrinterCanvas::SetPixel(int32_t x, int32_t y, TColor c) { target().SetPixel(x, y, c); }
void TPrinterCanvas::Draw(int32_t x, int32_t y, TDeviceGraphic& g) { target().Draw(x, y, g); }
void TPrinterCanvas::StretchDraw(const TRect& r, TDeviceGraphic& g) { target().StretchDraw(r, g); }

// What the page set-up reads: the document's surface, or the device mode's paper before a document.
TRect TPrinterCanvas::ClipRect()
{
    if (Canvas* c = printer_.documentCanvas()) return c->ClipRect();
    const PrinterDeviceMode& m = printer_.DeviceMode();
    // E.g. 210 mm at 600 dpi gives 210 × 600 × 10 / 254 = 4960 pixels; Landscape swaps width and
    // height.
    const int64_t w = int64_t{m.Landscape ? m.PaperHeightMm : m.PaperWidthMm} * m.DotsPerInch * 10 / 254;
    const int64_t h = int64_t{m.Landscape ? m.PaperWidthMm : m.PaperHeightMm} * m.DotsPerInch * 10 / 254;
    return {0, 0, static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX)), static_cast<int32_t>(std::min<int64_t>(h, INT32_MAX))};
}
int32_t TPrinterCanvas::PixelsPerInchX()
{
    Canvas* c = printer_.documentCanvas();
    // Before a document, the device mode's single resolution serves for both axes.
    return c ? c->PixelsPerInchX() : printer_.DeviceMode().DotsPerInch;
}
int32_t TPrinterCanvas::PixelsPerInchY()
{
    Canvas* c = printer_.documentCanvas();
    return c ? c->PixelsPerInchY() : printer_.DeviceMode().DotsPerInch;
}
intptr_t TPrinterCanvas::Handle()
{
    Canvas* c = printer_.documentCanvas();
    return c ? c->Handle() : 0;
}

// ---------------------------------------------------------------------------------------------------------------
TPrinter::TPrinter(PrinterBackend* backend) : backend_(backend)
{
    // One shared NoPrinters serves every printer made without a backend.
    if (!backend_) {
        static NoPrinters none;
        backend_ = &none;
    }
}

// An open document is ended and any error swallowed, so destruction never throws.
TPrinter::~TPrinter()
{
    if (!printing_) return;
    try {
        EndDoc();
    } catch (...) {
    }
}

Canvas* TPrinter::documentCanvas() { return printing_ ? backend_->documentCanvas() : nullptr; }

TPrinterCanvas& TPrinter::GetCanvas()
{
    // Created once, on first use, and tied to this printer.
    if (!canvas_) canvas_ = std::make_unique<TPrinterCanvas>(*this);
    return *canvas_;
}

const std::vector<std::pair<std::string, TPrinterDevice>>& TPrinter::GetPrinters()
{
    // Names are read from the backend only once; each entry has the name as its device and an
    // empty driver and port.
    if (!listed_) {
        printers_.clear();
        for (const std::string& name : backend_->printerNames()) printers_.push_back({name, {"", name, ""}});
        listed_ = true;
    }
    return printers_;
}

int32_t TPrinter::GetPrinterIndex()
{
    // −1 means nothing is chosen yet; the backend's default name is looked up case-insensitively,
    // and an empty or unlisted name throws.
    if (index_ != -1) return index_;
    const std::string name = backend_->defaultPrinterName();
    const auto& list = GetPrinters();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!name.empty() && sameName(list[i].second.Device, name)) {
            choose(static_cast<int32_t>(i), nullptr);
            return index_;
        }
    throw EPrinter(kNoDefault);
}

void TPrinter::SetPrinterIndex(int32_t index)
{
    if (printing_) throw EPrinter(kInProgress);
    // −1 returns to the default printer.
    if (index == -1) {
        index_ = -1;
        GetPrinterIndex();
        return;
    }
    if (index < 0 || index >= static_cast<int32_t>(GetPrinters().size())) throw EPrinter("Printer index out of range");
    choose(index, nullptr);
}

void TPrinter::SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                          const PrinterDeviceMode* mode)
{
    if (printing_) throw EPrinter(kInProgress);
    auto& list = const_cast<std::vector<std::pair<std::string, TPrinterDevice>>&>(GetPrinters());
    for (std::size_t i = 0; i < list.size(); ++i) {
        TPrinterDevice& entry = list[i].second;
        // The device name must match exactly and the port must be empty or equal; a match takes
        // the given port, otherwise a new entry named "device on port" is appended.
        if (entry.Device == device && (entry.Port.empty() || entry.Port == port)) {
            entry.Port = port;
            choose(static_cast<int32_t>(i), mode);
            return;
        }
    }
    list.push_back({device + " on " + port, {driver, device, port}});
    choose(static_cast<int32_t>(list.size() - 1), mode);
}

void TPrinter::choose(int32_t index, const PrinterDeviceMode* mode)
{
    const TPrinterDevice& entry = printers_[static_cast<std::size_t>(index)].second;
    PrinterDeviceMode next;
    // If the backend has no defaults, the throw comes before index_ and mode_ change, so the
    // previous choice stays.
    if (mode)
        next = *mode;
    else if (!backend_->defaults(entry.Device, next))
        throw EPrinter(kNotValid);
    index_ = index;
    mode_ = next;
    Capabilities = {TPrinterCapability::pcCopies, TPrinterCapability::pcOrientation, TPrinterCapability::pcCollation};
}

void TPrinter::BeginDoc()
{
    if (printing_) throw EPrinter(kInProgress);
    const int32_t index = GetPrinterIndex();
    const TPrinterDevice& entry = printers_[static_cast<std::size_t>(index)].second;
    std::string output;
    if (!OutputFileName.empty()) {
        // The output file is resolved for creation; when that fails, the error reports ENOENT's
        // text with the file name.
        const auto path = paths::resolveForCreate(OutputFileName);
        if (!path) throw EInOutError(OutputFileName + ": " + std::generic_category().message(ENOENT));
        output = paths::fromNative(*path);
    }
    backend_->beginDocument(entry.Device, mode_, Title, output);  // nothing is open when it raises
    // State changes only after the backend has opened the document.
    printing_ = true;
    aborted_ = false;
    PageNumber = 1;
}

void TPrinter::EndDoc()
{
    if (!printing_) throw EPrinter(kNotPrinting);
    // Cleared before the backend call, so the printer counts as not printing even if ending fails.
    printing_ = false;
    if (aborted_)
        backend_->abortDocument();
    else
        backend_->endDocument();
    aborted_ = false;
    PageNumber = 0;
}

void TPrinter::Abort()
{
    if (!printing_) throw EPrinter(kNotPrinting);
    // The flag makes EndDoc call abortDocument instead of endDocument.
    aborted_ = true;
    EndDoc();
}

TPrinter& Printer()
{
    if (TPrinter* installed = installedPrinter()) return *installed;
    // Made on the first call when no printer is installed, then reused.
    static TPrinter program(frameworkServices().printers);
    return program;
}

ScopedPrinter::ScopedPrinter(PrinterBackend* backend)
    : printer_(std::make_unique<TPrinter>(backend)), previous_(installedPrinter())
{
    // Keeps the previous printer, so nested scopes restore it in reverse order.
    installedPrinter() = printer_.get();
}

ScopedPrinter::~ScopedPrinter() { installedPrinter() = previous_; }

} // namespace lhp
