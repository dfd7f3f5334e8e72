/*
 * Builds colour palettes as lists of named colour entries, where each entry's int32 value packs
 * red in the low byte, green in the next and blue in the third. SetNextRGBColor parses text of the
 * form "r,g,b,name" and SetNextColor appends a ready packed value under a numbered name. E_color
 * keeps one default palette behind a weak reference; BuildDefaultPalette first detaches any
 * previous one from its owners and then builds a fresh one. The reflection tables expose R, G, B
 * and Comment on each colour, and write-only appending properties on the palette.
 */
#include "framework/Palette.h"

#include "framework/U_string.h"
#include "framework/reflect_builder.h"

namespace lhp {

TRGB_Color::TRGB_Color(const std::string& name, int32_t color)
{
    SetName(name);
    value_ = color;
}

// Reads the byte that starts at bit shift of the packed value; a negative value raises a range
// error before any bits are read. For example, shift 8 on 197121 (0x030201) gives 2.
uint8_t TRGB_Color::component(int shift) const
{
    if (value_ < 0) throw ERangeError("Range check error");
    return static_cast<uint8_t>((static_cast<uint32_t>(value_) >> shift) & 0xFFu);
}

void TRGB_Color::setComponent(int shift, uint8_t v)
{
    // Clears the byte at shift and ORs in v, working on the unsigned bit pattern, so no range
    // check applies here and the other three bytes are kept as they were.
    const uint32_t bits = (static_cast<uint32_t>(value_) & ~(0xFFu << shift)) | (uint32_t{v} << shift);
    value_ = static_cast<int32_t>(bits);
}

namespace {

// Reads one comma-separated piece: an empty piece counts as 0, so an omitted component is zero.
// Text that is not a whole integer raises EConvertError, and a value outside 0..255 raises
// ERangeError.
int32_t colorComponent(const std::string& piece)
{
    if (piece.empty()) return 0;
    int32_t v = 0;
    if (!isIntegerText(piece, v)) throw EConvertError("'" + piece + "' is not a valid integer value");
    if (v < 0 || v > 255) throw ERangeError("Range check error");
    return v;
}

// The one default palette; readers go through get(), which may give null.
WeakRef<TColorPalette> defaultPalette;

} // namespace

void TColorPalette::SetNextRGBColor(const std::string& text)
{
    std::string red, green, blue, rest;
    // Each split takes the text up to the first comma and leaves the remainder in rest. Rest is
    // copied before each reuse because it is both the input and the output of the call. For
    // example, "10,20,30,Sky" gives red 10, green 20, blue 30 and rest "Sky".
    U_string::SplitAtChar(text, ',', red, rest);
    U_string::SplitAtChar(std::string(rest), ',', green, rest);
    U_string::SplitAtChar(std::string(rest), ',', blue, rest);
    const int32_t r = colorComponent(red);
    const int32_t g = colorComponent(green);
    const int32_t b = colorComponent(blue);
    const std::string name = U_string::TrimSpaces(rest);
    // Packs the components, so 10, 20 and 30 give 10 + 5120 + 1966080 = 1971210. A blank name
    // falls back to "Color".
    NextElement(new TRGB_Color(name.empty() ? "Color" : name, r + 256 * g + 65536 * b));
}

void TColorPalette::SetNextColor(int32_t color)
{
    // The number comes from Count() before the append, so it is the index the new entry will take.
    NextElement(new TRGB_Color("Color " + std::to_string(Count()), color));
}

TRGB_Color* TColorPalette::ColorAt(int i) const { return as<TRGB_Color>(GetElement(i)); }

namespace E_color {

TColorPalette* BuildDefaultPalette()
{
    if (TColorPalette* old = defaultPalette.get()) {
        // Detach it from every entity first, so that none keeps a freed entry; then it goes.
        while (old->OwnersCount() > 0) {
            TEntity* owner = old->GetOwner(old->OwnersCount() - 1);
            if (!owner) break;
            owner->ElementToRemove(old);
        }
        // A palette that is still listed somewhere is left alive. Clearing the weak reference
        // below still makes this module forget it.
        if (old->ListingCount() == 0) destroy(old);
    }
    defaultPalette = nullptr;
    auto* palette = new TColorPalette();
    static constexpr uint8_t rgb[16][3] = {
        {255, 255, 255}, {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},     {128, 0, 128},
        {128, 64, 64},   {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},   {255, 0, 0},
        {255, 0, 255},   {0, 0, 0},     {255, 255, 0}, {192, 192, 192},
    };
    // Packs each row the same way as SetNextRGBColor, so entries are named by their index through
    // SetNextColor.
    for (const auto& c : rgb) palette->SetNextColor(c[0] + 256 * c[1] + 65536 * c[2]);
    defaultPalette = palette;
    return palette;
}

TColorPalette* DefaultPalette() { return defaultPalette.get(); }

} // namespace E_color

NBX_PROPERTIES(TRGB_Color, p)
{
    p.prop("R", &TRGB_Color::GetR, &TRGB_Color::SetR);
    p.prop("G", &TRGB_Color::GetG, &TRGB_Color::SetG);
    p.prop("B", &TRGB_Color::GetB, &TRGB_Color::SetB);
    p.field("Comment", &TRGB_Color::Comment);
}

NBX_PROPERTIES(TColorPalette, p)
{
    // Both are write-only appenders marked not stored, so each write adds an entry rather than
    // holding a value.
    p.writeOnly("NextRGBColor", &TColorPalette::SetNextRGBColor).stored(false);
    p.writeOnly("NextColor", &TColorPalette::SetNextColor).stored(false);
}

} // namespace lhp
