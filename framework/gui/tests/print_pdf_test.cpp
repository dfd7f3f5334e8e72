// Printing into PDF files through the printer object and Qt's PDF writer; no printer needed.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "framework/PrintDevice.h"
#include "framework/Printers_f.h"
#include "framework/Services.h"
#include "framework/TileDevices.h"
#include "framework_gui/QtPrinters.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

namespace lhp::test {
namespace {

// Counts "/Type /Page" entries that are not "/Type /Pages", which is 12 characters long; for
// "/Type /Pages … /Type /Page" the first match adds 0 and the second adds 1, giving 1.
int pageCount(const std::string& pdf)
{
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

TEST(print_pdf, ThePdfEntryWritesOnePageIntoTheOutputFile)
{
    QtPrinterBackend backend;
    ScopedPrinter scope(&backend);
    // The printer reached through Printer() uses the backend installed by the scope for as long as
    // scope lives.
    TPrinter& p = Printer();
    const auto& printers = p.GetPrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().first, "PDF");
    // First the PDF entry is chosen with its default mode, then again with a 50 x 30 mm page at
    // 100 dots per inch, which the canvas reports as 100 pixels per inch.
    p.SetPrinter("PDF", "", "", nullptr);
    PrinterDeviceMode mode;
    mode.PaperWidthMm = 50;
    mode.PaperHeightMm = 30;
    mode.DotsPerInch = 100;
    p.SetPrinter("PDF", "", "", &mode);

    // Without an output file name BeginDoc throws EPrinter.
    EXPECT_THROW(p.BeginDoc(), EPrinter);  // the PDF writer needs a file
    TempDir dir;
    const auto file = dir.path() / "tisk.pdf";
    p.OutputFileName = paths::fromNative(file);
    p.Title = "zkouska";
    p.BeginDoc();
    Canvas& c = p.GetCanvas();
    EXPECT_EQ(c.PixelsPerInchX(), 100);
    c.Brush.Color = 0x0000FF;
    c.FillRect({10, 10, 60, 40});
    c.MoveTo(0, 0);
    c.LineTo(100, 100);
    p.EndDoc();
    const std::string pdf = TempDir::readFile(file);
    // rfind at position 0 only finds a match at the very start, so this checks that the file
    // begins with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pageCount(pdf), 1);
}

TEST(print_pdf, AnOutputFileInAMissingFolderIsNamedInTheError)
{
    QtPrinterBackend backend;
    ScopedPrinter scope(&backend);
    TPrinter& p = Printer();
    p.SetPrinter("PDF", "", "", nullptr);
    TempDir dir;
    // The folder "chybi" is never created, so the output path cannot be opened.
    const std::string name = paths::fromNative(dir.path() / "chybi" / "tisk.pdf");
    p.OutputFileName = name;
    try {
        p.BeginDoc();
        ADD_FAILURE() << "printed into a missing folder";
    } catch (const EInOutError& e) {
        // The error message must contain the full output path.
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    // A failed BeginDoc leaves the printer not printing and creates no folder.
    EXPECT_FALSE(p.GetPrinting());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "chybi"));
}

TEST(print_pdf, ATransparentTileDevicePrintsItsTilesIntoOnePage)
{
    // The tile device draws into bitmaps through the graphics service, which this scope sets to
    // the Qt implementation.
    QtGraphics bitmaps;
    FrameworkServices s;
    s.graphics = &bitmaps;
    ScopedFrameworkServices useBitmaps(s);
    QtPrinterBackend backend;
    ScopedPrinter scope(&backend);
    PrinterDeviceMode mode;
    mode.PaperWidthMm = 40;
    mode.PaperHeightMm = 30;
    mode.DotsPerInch = 100;
    Printer().SetPrinter("PDF", "", "", &mode);
    TempDir dir;
    const auto file = dir.path() / "dlazdice.pdf";
    Printer().OutputFileName = paths::fromNative(file);
    {
        std::unique_ptr<TPrintDevice> device(new TPrintDevice());
        // The projection maps the device page from the origin with scale 1000.
        device->Projection()->SetView({0, 0}, device->Page(), 1000);
        auto* tiles = as<TTransparentTileDevice>(TTransparentTileDevice::staticClassInfo().create());
        tiles->PrepareTiles(device.get());
        int pieces = 0;
        // Each round draws one tile between BeginDraw and EndDraw and then moves on, until the
        // device reports Done; the small 40 x 30 mm page is expected to fit into one tile.
        for (; !tiles->Done; tiles->NextTile(), ++pieces) {
            tiles->BeginDraw();
            tiles->GetBrush()->Color = 0x0000FF;
            tiles->FillRect({-5, -5, 5, 5});
            tiles->EndDraw();
        }
        EXPECT_EQ(pieces, 1);
        destroy(tiles);
    }
    // Once the block has ended the device, the printer is no longer printing and the file is a
    // complete one-page PDF.
    EXPECT_FALSE(Printer().GetPrinting());
    const std::string pdf = TempDir::readFile(file);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pageCount(pdf), 1);
}

} // namespace
} // namespace lhp::test
