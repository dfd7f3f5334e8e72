#include <gtest/gtest.h>

#include <map>

#include "platform/cz.h"
#include "ui/GridModel.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

TEST(ui_grid_model, TypedTextIsCheckedByTypeLengthAndDecimals)
{
    const TextRules f2{'F', 0, 2, false};
    const TextRules i3{'I', 3, 0, false};
    const TextRules a3{'A', 0, 0, false};
    const TextRules fieldLen3{' ', 3, 0, true};
    const TextRules gridLen3{' ', 3, 0, false};
    const struct {
        const char* text;
        TextRules rules;
        bool accepted;
    } cases[] = {
        {"1,234", f2, false}, {"1.234", f2, false}, {"1,23", f2, true},   {"1.5", f2, true},
        {"", f2, true},       {"abc", f2, false},   {"12a", i3, false},   {"120", i3, true},
        {"1234", i3, false},  {"", i3, true},       {"Buk-a b", a3, true}, {"Bu1", a3, false},
        {"", a3, true},       {" ab ", fieldLen3, true}, {" ab ", gridLen3, false}, {"abc", gridLen3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAccepted(c.text, c.rules), c.accepted) << '"' << c.text << "\" type " << c.rules.TypPolozky;
}

TEST(ui_grid_model, FieldKeyFilterSwallowsByLengthAndType)
{
    const TextRules i3{'I', 3, 0, true};
    const struct {
        char key;
        int length;
        int selected;
        bool checkType;
        bool swallowed;
    } cases[] = {
        {'4', 3, 0, true, true},   // a fourth digit
        {'4', 3, 1, true, false},  // replaces a selected digit
        {'a', 0, 0, true, true},   // a letter in a digits field
        {'a', 0, 0, false, false}, // the multi-row grid checks the length only
        {'\b', 3, 0, true, false}, // editing keys below "0" pass
        {'5', 2, 0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeySwallowed(c.key, c.length, c.selected, i3, c.checkType), c.swallowed) << c.key << c.length;
}

// Every character 6 pixels wide per point above 4, lines 10 high; records what was drawn where.
class FakeCanvas : public TextCanvas {
public:
    int size = 10;
    std::vector<std::tuple<int, int, std::string, int>> drawn;  // x, y, text, size
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * (size - 4); }
    int TextHeight() override { return 10; }
    int FontSize() const override { return size; }
    void SetFontSize(int s) override { size = s; }
    void TextOut(int x, int y, std::string_view text) override { drawn.emplace_back(x, y, std::string(text), size); }
};

TEST(ui_grid_model, CaptionWithTheMarkerIsDrawnOnTwoCentredLines)
{
    FakeCanvas canvas;
    EXPECT_TRUE(VypisText(canvas, 0, 100, "Zvl.@$&Stat.", TPoziceTisku::uprostred, 45, 0));
    ASSERT_EQ(canvas.drawn.size(), 2u);
    EXPECT_EQ(canvas.drawn[0], std::make_tuple(38, 0, std::string("Zvl."), 10));  // (0 + 100 - 24) / 2
    EXPECT_EQ(canvas.drawn[1], std::make_tuple(35, 10, std::string("Stat."), 10));
    EXPECT_EQ(canvas.size, 10);
}

TEST(ui_grid_model, LongTextShrinksDownToSevenAndWrapsAtBlanks)
{
    FakeCanvas canvas;
    // Two words of 8 characters: 96 px at size 10, 48 at size 7; the usable width is 59.
    EXPECT_FALSE(VypisText(canvas, 0, 60, "abcdefgh abcdefgh abcdefgh", TPoziceTisku::naLevo, 15, 0));
    ASSERT_FALSE(canvas.drawn.empty());
    for (const auto& d : canvas.drawn) {
        EXPECT_EQ(std::get<3>(d), 7);
        EXPECT_EQ(std::get<0>(d), 0);  // wrapped rows are left-aligned
    }
    EXPECT_EQ(std::get<2>(canvas.drawn[0]), "abcdefgh abcdefgh");
    EXPECT_EQ(canvas.size, 10);  // restored

    // It shrinks only as far as needed.
    FakeCanvas fits;
    EXPECT_TRUE(VypisText(fits, 0, 60, "abcdefgh", TPoziceTisku::naLevo, 15, 0));  // 48 at size 10 already fits
    EXPECT_EQ(std::get<3>(fits.drawn[0]), 10);
    FakeCanvas shrinks;
    EXPECT_TRUE(VypisText(shrinks, 0, 60, "abcdefghijk", TPoziceTisku::naLevo, 15, 0));  // 66 at 10, 55 at 9
    EXPECT_EQ(std::get<3>(shrinks.drawn[0]), 9);
}

TEST(ui_grid_model, OverWideWordAndRightAlignment)
{
    FakeCanvas canvas;
    canvas.size = 7;
    VypisText(canvas, 5, 30, "abcdefghijklmnop", TPoziceTisku::uprostred, 100, 0);
    ASSERT_EQ(canvas.drawn.size(), 1u);
    EXPECT_EQ(std::get<0>(canvas.drawn[0]), 5);  // drawn at the left edge, overflowing

    FakeCanvas right;
    VypisText(right, 0, 100, "ab", TPoziceTisku::naPravo, 50, 0);
    EXPECT_EQ(std::get<0>(right.drawn[0]), 100 - 12 - 6);  // one width of "I" before the edge
}

TEST(ui_grid_model, CellOriginsAndScaledWidths)
{
    EXPECT_EQ(LevyOkrajSloupce({30, 40, 50}, 0), 1);
    EXPECT_EQ(LevyOkrajSloupce({30, 40, 50}, 2), 1 + 31 + 41);
    EXPECT_EQ(HorniOkrajRadku({12, 18, 18}, 3), 1 + 13 + 19 + 19);
    EXPECT_EQ(SkalovanaSirka(25, 2, 3), 38);  // 37.5: halves to even
    EXPECT_EQ(SkalovanaSirka(23, 2, 3), 34);  // 34.5
    EXPECT_EQ(SkalovanaSirka(80, 1, 1), 80);
}

} // namespace
