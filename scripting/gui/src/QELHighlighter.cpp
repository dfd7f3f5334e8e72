/*
 * A QScintilla custom lexer colours script text. styleText starts at the line holding the
 * requested position and turns each line's UTF-8 into one CP1250 byte per character for the
 * scanner. Each token's style is then spread back over that token's UTF-8 bytes, and all styles go
 * to the editor in one call. The scanner's range at each line end is stored as the Scintilla line
 * state and seeds the next line, so styling can begin mid-document. Attributes and SetAttributes
 * read and write a style's colours and font flags; useDialogColours sets every style from a
 * palette through them.
 */
#include "scripting_gui/QELHighlighter.h"

#include <QPalette>
#include <Qsci/qsciscintilla.h>

#include "platform/text.h"

namespace lhp {

namespace {
// Indexed by style number, so description returns an empty string for numbers outside
// 0..StyleCount-1.
const char* const kStorageNames[TQELHighlighter::StyleCount] = {
    "assembler", "comment", "identifier", "number", "reserved word", "space", "String", "symbol"};

// One UTF-8 character: its CP1250 byte (a character the code page lacks reads as an unknown byte) and its length.
unsigned char decode(const unsigned char* p, const unsigned char* end, int& length)
{
    // Example: bytes C3 A9 give ((0x03) << 6) | 0x29 = U+00E9 with length 2. A lone continuation
    // byte or a cut-off sequence returns 0x81 with length 1.
    const unsigned char b = *p;
    char32_t cp = b;
    length = 1;
    if (b >= 0xC0 && b < 0xE0 && end - p >= 2) {
        cp = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        length = 2;
    } else if (b >= 0xE0 && b < 0xF0 && end - p >= 3) {
        cp = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        length = 3;
    } else if (b >= 0xF0 && end - p >= 4) {
        cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        length = 4;
    } else if (b >= 0x80) {
        return 0x81;
    }
    // Only overlong encodings of ASCII get here among multi-byte input.
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    unsigned char out = 0;
    return text::unicodeToCp1250(cp, &out) ? out : 0x81;
}
} // namespace

TQELHighlighter::TQELHighlighter(QObject* parent) : QsciLexerCustom(parent) {}

QString TQELHighlighter::description(int style) const
{
    return style >= 0 && style < StyleCount ? QString::fromLatin1(kStorageNames[style]) : QString();
}

QColor TQELHighlighter::defaultColor(int) const { return QColor(Qt::black); }
QColor TQELHighlighter::defaultPaper(int) const { return QColor(Qt::white); }

QFont TQELHighlighter::defaultFont(int style) const
{
    QFont f = QsciLexerCustom::defaultFont(style);
    f.setItalic(style == CommentStyle);
    f.setBold(style == KeyStyle);
    return f;
}

int TQELHighlighter::styleOf(QelTokenKind kind)
{
    switch (kind) {
    case QelTokenKind::Asm: return AsmStyle;
    case QelTokenKind::Comment: return CommentStyle;
    case QelTokenKind::Identifier: return IdentifierStyle;
    case QelTokenKind::Key: return KeyStyle;
    case QelTokenKind::Number: return NumberStyle;
    case QelTokenKind::Space:
    // Line ends are coloured as space; unknown tokens are coloured as symbols, as are kinds
    // outside the switch.
    case QelTokenKind::Eol: return SpaceStyle;
    case QelTokenKind::String: return StringStyle;
    case QelTokenKind::Symbol:
    case QelTokenKind::Unknown: return SymbolStyle;
    }
    return SymbolStyle;
}

HighlightAttributes TQELHighlighter::Attributes(int style) const
{
    HighlightAttributes a;
    a.Background = paper(style);
    a.Foreground = color(style);
    const QFont f = font(style);
    a.Bold = f.bold();
    a.Italic = f.italic();
    a.Underline = f.underline();
    return a;
}

void TQELHighlighter::SetAttributes(int style, const HighlightAttributes& a)
{
    // QScintilla repaints the editors using the lexer on each change.
    setPaper(a.Background, style);
    setColor(a.Foreground, style);
    // Starting from the current font keeps its family and size; only the three flags change.
    QFont f = font(style);
    f.setBold(a.Bold);
    f.setItalic(a.Italic);
    f.setUnderline(a.Underline);
    setFont(f, style);
}

void TQELHighlighter::useDialogColours(const QPalette& palette)
{
    for (int style = 0; style < StyleCount; ++style) {
        HighlightAttributes a = Attributes(style);
        // Every style takes the palette's base and text colours; comments, strings and symbols
        // then get fixed grey, red and dark blue.
        a.Background = palette.color(QPalette::Base);
        a.Foreground = palette.color(QPalette::Text);
        a.Bold = style == KeyStyle;
        a.Italic = style == CommentStyle;
        if (style == CommentStyle) a.Foreground = QColor(128, 128, 128);
        if (style == StringStyle) a.Foreground = QColor(255, 0, 0);
        if (style == SymbolStyle) a.Foreground = QColor(0, 0, 128);
        SetAttributes(style, a);
    }
    setDefaultPaper(palette.color(QPalette::Base));
}

void TQELHighlighter::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed) return;
    // The whole text stays in place while styles are set; lines are found in it directly and the styles are
    // handed over in one piece.
    const long docLength = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto* doc = reinterpret_cast<const unsigned char*>(ed->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (!doc) return;
    // Styling restarts at the start of the line that holds start, because the scanner state is
    // only known at line ends.
    long line = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    int range = QelRangeUnknown;
    if (line > 0) {
        range = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1));
        if (range <= QelRangeNone || range > QelRangeUnknown) range = QelRangeUnknown;
    }
    const long firstStart = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    long lineStart = firstStart;
    // styles_ gets one style byte per document byte from firstStart onward.
    styles_.clear();
    for (;; ++line) {
        // The line's text and its end: CR, LF or CR LF.
        long contentEnd = lineStart;
        while (contentEnd < docLength && doc[contentEnd] != '\n' && doc[contentEnd] != '\r') ++contentEnd;
        long nextStart = contentEnd;
        // CR LF counts as two bytes of line end; a lone CR or LF counts as one.
        if (nextStart < docLength) nextStart += (doc[nextStart] == '\r' && nextStart + 1 < docLength && doc[nextStart + 1] == '\n') ? 2 : 1;

        lineBytes_.clear();
        charBytes_.clear();
        for (const unsigned char* p = doc + lineStart; p < doc + contentEnd;) {
            int length = 1;
            // Scanner positions therefore count characters, and charBytes_ maps them back.
            // Example: for "é1", charBytes_ is {2,1}, so a one-character token at 0 styles 2
            // bytes.
            lineBytes_.push_back(static_cast<char>(*p < 0x80 ? *p : decode(p, doc + contentEnd, length)));
            charBytes_.push_back(static_cast<uint8_t>(length));
            p += length;
        }
        scanner_.setRange(range);
        int styledChars = 0;
        for (scanner_.setLine(lineBytes_); !scanner_.atEol(); scanner_.next()) {
            const int from = scanner_.tokenStart();
            const int to = from + scanner_.tokenLength();
            int bytes = 0;
            for (int i = from; i < to; ++i) bytes += charBytes_[static_cast<std::size_t>(i)];
            styles_.append(static_cast<std::size_t>(bytes), static_cast<char>(styleOf(scanner_.tokenKind())));
            styledChars = to;
        }
        // What the scanner does not reach (after a NUL) and the line end are drawn as space.
        long rest = nextStart - contentEnd;
        // rest covers the line end plus every character past the last token, so the line's style
        // bytes match its byte length.
        for (std::size_t i = static_cast<std::size_t>(styledChars); i < charBytes_.size(); ++i) rest += charBytes_[i];
        styles_.append(static_cast<std::size_t>(rest), static_cast<char>(SpaceStyle));

        const int newRange = scanner_.range();
        // The old state is read before being overwritten, because the stop test below compares
        // against it.
        const int old = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line));
        if (old != newRange) ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, newRange);
        range = newRange;
        lineStart = nextStart;
        if (nextStart >= docLength) break;
        // Past the asked end, go on only while a line ends in another range than it did before.
        if (nextStart >= end && (old == newRange || old == QelRangeNone)) break;
    }
    // styles_ spans firstStart up to the last line's end, so the whole block is applied in one
    // SCI_SETSTYLINGEX call.
    startStyling(static_cast<int>(firstStart));
    ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles_.size()), styles_.data());
}

} // namespace lhp
