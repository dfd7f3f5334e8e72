#pragma once
// Drawing devices: the framework's drawing surface. TDevice declares the operations interprets draw and write
// with; the text devices implement the text ones, the canvas devices the drawing ones. Operations a class does not
// implement raise EAbstractError.
#include <cstdint>
#include <string>

#include "framework/Canvas.h"
#include "framework/Elements.h"
#include "framework/Palette.h"
#include "framework/Tools.h"
#include "framework/Projections.h"
#include "framework/Rectangles.h"

namespace lhp {

class TDevice : public TOwnerEntity {
    NBX_CLASS(TDevice, TOwnerEntity, "Device")
public:
    TDevice();

    // The device's first two elements; the projection gets the page from the canvas devices.
    T_Page* Page() const { return page_.get(); }
    TPageProjection* Projection() const { return projection_.get(); }

    virtual TDeviceBrush* GetBrush();
    virtual TDeviceFont* GetFont();
    virtual TDevicePen* GetPen();
    virtual TColor GetPixel(double X, double Y);
    virtual intptr_t GetHandle();
    virtual void SetBrush(TDeviceBrush* brush);
    virtual void SetFont(TDeviceFont* font);
    virtual void SetPen(TDevicePen* pen);
    virtual void SetPenWidth(double width);
    virtual void SetPixel(TColor color, double X, double Y);
    virtual void SetVisible(bool visible);
    virtual void SetCaption(const std::string& text);
    virtual TColor GetTextColor();
    virtual void SetTextColor(TColor color);
    virtual void Clear();
    virtual void BeginTransparentLayer(int32_t transparency);
    virtual void EndTransparentLayer();
    virtual void FillRect(const TRealRect& rect);
    virtual void FrameRect(const TRealRect& rect);
    virtual void Write(const std::string& text);
    virtual void WriteLine(const std::string& text);
    virtual void SetTextAngle(double degrees);
    virtual void LineTo(double X, double Y);
    virtual void MoveTo(double X, double Y);
    virtual void LineToPixel(int32_t x, int32_t y);
    virtual void MoveToPixel(int32_t x, int32_t y);
    // The outer border and the holes of an area as pixel borders; empty when the outer border draws nothing.
    virtual TPolyPolygon BuildPolyPolygon(TElement* area);
    virtual void Polyline(TElement* border);
    virtual void Polygon(TElement* border);
    virtual void PolygonWithHoles(TElement* area);
    virtual void Rectangle(double X1, double Y1, double X2, double Y2);
    virtual void TextOut(const std::string& text, double X, double Y);
    virtual void TextOutPixel(int32_t x, int32_t y, const std::string& text);
    virtual int32_t TextHeightPixel(const std::string& text);
    virtual int32_t TextWidthPixel(const std::string& text);
    virtual double TextHeight(const std::string& text);
    virtual double TextWidth(const std::string& text);
    virtual void Draw(double X, double Y, TDeviceGraphic* graphic);
    virtual void StretchDraw(int32_t sourceX, int32_t sourceY, double X, double Y, double width, double height,
                             int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic);
    virtual void DrawPixel(int32_t x, int32_t y, TDeviceGraphic* graphic);
    virtual void StretchDrawPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                                  int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                                  TDeviceGraphic* graphic);
    virtual void BeginDraw();
    virtual void EndDraw();
    virtual void ReservedOperation();
    virtual void SetupPage(int32_t unused);

    // Rotates a model point about the projection's rotate centre by its Angle; a result that is not finite leaves
    // the point as it was.
    void Rotate(double& X, double& Y) const;

protected:
    // Creates the device's page and projection through their factories, as its first two elements.
    void createPageAndProjection();
    // Makes a freed page or projection again, as element 0 or 1; the survivor is kept.
    void recreatePageAndProjection();

private:
    WeakRef<T_Page> page_;
    WeakRef<TPageProjection> projection_;
};

// Draws on a canvas it does not own.
class TCanvasDevice : public TDevice {
    NBX_CLASS(TCanvasDevice, TDevice, "Devices")
public:
    Canvas* GetCanvas() const { return canvas_; }
    virtual void SetCanvas(Canvas* canvas);

    bool NoPageSetup = false;  // the tile devices switch bitmaps without setting the page up again
    double TextAngle = 0;
    int32_t PenX = 0;
    int32_t PenY = 0;

