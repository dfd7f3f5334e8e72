/*
 * Checks typed text and single keystrokes against a field's rules (character limit, integer,
 * letter or float type, decimal places), draws text into a grid cell with word wrapping and font
 * shrinking, and computes cell edges and scaled widths. VypisText calls layOut twice: first
 * without drawing, to test whether the text fits at the current font size, and then once more to
 * draw at the size it settled on. The canvas's font size is changed during this and restored
 * afterwards. Column and row edges are running sums of the sizes, with one extra pixel per
 * gridline.
 */
#include "ui/GridModel.h"

#include <cmath>

#include "codelists/mat1.h"
#include "framework/U_string.h"

namespace lhp {

namespace {

// Strips every byte at or below the space character from both ends, so tabs and line breaks go as
// well as blanks.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool tooManyDecimals(std::string_view text, int desMista)
{
    // Zero or a negative DesMista means there is no limit on decimal places.
    if (desMista <= 0) return false;
    auto sep = text.find(',');
    // A comma is looked for first, and a dot only when there is no comma. For example, "3,141"
    // with DesMista 2 gives sep 1 and 5 - 1 - 1 = 3 digits after it, so the text has too many
    // decimals.
    if (sep == std::string_view::npos) sep = text.find('.');
    if (sep == std::string_view::npos) return false;
    return static_cast<int>(text.size() - sep - 1) > desMista;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    mat1::SplitByMarker(lines, text);
    return lines;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    // Splits only on the space character: runs of spaces count as one gap, and tabs stay inside
    // words.
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

struct Layout {
    int y;
    bool lastLineFits;
};

// One pass over the text at the canvas's current size; draws when asked.
Layout layOut(TextCanvas& canvas, int left, int right, std::string_view text, TPoziceTisku alignment, int bottom,
              int top, bool draw)
{
    // One pixel of the cell's width is kept free.
    const int usable = right - left - 1;
    const int height = canvas.TextHeight();
    int y = top;
    bool lastFits = true;
    for (std::string_view line : splitLines(text)) {
        const int width = canvas.TextWidth(line);
        // Only the last line's result reaches the caller; a line that has to be wrapped leaves
        // this false.
        lastFits = width <= usable;
        if (lastFits) {
            if (draw) {
                int x = left;
                // Right-aligned text keeps a margin as wide as the letter "I".
                if (alignment == TPoziceTisku::naPravo) x = right - width - canvas.TextWidth("I");
                if (alignment == TPoziceTisku::uprostred) x = (left + right - width) / 2;
                canvas.TextOut(x, y, line);
            }
            y += height;
            continue;
        }
        const auto ws = words(line);
        std::size_t next = 0;
        // Wrapping stops once y has passed bottom, and the remaining words are dropped. A single
        // word wider than the cell still gets a row of its own.
        while (next < ws.size() && y <= bottom) {
            std::string row(ws[next++]);
            while (next < ws.size() && canvas.TextWidth(row + ' ' + std::string(ws[next])) <= usable)
                row += ' ' + std::string(ws[next++]);
            if (draw) canvas.TextOut(left, y, row);
            y += height;
        }
    }
    return {y, lastFits};
}

} // namespace

bool TextAccepted(std::string_view text, const TextRules& rules)
{
    const std::string_view measured = rules.MeasureTrimmed ? trimmed(text) : text;
    // The limit is checked before the empty case, so empty text passes every rule set.
    if (rules.PocetZnaku > 0 && static_cast<int>(measured.size()) > rules.PocetZnaku) return false;
    if (text.empty()) return true;
    switch (rules.TypPolozky) {
    case 'I': return mat1::IsDigitText(text);
    case 'A': return mat1::IsLetterText(text);
    case 'F': return U_string::IsFloatAny(text) && !tooManyDecimals(text, rules.DesMista);
    default: return true;
    }
}

bool KeySwallowed(char key, int length, int selected, const TextRules& rules, bool checkType)
{
    const auto code = static_cast<unsigned char>(key);
    // Once the text minus the selected part has reached the limit, every key from '0' upwards is
    // swallowed; space, punctuation below '0' and control keys still pass.
    if (rules.PocetZnaku > 0 && length - selected >= rules.PocetZnaku && code >= '0') return true;
    // For numeric types, only keys above '9' are refused, so ',', '.' and '-' still pass and are
    // checked later by TextAccepted.
    return checkType && (rules.TypPolozky == 'I' || rules.TypPolozky == 'F') && code > '9';
}

bool VypisText(TextCanvas& canvas, int left, int right, std::string_view text, TPoziceTisku alignment, int bottom,
               int top)
{
    const int original = canvas.FontSize();
    for (;;) {
        const Layout trial = layOut(canvas, left, right, text, alignment, bottom, top, false);
        // Shrinks the font one point at a time until the text ends above bottom with its last line
        // fitting, or until the size reaches 7.
        if ((trial.y < bottom && trial.lastLineFits) || canvas.FontSize() <= 7) break;
        canvas.SetFontSize(canvas.FontSize() - 1);
    }
    const Layout drawn = layOut(canvas, left, right, text, alignment, bottom, top, true);
    canvas.SetFontSize(original);
    // False when the text still ran past bottom even at the smallest size tried.
    return drawn.y < bottom;
}

int LevyOkrajSloupce(const std::vector<int>& columnWidths, int column)
{
    // Each earlier column adds its width plus one gridline pixel. For widths {10, 20} and column
    // 2, the result is 1 + 11 + 21 = 33. Columns past the end of the vector add nothing.
    int x = 1;
    for (int i = 0; i < column && i < static_cast<int>(columnWidths.size()); ++i) x += columnWidths[i] + 1;
    return x;
}

// Rows use the same arithmetic as columns.
int HorniOkrajRadku(const std::vector<int>& rowHeights, int row) { return LevyOkrajSloupce(rowHeights, row); }

int SkalovanaSirka(int width, int den, int num)
{
    // A zero denominator leaves the width unscaled. Otherwise width is scaled by num/den and
    // rounded, so 100 with num 3 and den 2 gives 150.
    if (den == 0) return width;
    return static_cast<int>(std::nearbyint(static_cast<double>(width) * num / den));
}

} // namespace lhp
