#include "framework_gui/QtPrinters.h"

#include <QFile>
#include <QPageSize>
#include <QPrinterInfo>

#include "platform/errors.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {

namespace {
constexpr const char* kPdf = "PDF";
}

QtPrinterBackend::~QtPrinterBackend() { close(); }

std::vector<std::string> QtPrinterBackend::printerNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(qt::fromQString(name));
    names.push_back(kPdf);
    return names;
}

std::string QtPrinterBackend::defaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::string(kPdf) : qt::fromQString(name);
}

bool QtPrinterBackend::defaults(const std::string& device, PrinterDeviceMode& mode)
{
    mode = PrinterDeviceMode{};
    if (device == kPdf) return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(qt::toQString(device));
    if (info.isNull()) return false;
    const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
    if (mm.width() > 0 && mm.height() > 0) {
        mode.PaperWidthMm = static_cast<int32_t>(mm.width() + 0.5);
        mode.PaperHeightMm = static_cast<int32_t>(mm.height() + 0.5);
    }
    return true;
}

void QtPrinterBackend::beginDocument(const std::string& device, const PrinterDeviceMode& mode,
                                     const std::string& title, const std::string& outputFileName)
{
    close();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (device == kPdf) {
        if (outputFileName.empty()) throw EPrinter("Printer selected is not valid");
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer->setPrinterName(qt::toQString(device));
        if (!printer->isValid()) throw EPrinter("Printer selected is not valid");
    }
    if (!outputFileName.empty()) {
        // Qt reports an unwritable file only as a painter that does not begin: ask first, in the user's words.
        QFile probe(qt::toQString(outputFileName));
        if (!probe.open(QIODevice::WriteOnly)) throw EInOutError(outputFileName + ": " + qt::fromQString(probe.errorString()));
        probe.close();
        printer->setOutputFileName(qt::toQString(outputFileName));
    }
    printer->setResolution(mode.DotsPerInch > 0 ? mode.DotsPerInch : 300);
    printer->setPageSize(QPageSize(QSizeF(mode.PaperWidthMm, mode.PaperHeightMm), QPageSize::Millimeter));
    printer->setPageOrientation(mode.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setFullPage(true);
    printer->setCopyCount(mode.Copies > 0 ? mode.Copies : 1);
    printer->setCollateCopies(mode.Collate);
    printer->setDocName(qt::toQString(title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) throw EInOutError(outputFileName.empty() ? device : outputFileName);
    painter->setRenderHint(QPainter::Antialiasing, false);
    printer_ = std::move(printer);
    painter_ = std::move(painter);
    canvas_ = std::make_unique<QtCanvas>(*painter_, TRect{0, 0, printer_->width(), printer_->height()},
                                         printer_->logicalDpiX(), printer_->logicalDpiY());
}

void QtPrinterBackend::endDocument() { close(); }

void QtPrinterBackend::abortDocument()
{
    if (printer_) printer_->abort();
    close();
}

void QtPrinterBackend::close()
{
    canvas_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    printer_.reset();
}

} // namespace lhp
