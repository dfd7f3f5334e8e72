#pragma once
// The device that prints: a canvas device on the printer's canvas, one document from construction to destruction
// unless the document is someone else's (External).
#include "framework/Devices.h"
#include "framework/Printers_f.h"

namespace lhp {

class TPrintDevice : public TCanvasDevice {
    NBX_CLASS(TPrintDevice, TCanvasDevice, "PrintDevice")
public:
    struct ExternalDocument {};
    // "PRINTER": begins a document titled "NEBIX ZURIZI" on a white page.
    TPrintDevice();
    // "extPRINTER": draws into the document someone else opened and ends.
    explicit TPrintDevice(ExternalDocument);
    // Ends its own document; an error becomes a protocol text.
    ~TPrintDevice() override;

    bool ThickLines = false;
    bool External = false;

    void SetCaption(const std::string& text) override;
    void BeginDraw() override {}
    void EndDraw() override {}
    void LineToPixel(int32_t x, int32_t y) override;
    void MoveToPixel(int32_t x, int32_t y) override;
    void StretchDraw(int32_t sourceX, int32_t sourceY, double X, double Y, double width, double height,
                     int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic) override;
    void StretchDrawPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                          int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic) override;

    // A segment as a band of the pen's width filled in its colour; black and white stay plain lines.
    void ThickSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

protected:
    void drawSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
};

} // namespace lhp
