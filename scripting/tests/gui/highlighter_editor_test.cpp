// The highlighter in a QScintilla editor: styles over UTF-8 text, ranges carried across lines, restyling after an
// edit that opens or closes a block, and the attribute objects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <Qsci/qsciscintilla.h>

#include "scripting_gui/QELHighlighter.h"

using namespace lhp;

namespace {

struct HighlightedEditor {
    QsciScintilla editor;
    TQELHighlighter highlighter;
    HighlightedEditor()
    {
        editor.setUtf8(true);
        editor.setLexer(&highlighter);
    }
    void colourise() { editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); }
    // Styles only the first line as the editor asks; the highlighter goes on while line ends change.
    void colouriseFirstLine()
    {
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL,
                             editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL));
    }
    // The style of every character of a line, one digit per character.
    std::string styles(int line)
    {
        std::string out;
        const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        for (long p = start; p < end;
             p = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(p)))
            out += static_cast<char>('0' + editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(p)));
        return out;
    }
};

} // namespace

// 0 assembler, 1 comment, 2 identifier, 3 number, 4 reserved word, 5 space, 6 string, 7 symbol.
TEST(qel_highlighter_editor, StylesFollowCharactersAndRanges)
{
    HighlightedEditor h;
    h.editor.setText(QString::fromUtf8("ž:='ř'\n* blok\nx\n  * y 1\nBEGIN"));
    h.colourise();
    EXPECT_EQ(h.styles(0), "777666") << "the UTF-8 bytes of each character carry its token's style";
    EXPECT_EQ(h.styles(1), "111111");
    EXPECT_EQ(h.styles(2), "1");
    EXPECT_EQ(h.styles(3), "1115253");
    EXPECT_EQ(h.styles(4), "44444");
}

TEST(qel_highlighter_editor, OpeningAndClosingABlockRestylesTheRest)
{
    HighlightedEditor h;
    h.editor.setText("x := 1\ny\n(* z\nw *) v\nEND");
    h.colourise();
    EXPECT_EQ(h.styles(1), "2");
    EXPECT_EQ(h.styles(4), "444");
    // A "*" at the start of the first line: the rest of the text becomes comment.
    h.editor.insertAt("*", 0, 0);
    h.colouriseFirstLine();
    for (int line = 0; line < 5; ++line) EXPECT_EQ(h.styles(line).find_first_not_of('1'), std::string::npos) << line;
    // Deleted again: everything as before.
    h.editor.setSelection(0, 0, 0, 1);
    h.editor.removeSelectedText();
    h.colouriseFirstLine();
    EXPECT_EQ(h.styles(0), "257753");
    EXPECT_EQ(h.styles(1), "2");
    EXPECT_EQ(h.styles(2), "1111");
    EXPECT_EQ(h.styles(3), "111152");
    EXPECT_EQ(h.styles(4), "444");
}

TEST(qel_highlighter_editor, AttributesAndNames)
{
    TQELHighlighter h;
    EXPECT_STREQ(h.language(), "NEBIX");
    EXPECT_STREQ(TQELHighlighter::DefaultFilter, "NEBIX script files (*.qel)|*.qel");
    const char* names[] = {"assembler", "comment", "identifier", "number", "reserved word", "space", "String", "symbol"};
    for (int i = 0; i < TQELHighlighter::StyleCount; ++i) EXPECT_EQ(h.description(i), names[i]);
    EXPECT_TRUE(h.CommentAttributes().Italic);
    EXPECT_TRUE(h.KeyAttributes().Bold);
    EXPECT_FALSE(h.IdentifierAttributes().Bold);

    HighlightAttributes a;
    a.Background = QColor(1, 2, 3);
    a.Foreground = QColor(4, 5, 6);
    a.Underline = true;
    h.SetNumberAttributes(a);
    EXPECT_EQ(h.NumberAttributes(), a);

    QPalette palette;
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    palette.setColor(QPalette::Text, QColor(10, 10, 10));
    h.useDialogColours(palette);
    EXPECT_EQ(h.CommentAttributes().Foreground, QColor(128, 128, 128));
    EXPECT_TRUE(h.CommentAttributes().Italic);
    EXPECT_EQ(h.StringAttributes().Foreground, QColor(255, 0, 0));
    EXPECT_EQ(h.SymbolAttributes().Foreground, QColor(0, 0, 128));
    EXPECT_EQ(h.IdentifierAttributes().Foreground, QColor(10, 10, 10));
    EXPECT_TRUE(h.KeyAttributes().Bold);
    for (int i = 0; i < TQELHighlighter::StyleCount; ++i) EXPECT_EQ(h.Attributes(i).Background, QColor(250, 250, 240));
}
