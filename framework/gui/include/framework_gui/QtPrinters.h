#pragma once
// The printers of the program over Qt's print support: every printer Qt knows, then "PDF", Qt's PDF writer, which
// needs an output file. Documents are one page drawn through a QtCanvas on a painter begun on the QPrinter.
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "framework/Printers_f.h"
#include "framework_gui/QtGraphics.h"

namespace lhp {

class QtPrinterBackend : public PrinterBackend {
public:
    ~QtPrinterBackend() override;
    std::vector<std::string> printerNames() override;
    std::string defaultPrinterName() override;
    bool defaults(const std::string& device, PrinterDeviceMode& mode) override;
    void beginDocument(const std::string& device, const PrinterDeviceMode& mode, const std::string& title,
                       const std::string& outputFileName) override;
    void endDocument() override;
    void abortDocument() override;
    Canvas* documentCanvas() override { return canvas_.get(); }

private:
    void close();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QtCanvas> canvas_;
};

} // namespace lhp
