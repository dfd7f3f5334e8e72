#pragma once
// Colour palettes of named RGB colours; the world carries the default one.
#include <cstdint>
#include <string>

#include "framework/TypeElements.h"

namespace lhp {

// A colour of the windowing system: RGB in the low three bytes, or a system colour with the high bit set.
using TColor = int32_t;

// A colour as red + 256 * green + 65536 * blue, each component 0..255.
class TRGB_Color : public TIntegerElement {
    NBX_CLASS(TRGB_Color, TIntegerElement, "E_color")
public:
    TRGB_Color() = default;
    TRGB_Color(const std::string& name, int32_t color);

    Text Comment;

    // The component of the value; ERangeError when the value is negative.
    uint8_t GetR() const { return component(0); }
    uint8_t GetG() const { return component(8); }
    uint8_t GetB() const { return component(16); }
    // Replaces that component and keeps the other two.
    void SetR(uint8_t v) { setComponent(0, v); }
    void SetG(uint8_t v) { setComponent(8, v); }
    void SetB(uint8_t v) { setComponent(16, v); }

private:
    uint8_t component(int shift) const;
    void setComponent(int shift, uint8_t v);
};

class TColorPalette : public TOwnerEntity {
    NBX_CLASS(TColorPalette, TOwnerEntity, "E_color")
public:
    // "r,g,b" or "r,g,b,name": pieces trimmed; missing components are 0 and a missing name is "Color". A component
    // that is not an integer raises EConvertError, one outside 0..255 ERangeError; nothing is appended then.
    void SetNextRGBColor(const std::string& text);
    // Appends the colour named "Color " + the number of colours held before.
    void SetNextColor(int32_t color);
    TRGB_Color* ColorAt(int i) const;
};

namespace E_color {
// The default palette: destroys the previous one (when it still exists) and makes a new one of 16 colours.
TColorPalette* BuildDefaultPalette();
// The current default palette; none before the first build or after it was destroyed.
TColorPalette* DefaultPalette();
} // namespace E_color

} // namespace lhp
