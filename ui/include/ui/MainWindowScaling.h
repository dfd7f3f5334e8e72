#pragma once
// How the main window answers a change of its size: it keeps the aspect ratio taken at construction, and its
// contents scale with its height. A change of the width alone is taken as it is.
namespace lhp {

struct ZmenaVelikosti {
    int width = 0;
    int height = 0;
    // The contents scale by M / D (the new height over the current one).
    bool scale = false;
    int M = 1;
    int D = 1;
};

// The size the window takes for a requested one, and whether its contents scale. A height change with the width
// unchanged scales by the new height like a drag that widened the window more than it heightened it.
ZmenaVelikosti FormCanResize(bool scaleOnResize, double aspectRatio, int currentWidth, int currentHeight,
                             int newWidth, int newHeight);

// value * M / D, rounded half to even (a result beyond the int range raises EInvalidOp).
int scaledBy(int value, int M, int D);

} // namespace lhp
