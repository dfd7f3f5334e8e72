/*
 * Corrects a requested window size to the aspect ratio, and gives the factor M/D that contents are
 * scaled by, which scaledBy applies.
 */
#include "ui/MainWindowScaling.h"

#include "platform/numbers.h"

namespace lhp {

ZmenaVelikosti FormCanResize(bool scaleOnResize, double aspectRatio, int currentWidth, int currentHeight,
                             int newWidth, int newHeight)
{
    ZmenaVelikosti out;
    out.width = newWidth;
    out.height = newHeight;
    // Without a size to compare with there is nothing to scale from.
    if (!scaleOnResize || newHeight == currentHeight || currentWidth <= 0 || currentHeight <= 0 ||
        !(aspectRatio > 0))
        return out;
    const double widthGrowth = static_cast<double>(newWidth) / currentWidth;
    const double heightGrowth = static_cast<double>(newHeight) / currentHeight;
    // The side that grew more is recomputed from the other. For 400x300 to 500x310 at ratio 0.75,
    // growth is 1.25 against 1.033, so width = round(310/0.75) = 413, with M 310 and D 300.
    if (widthGrowth > heightGrowth || newWidth == currentWidth) {
        out.width = num::roundHalfEven(newHeight / aspectRatio);
    } else {
        out.height = num::roundHalfEven(newWidth * aspectRatio);
    }
    out.M = out.height;
    out.D = currentHeight;
    out.scale = out.M != out.D;
    return out;
}

int scaledBy(int value, int M, int D)
{
    return num::roundHalfEven(static_cast<double>(value) * M / D);
}

} // namespace lhp
