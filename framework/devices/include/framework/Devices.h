#pragma once
// Drawing devices: the framework's drawing surface. TDevice declares the operations interprets draw and write
// with; the text devices implement the text ones, the canvas devices the drawing ones. Operations a class does not
// implement raise EAbstractError.
#include <cstdint>
#include <string>

#include "framework/Elements.h"
#include "framework/Palette.h"
#include "framework/Projections.h"
#include "framework/Rectangles.h"

namespace lhp {

// Drawing attributes and pictures of the canvas devices; nothing here looks inside them.
class TDevicePen;
class TDeviceBrush;
class TDeviceFont;
class TDeviceGraphic;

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
    // Outputs: one block of points (two 32-bit integers each), the border count, the block's byte size and the
    // point count per border; the caller frees the blocks.
    virtual void BuildPolyPolygon(TElement* area, int32_t*& points, int32_t& polygonCount, int32_t& byteCount,
                                  int32_t*& pointCounts);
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

protected:
    // Creates the device's page and projection through their factories, as its first two elements.
    void createPageAndProjection();

private:
    WeakRef<T_Page> page_;
    WeakRef<TPageProjection> projection_;
};

} // namespace lhp
