#include "framework/Canvas.h"

#include <cmath>

#include "framework/Services.h"

namespace lhp {

namespace {
// a × b / c rounded to the nearest, as the class library's fonts convert between points and pixels.
int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(a) * b / c));
}
} // namespace

int32_t TDeviceFont::GetSize() const { return -mulDiv(Height, 72, PixelsPerInch); }

void TDeviceFont::SetSize(int32_t points) { Height = -mulDiv(points, PixelsPerInch, 72); }

void TDeviceFont::SetPixelsPerInch(int32_t ppi)
{
    const int32_t size = GetSize();
    PixelsPerInch = ppi;
    SetSize(size);
}

std::unique_ptr<TDeviceBitmap> Graphics::createBitmap(int32_t, int32_t) { return nullptr; }

Graphics& graphics()
{
    static Graphics headless;
    Graphics* installed = frameworkServices().graphics;
    return installed ? *installed : headless;
}

} // namespace lhp