    TDeviceBrush* GetBrush() override;
    TDeviceFont* GetFont() override;
    TDevicePen* GetPen() override;
    TColor GetPixel(double X, double Y) override;
    intptr_t GetHandle() override;
    void SetBrush(TDeviceBrush* brush) override;
    void SetFont(TDeviceFont* font) override;
    void SetPen(TDevicePen* pen) override;
    void SetPixel(TColor color, double X, double Y) override;
    void SetVisible(bool) override {}
    TColor GetTextColor() override;
    void SetTextColor(TColor color) override;
    void Clear() override;
    void FillRect(const TRealRect& rect) override;
    void FrameRect(const TRealRect& rect) override;
    void SetTextAngle(double degrees) override;
    void LineTo(double X, double Y) override;
    void MoveTo(double X, double Y) override;
    void LineToPixel(int32_t x, int32_t y) override;
    void MoveToPixel(int32_t x, int32_t y) override;
    TPolyPolygon BuildPolyPolygon(TElement* area) override;
    void Polyline(TElement* border) override;
    void Polygon(TElement* border) override;
    void PolygonWithHoles(TElement* area) override;
    void Rectangle(double X1, double Y1, double X2, double Y2) override;
    void TextOut(const std::string& text, double X, double Y) override;
    void TextOutPixel(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextHeightPixel(const std::string& text) override;
    int32_t TextWidthPixel(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    double TextWidth(const std::string& text) override;
    void Draw(double X, double Y, TDeviceGraphic* graphic) override;
    void StretchDraw(int32_t sourceX, int32_t sourceY, double X, double Y, double width, double height,
                     int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic) override;
    void DrawPixel(int32_t x, int32_t y, TDeviceGraphic* graphic) override;
    void StretchDrawPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                          int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic) override;
    void BeginDraw() override { Clear(); }
    void SetupPage(int32_t unused) override;

protected:
    // A visible segment of LineTo, the canvas pen standing at its start.
    virtual void drawSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // A pixel border of a border element, rotated when asked; empty when it draws nothing.
    std::vector<TPoint> bufferBorder(TElement* border, int32_t minPoints, bool rotate);

private:
    // Step 3 of LineTo: the segment from the pen to (x, y) against the page's clip rectangle.
    void lineToClipped(const TRect& clip, int32_t x, int32_t y);
    Canvas* canvas_ = nullptr;
};

// Draws into a bitmap, owned or not.
class TBitmapDevice : public TCanvasDevice {
    NBX_CLASS(TBitmapDevice, TCanvasDevice, "Devices")
public:
    ~TBitmapDevice() override;
    TDeviceBitmap* GetBitmap() const { return bitmap_; }
    bool OwnsBitmap = false;
    // Frees an owned bitmap, then draws on the new one's canvas (none for no bitmap).
    void SetBitmap(TDeviceBitmap* bitmap);

private:
    TDeviceBitmap* bitmap_ = nullptr;
};

// Turns a border element (a TRectEntity of T2DCoordinate points) into pixel points clipped to a pixel rectangle.
// Its own corners hold the model clip rectangle.
class TBorderBuffer : public TRectangle {
    NBX_CLASS(TBorderBuffer, TRectangle, "Devices")
public:
    static constexpr int32_t kMaxBufferSize = 2500000;  // bytes, 8 per element

    void SetProjection(TPageProjection* projection) { projection_ = projection; }
    void SetRectEntity(TRectEntity* border);
    int32_t GetBufferSize() const { return bufferSize_; }
    int32_t GetPointNo() const { return static_cast<int32_t>(points_.size()); }
    int32_t MinPointNo = 0;  // 0 means 3
    TRect ClipRect;  // pixels
    void Clip();
    const std::vector<TPoint>& Points() const { return points_; }

private:
    WeakRef<TPageProjection> projection_;
    WeakRef<TRectEntity> border_;
    std::vector<TPoint> points_;
    int32_t bufferSize_ = 0;
};

// The base of tools that work on a device; publishes the device projection's scale.
class TDeviceTool : public TTechnology {
    NBX_CLASS(TDeviceTool, TTechnology, "Devices")
public:
    TDevice* GetDevice() const { return device_.get(); }
    void SetDevice(TDevice* device) { device_ = device; }
    double GetScale() const;
    void SetScale(double value);

private:
    WeakRef<TDevice> device_;
};

void registerDeviceClasses(TNebixClasses& registry);

} // namespace lhp
