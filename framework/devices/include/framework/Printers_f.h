#pragma once
// The program's printer object: the list of printers, the current one with its device mode, and one document at a
// time. The printing itself is the installed PrinterBackend's (Qt's print support in the program); without one no
// printer is known.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Canvas.h"
#include "platform/errors.h"

namespace lhp {

class EPrinter : public EFrameworkError {
public:
    using EFrameworkError::EFrameworkError;
};

// What the program keeps of a printer's settings.
struct PrinterDeviceMode {
    int32_t PaperWidthMm = 210;
    int32_t PaperHeightMm = 297;
    bool Landscape = false;
    int32_t DotsPerInch = 300;
    int32_t Copies = 1;
    bool Collate = false;
};

enum class TPrinterCapability : uint8_t { pcCopies, pcOrientation, pcCollation };
using TPrinterCapabilities = Set<TPrinterCapability>;

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual std::vector<std::string> printerNames() = 0;
    virtual std::string defaultPrinterName() = 0;  // empty: none
    // The printer's defaults; false when the printer is not valid.
    virtual bool defaults(const std::string& device, PrinterDeviceMode& mode) = 0;
    // Opens a document on the printer; a file name that cannot be written raises EInOutError naming it.
    virtual void beginDocument(const std::string& device, const PrinterDeviceMode& mode, const std::string& title,
                               const std::string& outputFileName) = 0;
    virtual void endDocument() = 0;
    virtual void abortDocument() = 0;
    // The open document's canvas, none without a document.
    virtual Canvas* documentCanvas() = 0;
};

struct TPrinterDevice {
    std::string Driver;
    std::string Device;
    std::string Port;
};

class TPrinter;

// Checks before every drawing call that a document is open and hands the call to the document's canvas.
class TPrinterCanvas : public Canvas {
public:
    explicit TPrinterCanvas(TPrinter& printer) : printer_(printer) {}
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const TPoint* points, int32_t count) override;
    void Polygon(const TPoint* points, int32_t count) override;
    bool PolyPolygon(const TPoint* points, const int32_t* counts, int32_t polygons) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    TColor GetPixel(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, TColor color) override;
    void Draw(int32_t x, int32_t y, TDeviceGraphic& graphic) override;
    void StretchDraw(const TRect& rect, TDeviceGraphic& graphic) override;
    TRect ClipRect() override;
    int32_t PixelsPerInchX() override;
    int32_t PixelsPerInchY() override;
    intptr_t Handle() override;

private:
    // The document's canvas with this canvas's pen, brush, font and pen position; raises without a document.
    Canvas& target();
    TPrinter& printer_;
};

class TPrinter {
public:
    explicit TPrinter(PrinterBackend* backend);
    ~TPrinter();  // ends an open document; errors are swallowed
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    void BeginDoc();
    void EndDoc();
    void Abort();

    TPrinterCanvas& GetCanvas();
    const std::vector<std::pair<std::string, TPrinterDevice>>& GetPrinters();
    int32_t GetPrinterIndex();  // -1 chooses the default printer
    void SetPrinterIndex(int32_t index);
    void SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                    const PrinterDeviceMode* mode);
    const PrinterDeviceMode& DeviceMode() const { return mode_; }

    std::string Title;
    std::string OutputFileName;
    int32_t PageNumber = 0;
    bool GetPrinting() const { return printing_; }
    bool GetAborted() const { return aborted_; }
    TPrinterCapabilities Capabilities;

    // The document's canvas, none outside a document.
    Canvas* documentCanvas();

private:
    void choose(int32_t index, const PrinterDeviceMode* mode);
    PrinterBackend* backend_;
    std::unique_ptr<TPrinterCanvas> canvas_;
    std::vector<std::pair<std::string, TPrinterDevice>> printers_;
    bool listed_ = false;
    int32_t index_ = -1;
    PrinterDeviceMode mode_;
    bool printing_ = false;
    bool aborted_ = false;
};

// The program's printer, made on first call over the installed backend (none: no printers).
TPrinter& Printer();
// Replaces the printer for a scope (tests), as the memory-status source is replaced.
class ScopedPrinter {
public:
    explicit ScopedPrinter(PrinterBackend* backend);
    ~ScopedPrinter();
    TPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<TPrinter> printer_;
    TPrinter* previous_;
};

} // namespace lhp
