// The printer object over a fake backend: its document states, printer choice and the errors in their words.
#include <gtest/gtest.h>

#include <functional>

#include "drawing_fixtures.h"
#include "framework/PrintDevice.h"
#include "framework/Printers_f.h"

namespace lhp::test {
namespace {

// Two printers, "Laser" the default; documents draw on a recording canvas of 600 pixels per inch.
struct FakePrinters : PrinterBackend {
    // The order gives the printer indexes, Laser 0 and PDF 1.
    std::vector<std::string> names{"Laser", "PDF"};
    std::string defaultName = "laser";  // the default is found without regard to case
    // Each begin, end and abort is logged in order, so the tests can check the sequence of
    // document calls.
    std::vector<std::string> calls;
    // An A4-sized page of 4960 × 7016 pixels at 600 pixels per inch.
    RecordingCanvas page{TRect{0, 0, 4960, 7016}, 600};
    // Set by beginDocument and cleared by endDocument and abortDocument; documentCanvas hands out
    // the page only while it is set.
    bool open = false;

    std::vector<std::string> printerNames() override { return names; }
    std::string defaultPrinterName() override { return defaultName; }
    bool defaults(const std::string& device, PrinterDeviceMode& mode) override
    {
        // "Broken" is the one device whose defaults fail, which lets the tests reach the
        // invalid-printer error.
        if (device == "Broken") return false;
        mode.DotsPerInch = 600;
        return true;
    }
    void beginDocument(const std::string& device, const PrinterDeviceMode&, const std::string& title,
                       const std::string& file) override
    {
        calls.push_back("begin " + device + " '" + title + "' " + file);
        open = true;
    }
    void endDocument() override
    {
        calls.push_back("end");
        open = false;
    }
    void abortDocument() override
    {
        calls.push_back("abort");
        open = false;
    }
    Canvas* documentCanvas() override { return open ? &page : nullptr; }
};

// Returns the message of an EPrinter, or an empty string if the call does not throw; exceptions of
// other types propagate.
std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EPrinter& e) {
        return e.what();
    }
    return "";
}

TEST(printer, DocumentsOpenOneAtATimeAndDrawingNeedsOne)
{
    FakePrinters backend;
    ScopedPrinter scope(&backend);
    TPrinter& p = Printer();
    EXPECT_EQ(&p, &scope.printer());

    // Before BeginDoc, both ending the document and drawing fail with the same message.
    EXPECT_EQ(errorOf([&] { p.EndDoc(); }), "Printer is not currently printing");
    EXPECT_EQ(errorOf([&] { p.GetCanvas().LineTo(1, 1); }), "Printer is not currently printing");

    p.Title = "NEBIX ZURIZI";
    p.OutputFileName = "/tmp/x.pdf";
    p.BeginDoc();
    EXPECT_TRUE(p.GetPrinting());
    // The page number is 1 while a document is open and falls back to 0 after EndDoc.
    EXPECT_EQ(p.PageNumber, 1);
    EXPECT_EQ(errorOf([&] { p.BeginDoc(); }), "Printing in progress");
    EXPECT_EQ(errorOf([&] { p.SetPrinter("PDF", "", "", nullptr); }), "Printing in progress");

    // The font is sized at 96 pixels per inch, but the backend page keeps its 600 and the size of
    // 10 points.
    p.GetCanvas().Font.PixelsPerInch = 96;
    p.GetCanvas().Font.SetSize(10);
    p.GetCanvas().MoveTo(1, 2);
    p.GetCanvas().LineTo(30, 40);
    EXPECT_EQ(backend.page.log, (std::vector<std::string>{"MoveTo (1,2)", "LineTo (30,40)"}));
    EXPECT_EQ(backend.page.Font.PixelsPerInch, 600);  // the size in points stays
    EXPECT_EQ(backend.page.Font.GetSize(), 10);

    p.EndDoc();
    EXPECT_FALSE(p.GetPrinting());
    EXPECT_EQ(p.PageNumber, 0);
    p.BeginDoc();
    p.Abort();
    // Abort closes the document through abortDocument, and GetAborted reads false afterwards.
    EXPECT_FALSE(p.GetAborted());
    // Each begin names the default printer "Laser", matched against "laser" without regard to
    // case, followed by the title and the output file.
    EXPECT_EQ(backend.calls,
              (std::vector<std::string>{"begin Laser 'NEBIX ZURIZI' /tmp/x.pdf", "end",
                                        "begin Laser 'NEBIX ZURIZI' /tmp/x.pdf", "abort"}));
}

TEST(printer, ThePrinterIsChosenByNameAndPortOrFailsInItsWords)
{
    FakePrinters backend;
    {
        ScopedPrinter scope(&backend);
        TPrinter& p = Printer();
        // With no choice made, the index is that of the backend's default printer.
        EXPECT_EQ(p.GetPrinterIndex(), 0);
        p.SetPrinter("PDF", "drv", "FILE:", nullptr);  // an entry without a port is reused
        EXPECT_EQ(p.GetPrinterIndex(), 1);
        EXPECT_EQ(p.GetPrinters()[1].second.Port, "FILE:");
        p.SetPrinter("PDF", "drv", "LPT1:", nullptr);  // another port: a new entry
        EXPECT_EQ(p.GetPrinterIndex(), 2);
        // The added entry is named from the device and its port.
        EXPECT_EQ(p.GetPrinters()[2].first, "PDF on LPT1:");
        // Without a device mode, the backend's defaults are required, and "Broken" refuses them.
        EXPECT_EQ(errorOf([&] { p.SetPrinter("Broken", "drv", "X", nullptr); }), "Printer selected is not valid");
        PrinterDeviceMode mode;
        mode.Copies = 3;
        p.SetPrinter("Broken", "drv", "X", &mode);  // a device mode given is used as it is
        EXPECT_EQ(p.DeviceMode().Copies, 3);
    }
    // An empty default name leaves no printer to begin on, so BeginDoc fails and nothing starts
    // printing.
    backend.defaultName = "";
    {
        ScopedPrinter scope(&backend);
        EXPECT_EQ(errorOf([&] { Printer().BeginDoc(); }), "There is no default printer currently selected");
        EXPECT_FALSE(Printer().GetPrinting());
    }
    {
        // With no backend at all, the printer list is empty and BeginDoc raises the same error.
        ScopedPrinter none(nullptr);
        EXPECT_TRUE(Printer().GetPrinters().empty());
        EXPECT_EQ(errorOf([&] { Printer().BeginDoc(); }), "There is no default printer currently selected");
    }
}

