#pragma once
// The widget-free rules of the bound grids and fields: which typed text is accepted, which key is swallowed, how
// a cell text is laid out over a canvas, and where columns and rows begin.
#include <string>
#include <string_view>
#include <vector>

#include "forest_base/Vlastnosti.h"

namespace lhp {

// The attributes that limit a cell's text: item type ('I' digits, 'A' letters, 'F' a number, other free text),
// maximum length and maximum decimals (0: no limit).
struct TextRules {
    char TypPolozky = ' ';
    int PocetZnaku = 0;
    int DesMista = 0;
    // The field measures its text without leading and trailing blanks; the multi-row grid as typed.
    bool MeasureTrimmed = false;
};

// Whether a typed text may replace the cell's text. An empty text is accepted for every type.
bool TextAccepted(std::string_view text, const TextRules& rules);

// The field's key filter: whether a typed character is swallowed before the edit sees it. `length` is the text's
// length, `selected` the number of selected characters (a typed key replaces them).
bool KeySwallowed(char key, int length, int selected, const TextRules& rules, bool checkType);

// What the layout needs of a canvas: text extents, the font size and drawing.
class TextCanvas {
public:
    virtual ~TextCanvas() = default;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight() = 0;
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int size) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
};

// Lays out the text (lines split at "@$&", over-wide lines word-wrapped at blanks and left-aligned) between left
// and right from top down, shrinking the font by 1 down to size 7 while it does not fit, and draws it. True when
// the text ended above the bottom. The font size is restored afterwards.
bool VypisText(TextCanvas& canvas, int left, int right, std::string_view text, TPoziceTisku alignment, int bottom,
               int top);

// Pixel positions of a cell inside a grid with one-pixel grid lines.
int LevyOkrajSloupce(const std::vector<int>& columnWidths, int column);
int HorniOkrajRadku(const std::vector<int>& rowHeights, int row);
// A column width scaled by num / den, rounded to the nearest integer (halves to even).
int SkalovanaSirka(int width, int den, int num);

} // namespace lhp