TEST(printer, DestroyingThePrinterEndsItsDocument)
{
    FakePrinters backend;
    {
        ScopedPrinter scope(&backend);
        Printer().BeginDoc();
    }
    // Leaving the scope destroys the printer, which ends the open document normally rather than
    // aborting it.
    EXPECT_EQ(backend.calls.back(), "end");
    EXPECT_FALSE(backend.open);
}

TEST(printer, APrintDeviceSpansItsOwnDocumentUnlessItIsExternal)
{
    FakePrinters backend;
    ScopedPrinter scope(&backend);
    {
        // Constructing the device begins a document with the default title, and destroying it ends
        // that document.
        std::unique_ptr<TPrintDevice> device(new TPrintDevice());
        EXPECT_EQ(device->GetName(), "PRINTER");
        EXPECT_EQ(Printer().Title, "NEBIX ZURIZI");
        EXPECT_TRUE(Printer().GetPrinting());
        EXPECT_EQ(device->Page()->Color, 0xFFFFFF);
        EXPECT_EQ(device->Page()->PageRect, (TRect{0, 0, 4960, 7016}));
        // 600 pixels per inch is 600 / 25.4 per millimetre, times 1000, which is about 23622 per
        // metre.
        EXPECT_NEAR(device->Page()->HRes, 600 * 1000 / 25.4, 1e-9);
        device->SetCaption("Mapa");
        // The caption becomes the printer's document title.
        EXPECT_EQ(Printer().Title, "Mapa");
    }
    EXPECT_FALSE(Printer().GetPrinting());
    EXPECT_EQ(backend.calls.back(), "end");

    Printer().BeginDoc();
    {
        std::unique_ptr<TPrintDevice> device(new TPrintDevice(TPrintDevice::ExternalDocument{}));
        EXPECT_EQ(device->GetName(), "extPRINTER");
        EXPECT_TRUE(device->External);
    }
    EXPECT_TRUE(Printer().GetPrinting());
    Printer().EndDoc();
}

// Four cases: a thick line, a zero-length line, and one line each in black and in white.
TEST(printer, ThickLinesAreBandsInThePenColour)
{
    FakePrinters backend;
    ScopedPrinter scope(&backend);
    std::unique_ptr<TPrintDevice> device(new TPrintDevice());
    device->ThickLines = true;
    // A width of 5 gives a band reaching 5 / 2 = 2 pixels on each side of the line, as the polygon
    // in the first case shows.
    device->GetPen()->Width = 5;
    struct Case {
        TColor colour;
        TPoint from, to;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases = {
        {0x0000FF, {0, 0}, {10, 0}, {"Polygon (0,-2) (0,2) (10,2) (10,-2)"}},
        {0x0000FF, {3, 3}, {3, 3}, {}},  // under a pixel
        {0x000000, {0, 0}, {10, 0}, {"LineTo (10,0)"}},  // black and white: plain lines
        {0xFFFFFF, {0, 0}, {0, 7}, {"LineTo (0,7)"}},
    };
    for (const Case& c : cases) {
        device->GetPen()->Color = c.colour;
        device->MoveToPixel(c.from.X, c.from.Y);
        backend.page.log.clear();
        device->LineToPixel(c.to.X, c.to.Y);
        EXPECT_EQ(backend.page.log, c.drawn) << std::hex << c.colour;
        // The pen position moves to the end point even when nothing is drawn.
        EXPECT_EQ((TPoint{device->PenX, device->PenY}), c.to);
    }
    // The band is filled with a brush set to the pen colour; the black and white cases draw plain
    // lines and leave the brush as the blue case set it.
    EXPECT_EQ(backend.page.Brush.Color, 0x0000FF);  // the brush stays in the pen colour
}

TEST(printer, StretchedCopiesReadOnlyWithinTheSourceBitmap)
{
    FakePrinters backend;
    ScopedPrinter scope(&backend);
    std::unique_ptr<TPrintDevice> device(new TPrintDevice());
    MemoryBitmap source(8, 6);
    // A zero source size means the whole 8 × 6 bitmap, stretched here to 16 × 12, giving (10,20)
    // to (26,32).
    device->StretchDrawPixel(10, 20, 16, 12, 0, 0, 0, 0, &source);
    // Width is cut as 8 − 6 = 2 and height as 6 − 4 = 2, while the destination keeps its 4 × 4.
    device->StretchDrawPixel(10, 20, 4, 4, 6, 4, 100, 100, &source);  // cut to 2 × 2
    device->StretchDrawPixel(10, 20, 4, 4, 9, 9, 3, 3, &source);      // beyond: nothing
    // The log shows only destination rectangles, and the third call adds none.
    EXPECT_EQ(backend.page.log,
              (std::vector<std::string>{"StretchDraw (10,20) (26,32)", "StretchDraw (10,20) (14,24)"}));
}

} // namespace
} // namespace lhp::test
